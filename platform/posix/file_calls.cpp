// SPDX-License-Identifier: MIT
#include "platform/file_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vq {

namespace {

FileStatus status_of(const struct stat& info) {
    FileStatus s;
    if (S_ISREG(info.st_mode)) {
        s.kind = FileStatus::Kind::Regular;
    } else if (S_ISLNK(info.st_mode)) {
        s.kind = FileStatus::Kind::Symlink;
    } else {
        s.kind = FileStatus::Kind::Other;
    }
    s.device = info.st_dev;
    s.inode = info.st_ino;
    s.links = info.st_nlink;
    s.size = static_cast<std::uint64_t>(info.st_size);
    s.owner = info.st_uid;
    s.group = info.st_gid;
    s.mode = info.st_mode & 07777;
    return s;
}

int open_file(const std::filesystem::path& name, int flags, mode_t mode = 0) {
    int handle = -1;
    do {
        handle = ::open(name.c_str(), flags | O_CLOEXEC, mode);
    } while (handle < 0 && errno == EINTR);
    return handle;
}

// Opened without waiting (opening a FIFO would wait for a writer), the type taken
// from the open file so that a name swapped for something else between a look and
// the open cannot hold the caller, and then made an ordinary blocking handle.
int open_regular(const std::filesystem::path& name, int flags) {
    const int handle = open_file(name, flags | O_NONBLOCK);
    if (handle < 0) {
        return -1;
    }
    struct stat info {};
    const int kept = ::fcntl(handle, F_GETFL);
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) || kept < 0 ||
        ::fcntl(handle, F_SETFL, kept & ~O_NONBLOCK) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

std::string random_letters() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string letters(6, ' ');
    for (char& c : letters) {
        c = kLetters[pick(device)];
    }
    return letters;
}

// Tries fresh names until one is free; as many tries as mkstemp makes at most.
constexpr int kNameTries = 100;

// Takes SIGXFSZ's default (the end of the process) away while it lives, so that
// a write past the process's file-size limit fails with EFBIG and the save can
// put the old bytes back and say why.
class NoFileSizeSignal {
public:
    NoFileSizeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        kept_ = ::sigaction(SIGXFSZ, &ignore, &old_) == 0;
    }
    ~NoFileSizeSignal() {
        if (kept_) {
            ::sigaction(SIGXFSZ, &old_, nullptr);
        }
    }
    NoFileSizeSignal(const NoFileSizeSignal&) = delete;
    NoFileSizeSignal& operator=(const NoFileSizeSignal&) = delete;

private:
    struct sigaction old_ {};
    bool kept_ = false;
};

bool write_at(int handle, std::uint64_t offset, const char* bytes, std::size_t size) {
    const NoFileSizeSignal no_signal;
    while (size > 0) {
        const ssize_t n = ::pwrite(handle, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool truncate_to(int handle, std::uint64_t size) {
    int result = 0;
    do {
        result = ::ftruncate(handle, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// The names of the extended attributes, or nullopt when they cannot be listed. A
// file system without them has none.
template <typename List> std::optional<std::vector<std::string>> attribute_names(List list) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) {
                return std::vector<std::string>{};
            }
            return std::nullopt;
        }
        std::string all(static_cast<std::size_t>(size), '\0');
        const ssize_t got = list(all.data(), all.size());
        if (got < 0 && errno == ERANGE) {
            continue; // grew meanwhile
        }
        if (got < 0) {
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const std::size_t end = all.find('\0', at);
            names.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
    return std::nullopt;
}

std::optional<std::string> attribute_value(const std::filesystem::path& name,
                                           const std::string& attribute) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::lgetxattr(name.c_str(), attribute.c_str(), nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got =
            ::lgetxattr(name.c_str(), attribute.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The extended attributes of `from` and no others on the handle's file.
bool copy_attributes(const std::filesystem::path& from, int handle) {
    const auto wanted = attribute_names(
        [&](char* list, std::size_t size) { return ::llistxattr(from.c_str(), list, size); });
    const auto present = attribute_names(
        [&](char* list, std::size_t size) { return ::flistxattr(handle, list, size); });
    if (!wanted || !present) {
        return false;
    }
    for (const std::string& attribute : *present) {
        if (std::find(wanted->begin(), wanted->end(), attribute) == wanted->end() &&
            ::fremovexattr(handle, attribute.c_str()) != 0) {
            return false;
        }
    }
    for (const std::string& attribute : *wanted) {
        const auto value = attribute_value(from, attribute);
        if (!value ||
            ::fsetxattr(handle, attribute.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Gives the handle's file a name with link(2): through the handle itself where the
// process may, else through its entry in /proc. The error number, 0 on success.
int link_handle(int handle, const std::filesystem::path& name) {
    if (::linkat(handle, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return errno;
    }
    const std::string entry = "/proc/self/fd/" + std::to_string(handle);
    if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    return errno;
}

class PosixFileCalls final : public FileCalls {
public:
    FileStatus status(const std::filesystem::path& name) override {
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0) {
            return status_of(info);
        }
        FileStatus s;
        s.kind = errno == ENOENT ? FileStatus::Kind::Missing : FileStatus::Kind::Unknown;
        return s;
    }

    std::optional<std::filesystem::path> read_link(const std::filesystem::path& name) override {
        std::string target(256, '\0');
        for (;;) {
            const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
            if (n < 0) {
                return std::nullopt;
            }
            if (static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                return std::filesystem::path(target);
            }
            target.resize(target.size() * 2);
        }
    }

    bool may_follow(const std::filesystem::path& link) override {
        struct stat itself {};
        struct stat folder {};
        const std::filesystem::path parent =
            link.has_parent_path() ? link.parent_path() : std::filesystem::path(".");
        if (::lstat(link.c_str(), &itself) != 0 || ::stat(parent.c_str(), &folder) != 0) {
            return false;
        }
        const bool open_to_all = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
        return !open_to_all || itself.st_uid == ::geteuid() || itself.st_uid == folder.st_uid;
    }

    bool may_write(const std::filesystem::path& name) override {
        return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
    }

    FileStatus status(int handle) override {
        struct stat info {};
        if (::fstat(handle, &info) != 0) {
            return {};
        }
        return status_of(info);
    }

    int open_for_reading(const std::filesystem::path& name) override {
        return open_regular(name, O_RDONLY);
    }

    int open_for_update(const std::filesystem::path& name) override {
        return open_regular(name, O_RDWR | O_NOFOLLOW);
    }

    int create_unnamed(const std::filesystem::path& folder, std::uint32_t mode) override {
#ifdef O_TMPFILE
        // Without /proc such a file could get a name only with a privilege.
        if (::access("/proc/self/fd", X_OK) != 0) {
            return -1;
        }
        return open_file(folder, O_RDWR | O_TMPFILE, mode);
#else
        (void)folder;
        (void)mode;
        return -1;
#endif
    }

    CreatedFile create_named(const std::filesystem::path& folder,
                             const std::filesystem::path& prefix, std::uint32_t mode) override {
        for (int attempt = 0; attempt < kNameTries; ++attempt) {
            std::filesystem::path name = folder / prefix;
            name += random_letters();
            const int handle = open_file(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
            if (handle >= 0) {
                return {handle, std::move(name)};
            }
            if (errno != EEXIST) {
                break;
            }
        }
        return {};
    }

    std::filesystem::path name_unnamed(int handle, const std::filesystem::path& folder,
                                       const std::filesystem::path& prefix) override {
        for (int attempt = 0; attempt < kNameTries; ++attempt) {
            std::filesystem::path name = folder / prefix;
            name += random_letters();
            const int error = link_handle(handle, name);
            if (error == 0) {
                return name;
            }
            if (error != EEXIST) {
                break;
            }
        }
        return {};
    }

    bool link_unnamed(int handle, const std::filesystem::path& name) override {
        return link_handle(handle, name) == 0;
    }

    bool copy_identity(const std::filesystem::path& from, int handle) override {
        struct stat wanted {};
        struct stat now {};
        if (::lstat(from.c_str(), &wanted) != 0 || ::fstat(handle, &now) != 0) {
            return false;
        }
        // The owner first, since changing it clears the set-user and set-group bits
        // and the file capabilities; the mode last, in step with any access list
        // that the attributes brought.
        if ((wanted.st_uid != now.st_uid || wanted.st_gid != now.st_gid) &&
            ::fchown(handle, wanted.st_uid, wanted.st_gid) != 0) {
            return false;
        }
        if (!copy_attributes(from, handle) || ::fchmod(handle, wanted.st_mode & 07777) != 0 ||
            ::fstat(handle, &now) != 0) {
            return false;
        }
        // A mode bit that the system dropped without a word counts as not given.
        return now.st_uid == wanted.st_uid && now.st_gid == wanted.st_gid &&
               (now.st_mode & 07777) == (wanted.st_mode & 07777);
    }

    std::int64_t read_at(int handle, std::uint64_t offset, char* bytes, std::size_t size) override {
        ssize_t n = 0;
        do {
            n = ::pread(handle, bytes, size, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        return n;
    }

    bool replace_contents(int handle, const char* bytes, std::size_t size) override {
        // The new bytes over the old ones before the file is cut to their length,
        // so that a full disk finds the old blocks still there to write into.
        return write_at(handle, 0, bytes, size) && truncate_to(handle, size);
    }

    bool copy_contents(int from, int to) override {
        std::vector<char> chunk(std::size_t{1} << 16);
        std::uint64_t offset = 0;
        for (;;) {
            const std::int64_t n = read_at(from, offset, chunk.data(), chunk.size());
            if (n < 0) {
                return false;
            }
            if (n == 0) {
                return truncate_to(to, offset);
            }
            if (!write_at(to, offset, chunk.data(), static_cast<std::size_t>(n))) {
                return false;
            }
            offset += static_cast<std::uint64_t>(n);
        }
    }

    bool sync(int handle) override {
        // No second try: a failed fsync may already have dropped the pages it lost.
        return ::fsync(handle) == 0;
    }

    bool lock(int handle) override {
        // flock(2) locks belong to the open file, not the process: a second
        // handle in this same process is refused too.
        int result = 0;
        do {
            result = ::flock(handle, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }

    void close(int handle) override {
        if (handle >= 0) {
            ::close(handle);
        }
    }

    bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                bool replace) override {
        if (replace) {
            return ::rename(from.c_str(), to.c_str()) == 0;
        }
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            return false;
        }
        // A file system that cannot rename without replacing: link(2) never
        // replaces.
        return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
    }

    bool remove(const std::filesystem::path& name) override {
        return ::unlink(name.c_str()) == 0;
    }

    bool sync_folder(const std::filesystem::path& folder) override {
        const int handle = open_file(folder, O_RDONLY | O_DIRECTORY);
        if (handle < 0) {
            return false;
        }
        // A file system that keeps no folders to sync says EINVAL: nothing to do.
        const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
        ::close(handle);
        return synced;
    }

    FileError last_error() override {
        switch (errno) {
        case ENOSPC:
        case EDQUOT:
            return FileError::NoSpace;
        case EACCES:
        case EPERM:
            return FileError::NoPermission;
        case EROFS:
            return FileError::ReadOnly;
        case ENAMETOOLONG:
            return FileError::NameTooLong;
        case EFBIG:
            return FileError::TooLarge;
        default:
            return FileError::Other;
        }
    }
};

} // namespace

FileCalls& system_file_calls() {
    static PosixFileCalls calls;
    return calls;
}

} // namespace vq
