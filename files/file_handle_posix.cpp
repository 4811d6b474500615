// SPDX-License-Identifier: MIT
#include "files/file_handle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

int FileHandle::open_regular_file(const std::filesystem::path& path) {
    int handle = -1;
    do {
        handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return -1;
    }
    // Reads from a regular file never wait anyway; the flag goes for plain reads.
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

void FileHandle::close(int handle) {
    if (handle >= 0) {
        ::close(handle);
    }
}

bool FileHandle::sync(int handle) {
    // No second try: a failed fsync may already have dropped the pages it lost.
    return ::fsync(handle) == 0;
}

} // namespace vq
