// SPDX-License-Identifier: MIT
#include "platform/machine_value.h"

#include <windows.h>

#include <array>
#include <cstring>

namespace vq {

namespace {

std::wstring utf16(std::string_view text) {
    const int length = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

std::string utf8(std::wstring_view text) {
    const int length = static_cast<int>(text.size());
    std::string narrow(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(),
                        static_cast<int>(narrow.size()), nullptr, nullptr);
    return narrow;
}

} // namespace

MachineValue read_machine_value(std::string_view key, std::string_view name) {
    std::array<wchar_t, 1024> buffer{};
    DWORD type = REG_NONE;
    DWORD size = sizeof(buffer);
    // RegGetValueW opens the key with KEY_QUERY_VALUE alone and closes it again.
    // RRF_NOEXPAND gives expandable text its own type instead of filling it in.
    // No RRF_SUBKEY_WOW64* flag: the view is the one of the program's build.
    const LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, utf16(key).c_str(), utf16(name).c_str(),
                                        RRF_RT_ANY | RRF_NOEXPAND, &type, buffer.data(), &size);
    switch (status) {
    case ERROR_SUCCESS:
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return MachineValueFailure::NotFound;
    case ERROR_MORE_DATA:
        return MachineValueFailure::TooLong;
    default:
        return MachineValueFailure::NotReadable;
    }
    if (size == 0) {
        return MachineValueFailure::NoBytes;
    }
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, buffer.data(), sizeof(number));
        return std::to_string(number);
    }
    if (type != REG_SZ) {
        return MachineValueFailure::WrongType;
    }
    // The system adds the closing zero that a text was stored without (and
    // wants room for it), so that 1023 characters are the most in either case.
    std::wstring_view text(buffer.data(), size / sizeof(wchar_t));
    if (!text.empty() && text.back() == L'\0') {
        text.remove_suffix(1);
    }
    return utf8(text);
}

} // namespace vq
