// SPDX-License-Identifier: MIT
#include "platform/terminal_password.h"

#include <windows.h>

#include <iterator>
#include <string>

namespace vq {

namespace {

// The console's input handle and the mode it had before the prompt, for the
// control handler: Windows runs it on a thread of its own when Ctrl+C or
// Ctrl+Break is pressed or the console window is closed, and the process ends
// right after it, so the console gets its echo back there first.
HANDLE g_input = INVALID_HANDLE_VALUE;
DWORD g_saved_mode = 0;

BOOL WINAPI restore_on_control(DWORD) {
    SetConsoleMode(g_input, g_saved_mode);
    return FALSE; // the next handler (by default the one that ends the process) runs
}

// The texts cross in the system's 8-bit code page, which is what Qt's local
// 8-bit encoding is on Windows; the console itself is spoken to in UTF-16, so
// its own code page does not matter.
std::wstring widen(std::string_view text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string narrow(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    std::string bytes(
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), static_cast<int>(bytes.size()),
                        nullptr, nullptr);
    return bytes;
}

bool write_all(HANDLE output, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written,
                           nullptr) ||
            written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

// One line as the console hands it over in line mode, without its line break;
// what came before the end of input when there is no line break.
std::optional<std::wstring> read_line(HANDLE input) {
    std::wstring typed;
    wchar_t chunk[128];
    for (;;) {
        DWORD got = 0;
        if (!ReadConsoleW(input, chunk, static_cast<DWORD>(std::size(chunk)), &got, nullptr)) {
            SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
            return std::nullopt;
        }
        typed.append(chunk, got);
        SecureZeroMemory(chunk, sizeof chunk);
        const auto end = typed.find_first_of(L"\r\n");
        if (end != std::wstring::npos) {
            SecureZeroMemory(typed.data() + end, (typed.size() - end) * sizeof(wchar_t));
            typed.resize(end);
            return typed;
        }
        if (got == 0) {
            return typed;
        }
    }
}

} // namespace

std::optional<std::string> read_password_from_terminal(std::string_view prompt) {
    // The process's console, as /dev/tty is on POSIX: the prompt reaches the user
    // when standard input and output are redirected too. None when the process
    // has no console (started without one, or detached).
    const DWORD access = GENERIC_READ | GENERIC_WRITE;
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE input = CreateFileW(L"CONIN$", access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const HANDLE output =
        CreateFileW(L"CONOUT$", access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD saved = 0;
    if (output == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &saved)) {
        if (output != INVALID_HANDLE_VALUE) {
            CloseHandle(output);
        }
        CloseHandle(input);
        return std::nullopt;
    }

    g_input = input;
    g_saved_mode = saved;
    SetConsoleCtrlHandler(restore_on_control, TRUE);
    // Only the echo goes: the console still edits the line and hands it over
    // whole, and Ctrl+C still reaches the control handler. Keys pressed before
    // the prompt shows are dropped rather than taken as the password.
    const DWORD quiet = (saved | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~ENABLE_ECHO_INPUT;
    std::optional<std::string> line;
    if (SetConsoleMode(input, quiet) && FlushConsoleInputBuffer(input) &&
        write_all(output, widen(prompt))) {
        if (auto typed = read_line(input)) {
            line = narrow(*typed);
            SecureZeroMemory(typed->data(), typed->size() * sizeof(wchar_t));
            // The Enter key was not shown either: the next text starts on a new line.
            write_all(output, L"\r\n");
        }
    }
    SetConsoleMode(input, saved);
    SetConsoleCtrlHandler(restore_on_control, FALSE);
    CloseHandle(output);
    CloseHandle(input);
    return line;
}

} // namespace vq
