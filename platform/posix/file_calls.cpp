// SPDX-License-Identifier: MIT
#include "platform/file_calls.h"

#include "platform/ignored_file_size_signal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vq {

namespace {

// Where the headers are older than the kernel's flag.
#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

constexpr unsigned kStatusFields = STATX_BASIC_STATS | STATX_BTIME;

FileStatus status_of(const struct statx& info) {
    FileStatus s;
    if (S_ISREG(info.stx_mode)) {
        s.kind = FileStatus::Kind::Regular;
    } else if (S_ISLNK(info.stx_mode)) {
        s.kind = FileStatus::Kind::Symlink;
    } else {
        s.kind = FileStatus::Kind::Other;
    }
    s.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    s.inode = info.stx_ino;
    s.links = info.stx_nlink;
    s.size = info.stx_size;
    s.owner = info.stx_uid;
    s.group = info.stx_gid;
    s.mode = info.stx_mode & 07777;
    if (info.stx_mask & STATX_BTIME) {
        s.born = info.stx_btime.tv_sec * std::int64_t{1'000'000'000} + info.stx_btime.tv_nsec;
    }
    s.mount_point = (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                    (info.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    return s;
}

int open_file(const std::filesystem::path& name, int flags, mode_t mode = 0) {
    int handle = -1;
    do {
        handle = ::open(name.c_str(), flags | O_CLOEXEC, mode);
    } while (handle < 0 && errno == EINTR);
    return handle;
}

bool write_bytes_at(int handle, std::uint64_t offset, const char* bytes, std::size_t size) {
    // A write past the process's file-size limit fails with EFBIG, so that a
    // save can put the old bytes back and say why.
    const IgnoredFileSizeSignal no_signal;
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
    const IgnoredFileSizeSignal no_signal;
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
bool copy_attributes(int from, int handle) {
    const auto wanted = attribute_names(
        [&](char* list, std::size_t size) { return ::flistxattr(from, list, size); });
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
            return ::fgetxattr(from, attribute.c_str(), bytes, size);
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
// the open cannot hold the caller. The handle stays one that never waits: a
// regular file's reads and writes ignore it, and a file that would block a
// read (/proc/kmsg) fails it instead.
FileHandle open_regular(const std::filesystem::path& name, int flags) {
    FileHandle handle(open_at(InFolder(name), flags | O_NONBLOCK));
    struct stat info {};
    if (!handle || ::fstat(static_cast<int>(handle.value()), &info) != 0 ||
        !S_ISREG(info.st_mode)) {
        return {};
    }
    return handle;
}

// Whether the process's user is in the group, as its own or a supplementary one.
bool in_group(gid_t group) {
    if (group == ::getegid()) {
        return true;
    }
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got >= 0 &&
           std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// Where Linux keeps a file's capabilities, which any write takes away.
constexpr const char* kCapabilities = "security.capability";
// Where Linux keeps a file's POSIX access list.
constexpr const char* kAccessList = "system.posix_acl_access";

int fd(const FileHandle& file) {
    return static_cast<int>(file.value());
}

class PosixFileCalls final : public FileCalls {
public:
    FileStatus status(const std::filesystem::path& name) override {
        const InFolder at(name);
        struct statx info {};
        if (::statx(at.folder(), at.leaf(), AT_SYMLINK_NOFOLLOW, kStatusFields, &info) == 0) {
            return status_of(info);
        }
        FileStatus s;
        s.kind = errno == ENOENT ? FileStatus::Kind::Missing : FileStatus::Kind::Unknown;
        return s;
    }

    FileStatus status(const FileHandle& file) override {
        struct statx info {};
        return ::statx(fd(file), "", AT_EMPTY_PATH, kStatusFields, &info) == 0 ? status_of(info)
                                                                               : FileStatus{};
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

    bool may_give_identity(const FileHandle& file, const FileHandle&) override {
        struct stat info {};
        if (::fstat(fd(file), &info) != 0) {
            return false;
        }
        // Only root gives a file away; its owner gives it a group of their own.
        const uid_t user = ::geteuid();
        return user == 0 || (user == info.st_uid && in_group(info.st_gid));
    }

    bool owned_by_writer_of(const FileHandle& made, const FileHandle& file,
                            bool only_this_user) override {
        struct stat maker {};
        struct stat target {};
        if (::fstat(fd(made), &maker) != 0 || ::fstat(fd(file), &target) != 0) {
            return false;
        }
        if (maker.st_uid == ::geteuid() || maker.st_uid == 0) {
            return true;
        }
        // A file's group is given only by its members (or root).
        return !only_this_user && (maker.st_uid == target.st_uid || (target.st_mode & S_IWOTH) ||
                                   ((target.st_mode & S_IWGRP) && maker.st_gid == target.st_gid));
    }

    FileHandle open_for_reading(const std::filesystem::path& name) override {
        return open_regular(name, O_RDONLY);
    }

    FileHandle open_itself(const std::filesystem::path& name) override {
        return open_regular(name, O_RDONLY | O_NOFOLLOW);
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

    bool copy_identity(const FileHandle& from, const FileHandle& to) override {
        struct stat wanted {};
        struct stat now {};
        if (::fstat(fd(from), &wanted) != 0 || ::fstat(fd(to), &now) != 0) {
            return false;
        }
        // The owner first, since changing it clears the set-user and set-group bits
        // and the file capabilities; the mode last, in step with any access list
        // that the attributes brought.
        if ((wanted.st_uid != now.st_uid || wanted.st_gid != now.st_gid) &&
            ::fchown(fd(to), wanted.st_uid, wanted.st_gid) != 0) {
            return false;
        }
        if (!copy_attributes(fd(from), fd(to)) || ::fchmod(fd(to), wanted.st_mode & 07777) != 0 ||
            ::fstat(fd(to), &now) != 0) {
            return false;
        }
        // A mode bit that the system dropped without a word counts as not given.
        return now.st_uid == wanted.st_uid && now.st_gid == wanted.st_gid &&
               (now.st_mode & 07777) == (wanted.st_mode & 07777);
    }

    bool share_reading(const FileHandle& from, const FileHandle& to) override {
        struct stat file {};
        struct stat copy {};
        if (::fstat(fd(from), &file) != 0) {
            return false;
        }
        // Root gives the copy the file's owner, but for a file with set-user or
        // set-group bits, whose bytes its owner must not choose; anyone gives
        // it the file's group, if theirs. Where that is refused, the copy stays
        // the maker's, and its group reads nothing.
        const bool give_owner = ::geteuid() == 0 && (file.st_mode & (S_ISUID | S_ISGID)) == 0;
        if (::fchown(fd(to), give_owner ? file.st_uid : static_cast<uid_t>(-1), file.st_gid) != 0 &&
            ::fchown(fd(to), static_cast<uid_t>(-1), file.st_gid) != 0) {
            // The copy keeps the maker's group, checked below.
        }
        if (::fstat(fd(to), &copy) != 0) {
            return false;
        }
        mode_t mode = (file.st_mode & 0666) | 0600;
        if (copy.st_gid != file.st_gid) {
            mode &= ~mode_t{070};
        }
        // The file's own access list, not one that the folder passed on: only
        // the users it names read the copy.
        const auto access = filled([&](char* bytes, std::size_t size) {
            return ::fgetxattr(fd(from), kAccessList, bytes, size);
        });
        const bool listed =
            access ? ::fsetxattr(fd(to), kAccessList, access->data(), access->size(), 0) == 0
                   : (errno == ENODATA || errno == ENOTSUP) &&
                         (::fremovexattr(fd(to), kAccessList) == 0 || errno == ENODATA ||
                          errno == ENOTSUP);
        return listed && ::fchmod(fd(to), mode) == 0;
    }

    std::string privileges(const FileHandle& file) override {
        const auto value = filled([&](char* bytes, std::size_t size) {
            return ::fgetxattr(fd(file), kCapabilities, bytes, size);
        });
        return value.value_or(std::string());
    }

    bool give_privileges(const FileHandle& file, const std::string& privileges) override {
        return ::fsetxattr(fd(file), kCapabilities, privileges.data(), privileges.size(), 0) == 0;
    }

    std::int64_t read_at(const FileHandle& file, std::uint64_t offset, char* bytes,
                         std::size_t size) override {
        ssize_t n = 0;
        do {
            n = ::pread(fd(file), bytes, size, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        return n;
    }

    bool write_at(const FileHandle& file, std::uint64_t offset, const char* bytes,
                  std::size_t size) override {
        return write_bytes_at(fd(file), offset, bytes, size);
    }

    bool truncate(const FileHandle& file, std::uint64_t size) override {
        return truncate_to(fd(file), size);
    }

    bool sync(const FileHandle& file) override {
        // No second try: a failed fsync may already have dropped the pages it lost.
        return ::fsync(fd(file)) == 0;
    }

    bool lock(const FileHandle& file, Lock kind) override {
        // flock(2) locks belong to the open file, not the process: a second
        // handle in this same process is refused too.
        const int operation = (kind == Lock::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
        int result = 0;
        do {
            result = ::flock(fd(file), operation);
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }

    void unlock(const FileHandle& file) override {
        ::flock(fd(file), LOCK_UN);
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
        case EBUSY:
            return FileError::Busy;
        case EWOULDBLOCK:
            return FileError::Locked;
        case ENOTDIR:
        case EISDIR:
            return FileError::WrongKind;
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
