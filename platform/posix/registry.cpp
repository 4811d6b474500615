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

} // namespace

// No Windows registry here. The stand-in presents the machine's own system
// information tool, if one is installed, where the about window looks for it.
std::unique_ptr<Registry> make_system_registry() {
    auto registry = std::make_unique<MemoryRegistry>();
    for (const std::string_view tool :
         {"kinfocenter", "hardinfo2", "hardinfo", "lshw-gtk", "gnome-system-monitor"}) {
        if (const std::optional<std::string> path = find_program(tool)) {
            registry->set_text(kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                               *path);
            break;
        }
    }
    return registry;
}

} // namespace vq
