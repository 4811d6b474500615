// SPDX-License-Identifier: MIT
#include "platform/file_exists.h"

#include <sys/stat.h>

#include <string>

namespace vq {

bool file_exists(std::string_view path) {
    // A zero byte would end the name early, and name another file.
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::string name(path);
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    // Only the file's own name counts; a file inside a hidden folder is seen
    // by whoever opens that folder.
    const std::size_t slash = path.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return !file.empty() && file.front() != '.';
}

} // namespace vq
