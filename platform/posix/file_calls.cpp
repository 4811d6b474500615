// SPDX-License-Identifier: MIT
#include "platform/file_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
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

// What a call that fills a buffer of the size it says (listxattr, getxattr)
// gives, asked again where it grew between the two calls; nullopt on failure.
template <typename Call> std::optional<std::string> filled(Call call) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The names of the extended attributes, or nullopt when they cannot be listed. A
// file system without them has none.
template <typename List> std::optional<std::vector<std::string>> attribute_names(List list) {
    const auto all = filled(list);
    if (!all) {
        return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t at = 0; at < all->size();) {
        const std::size_t end = all->find('\0', at);
        names.push_back(all->substr(at, end - at));
        at = end + 1;
    }
    return names;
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
        const auto value = filled([&](char* bytes, std::size_t size) {
            return ::lgetxattr(from.c_str(), attribute.c_str(), bytes, size);
        });
        if (!value ||
            ::fsetxattr(handle, attribute.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// A name reached through its folder, open: a hidden name that a save makes
// beside a file whose whole path is near the longest that the system takes
// (PATH_MAX) is reached all the same, and the folder can be synced after a
// change of its names.
class InFolder {
public:
    // A folder that cannot be opened leaves the whole name to the call, which
    // then fails as the system says.
    explicit InFolder(const std::filesystem::path& name)
        : folder_(
              open_file(name.has_parent_path() ? name.parent_path() : ".", O_PATH | O_DIRECTORY)),
          leaf_(folder_ >= 0 ? name.filename() : name) {}
    ~InFolder() {
        if (folder_ >= 0) {
            ::close(folder_);
        }
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

    int folder() const { return folder_ >= 0 ? folder_ : AT_FDCWD; }
    const char* leaf() const { return leaf_.c_str(); }

    // Puts the folder's names, as they stand, on the disk; `changed` tells
    // whether the call before did change them.
    bool synced(bool changed) const {
        if (!changed) {
            return false;
        }
        const int handle = ::openat(folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A file system that keeps no folders to sync says EINVAL.
        const bool synced = handle >= 0 && (::fsync(handle) == 0 || errno == EINVAL);
        if (handle >= 0) {
            ::close(handle);
        }
        return synced;
    }

private:
    int folder_;
    std::filesystem::path leaf_;
};

int open_at(const InFolder& name, int flags, mode_t mode = 0) {
    int handle = -1;
    do {
        handle = ::openat(name.folder(), name.leaf(), flags | O_CLOEXEC, mode);
    } while (handle < 0 && errno == EINTR);
    return handle;
}

// Opened without waiting (opening a FIFO would wait for a writer), the type taken
// from the open file so that a name swapped for something else between a look and
// the open cannot hold the caller, and then made an ordinary blocking handle.
FileHandle open_regular(const std::filesystem::path& name, int flags) {
    FileHandle handle(open_at(InFolder(name), flags | O_NONBLOCK));
    const int fd = static_cast<int>(handle.value());
    struct stat info {};
    const int kept = handle ? ::fcntl(fd, F_GETFL) : -1;
    if (kept < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, kept & ~O_NONBLOCK) != 0) {
        return {};
    }
    return handle;
}

int fd(const FileHandle& file) {
    return static_cast<int>(file.value());
}

class PosixFileCalls final : public FileCalls {
public:
    FileStatus status(const std::filesystem::path& name) override {
        const InFolder at(name);
        struct stat info {};
        if (::fstatat(at.folder(), at.leaf(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            return status_of(info);
        }
        FileStatus s;
        s.kind = errno == ENOENT ? FileStatus::Kind::Missing : FileStatus::Kind::Unknown;
        return s;
    }

    FileStatus status(const FileHandle& file) override {
        struct stat info {};
        return ::fstat(fd(file), &info) == 0 ? status_of(info) : FileStatus{};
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

    FileHandle open_for_reading(const std::filesystem::path& name) override {
        return open_regular(name, O_RDONLY);
    }

    FileHandle open_for_update(const std::filesystem::path& name) override {
        return open_regular(name, O_RDWR | O_NOFOLLOW);
    }

    CreatedFile create(const std::filesystem::path& name, std::uint32_t mode) override {
        const InFolder at(name);
#ifdef O_TMPFILE
        // Without /proc a file without a name could get one only with a privilege.
        if (::access("/proc/self/fd", X_OK) == 0) {
            FileHandle unnamed(::openat(at.folder(), ".", O_RDWR | O_TMPFILE | O_CLOEXEC, mode));
            if (unnamed) {
                return {std::move(unnamed), {}};
            }
        }
#endif
        FileHandle named(open_at(at, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
        return named ? CreatedFile{std::move(named), name} : CreatedFile{};
    }

    bool place(CreatedFile& file, const std::filesystem::path& to) override {
        const InFolder at(to);
        bool moved = false;
        if (file.name.empty()) {
            // Through the handle itself where the process may, else through its
            // entry in /proc.
            const std::string entry = "/proc/self/fd/" + std::to_string(fd(file.handle));
            moved = ::linkat(fd(file.handle), "", at.folder(), at.leaf(), AT_EMPTY_PATH) == 0 ||
                    (errno != EEXIST && ::linkat(AT_FDCWD, entry.c_str(), at.folder(), at.leaf(),
                                                 AT_SYMLINK_FOLLOW) == 0);
        } else {
            const auto from = file.name.filename();
            moved = ::renameat2(at.folder(), from.c_str(), at.folder(), at.leaf(),
                                RENAME_NOREPLACE) == 0;
            if (!moved && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
                // A file system that cannot rename without replacing: link(2)
                // never replaces.
                moved = ::linkat(at.folder(), from.c_str(), at.folder(), at.leaf(), 0) == 0 &&
                        ::unlinkat(at.folder(), from.c_str(), 0) == 0;
            }
        }
        if (!at.synced(moved)) {
            return false;
        }
        file.name = to;
        return true;
    }

    bool replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const InFolder at(to);
        return at.synced(::renameat(at.folder(), from.filename().c_str(), at.folder(), at.leaf()) ==
                         0);
    }

    bool remove(const std::filesystem::path& name) override {
        const InFolder at(name);
        return at.synced(::unlinkat(at.folder(), at.leaf(), 0) == 0);
    }

    bool copy_identity(const std::filesystem::path& from, const FileHandle& to) override {
        struct stat wanted {};
        struct stat now {};
        if (::lstat(from.c_str(), &wanted) != 0 || ::fstat(fd(to), &now) != 0) {
            return false;
        }
        // The owner first, since changing it clears the set-user and set-group bits
        // and the file capabilities; the mode last, in step with any access list
        // that the attributes brought.
        if ((wanted.st_uid != now.st_uid || wanted.st_gid != now.st_gid) &&
            ::fchown(fd(to), wanted.st_uid, wanted.st_gid) != 0) {
            return false;
        }
        if (!copy_attributes(from, fd(to)) || ::fchmod(fd(to), wanted.st_mode & 07777) != 0 ||
            ::fstat(fd(to), &now) != 0) {
            return false;
        }
        // A mode bit that the system dropped without a word counts as not given.
        return now.st_uid == wanted.st_uid && now.st_gid == wanted.st_gid &&
               (now.st_mode & 07777) == (wanted.st_mode & 07777);
    }

    std::int64_t read_at(const FileHandle& file, std::uint64_t offset, char* bytes,
                         std::size_t size) override {
        ssize_t n = 0;
        do {
            n = ::pread(fd(file), bytes, size, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        return n;
    }

    bool replace_contents(const FileHandle& file, const char* bytes, std::size_t size) override {
        // The new bytes over the old ones before the file is cut to their length,
        // so that a full disk finds the old blocks still there to write into.
        return write_at(fd(file), 0, bytes, size) && truncate_to(fd(file), size);
    }

    bool copy_contents(const FileHandle& from, const FileHandle& to) override {
        std::vector<char> chunk(std::size_t{1} << 16);
        std::uint64_t offset = 0;
        for (;;) {
            const std::int64_t n = read_at(from, offset, chunk.data(), chunk.size());
            if (n < 0) {
                return false;
            }
            if (n == 0) {
                return truncate_to(fd(to), offset);
            }
            if (!write_at(fd(to), offset, chunk.data(), static_cast<std::size_t>(n))) {
                return false;
            }
            offset += static_cast<std::uint64_t>(n);
        }
    }

    bool sync(const FileHandle& file) override {
        // No second try: a failed fsync may already have dropped the pages it lost.
        return ::fsync(fd(file)) == 0;
    }

    bool lock(const FileHandle& file) override {
        // flock(2) locks belong to the open file, not the process: a second
        // handle in this same process is refused too.
        int result = 0;
        do {
            result = ::flock(fd(file), LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        return result == 0;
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
        case EEXIST:
            return FileError::Exists;
        default:
            return FileError::Other;
        }
    }
};

} // namespace

void FileHandle::close() {
    if (value_ != kNone) {
        ::close(static_cast<int>(std::exchange(value_, kNone)));
    }
}

FileCalls& system_file_calls() {
    static PosixFileCalls calls;
    return calls;
}

} // namespace vq
