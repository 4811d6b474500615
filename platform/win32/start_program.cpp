// SPDX-License-Identifier: MIT
#include "platform/start_program.h"

#include "platform/command_line.h"

#include <windows.h>

namespace vq {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// "C:\..." or "\\server\share\...": a path that names its drive. Anything else
// would be read against the current folder.
bool is_absolute(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && is_separator(path[2])) {
        const char drive = path[0];
        return (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
    }
    return path.size() > 2 && is_separator(path[0]) && is_separator(path[1]);
}

WORD show_command(WindowStyle style) {
    switch (style) {
    case WindowStyle::MaximizedFocus:
        return SW_SHOWMAXIMIZED;
    case WindowStyle::NormalFocus:
        break;
    }
    return SW_SHOWNORMAL;
}

} // namespace

bool start_program(std::string_view program, const std::vector<std::string>& arguments,
                   WindowStyle style) {
    // A zero byte would end the path early, and name another program.
    if (!is_absolute(program) || program.find('\0') != std::string_view::npos) {
        return false;
    }
    std::optional<std::string> line = windows_command_line(program, arguments);
    if (!line) {
        return false;
    }
    const std::string application(program);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show_command(style);
    PROCESS_INFORMATION process{};
    // Naming the program apart from the line keeps the system from looking for
    // it at each blank of an unquoted path.
    if (!CreateProcessA(application.c_str(), line->data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace vq
