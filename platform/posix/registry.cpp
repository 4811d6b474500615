// SPDX-License-Identifier: MIT
#include "platform/memory_registry.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

// The first program of that name along PATH that this user may run. Folders
// given relative to the current one are passed over: the about window starts
// absolute paths only.
std::optional<std::string> find_program(std::string_view name) {
    const char* variable = std::getenv("PATH");
    std::string_view folders = variable != nullptr ? variable : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty() || folder.front() != '/') {
            continue;
        }
        if (folder.back() != '/') {
            folder += '/';
        }
        const std::string candidate = folder.append(name);
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// A system-information program and the desktop it comes with, as
// XDG_CURRENT_DESKTOP names it; none for those that come with no desktop.
struct Tool {
    std::string_view name;
    std::string_view desktop;
};

// In the order they are looked for after the running desktop's own.
constexpr Tool kTools[] = {
    {"kinfocenter", "KDE"},
    {"hardinfo2", ""},
    {"hardinfo", ""},
    {"lshw-gtk", ""},
    {"gnome-system-monitor", "GNOME"},
    {"xfce4-about", "XFCE"},
    {"mate-system-monitor", "MATE"},
};

// Whether XDG_CURRENT_DESKTOP, a list such as "ubuntu:GNOME", names `desktop`.
bool running_desktop(std::string_view desktop) {
    const char* variable = std::getenv("XDG_CURRENT_DESKTOP");
    std::string_view desktops = variable != nullptr ? variable : "";
    while (!desktop.empty() && !desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        if (desktops.substr(0, colon) == desktop) {
            return true;
        }
        desktops =
            colon == std::string_view::npos ? std::string_view() : desktops.substr(colon + 1);
    }
    return false;
}

} // namespace

// No Windows registry here. The stand-in presents the machine's own system
// information tool, if one is installed, where the about window looks for it:
// the running desktop's own first, then the first of the others.
std::unique_ptr<Registry> make_system_registry() {
    auto registry = std::make_unique<MemoryRegistry>();
    std::optional<std::string> found;
    for (const bool own : {true, false}) {
        for (const Tool& tool : kTools) {
            if (!found && running_desktop(tool.desktop) == own) {
                found = find_program(tool.name);
            }
        }
    }
    if (found) {
        registry->set_text(kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                           *found);
    }
    return registry;
}

} // namespace vq
