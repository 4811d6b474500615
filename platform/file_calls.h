// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace vq {

// What stands at a name, the name itself not followed if it is a symlink.
struct FileStatus {
    enum class Kind {
        Missing, // nothing is there
        Regular,
        Symlink,
        Other,   // a folder, a device, a FIFO, a socket
        Unknown, // the system would not say
    };
    Kind kind = Kind::Unknown;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t links = 0;
    std::uint64_t size = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t mode = 0; // the permission bits with set-user, set-group and sticky

    bool same_file(const FileStatus& other) const {
        return device == other.device && inode == other.inode;
    }
};

// Why a call failed, in the terms a save reports to the user.
enum class FileError { Other, NoSpace, NoPermission, ReadOnly, NameTooLong, TooLarge };

// A file created beside another one under a hidden name, or under none at all.
struct CreatedFile {
    int handle = -1;
    std::filesystem::path name; // empty for a file without a name
};

// The calls that reading and saving a whole file make on the operating system,
// one each, so that a test can watch every step of a save, fail it, or end the
// process there. Handles stand for the system's open files (descriptors on
// POSIX, numbers for HANDLEs on Windows); -1 stands for none, and every call that
// returns one gives it to the caller to close. No call waits on
// a FIFO or a device, and none follows a symlink unless it says so.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual FileStatus status(const std::filesystem::path& name) = 0;
    // What the symlink at the name points to, as it is written in the link.
    virtual std::optional<std::filesystem::path> read_link(const std::filesystem::path& name) = 0;
    // Whether the system would follow the symlink at the name for this process:
    // not one in a sticky folder that all may write (/tmp) whose owner is
    // neither this process's user nor the folder's, as Linux's
    // protected_symlinks rule has it, applied here wherever the system runs.
    virtual bool may_follow(const std::filesystem::path& link) = 0;
    // Whether this process may write to the file at the name.
    virtual bool may_write(const std::filesystem::path& name) = 0;
    virtual FileStatus status(int handle) = 0;

    // The regular file at the name, following symlinks, open for reading.
    virtual int open_for_reading(const std::filesystem::path& name) = 0;
    // The regular file at the name, not a symlink, open for reading and writing.
    virtual int open_for_update(const std::filesystem::path& name) = 0;
    // A new file without a name in the folder, open for reading and writing, or
    // -1 where the system makes none. The mode goes through the process's umask.
    virtual int create_unnamed(const std::filesystem::path& folder, std::uint32_t mode) = 0;
    // A new file named `prefix` and six random letters or digits, open for
    // reading and writing; the mode goes through the umask.
    virtual CreatedFile create_named(const std::filesystem::path& folder,
                                     const std::filesystem::path& prefix, std::uint32_t mode) = 0;
    // Gives a file made by create_unnamed the name `prefix` and six random
    // letters or digits in the folder it was made in; the name, or empty.
    virtual std::filesystem::path name_unnamed(int handle, const std::filesystem::path& folder,
                                               const std::filesystem::path& prefix) = 0;
    // Gives a file made by create_unnamed the name, which must be free.
    virtual bool link_unnamed(int handle, const std::filesystem::path& name) = 0;

    // Makes the file behind the handle the same as the regular file at the name
    // in all but its bytes: owner, group, extended attributes, mode (on Windows
    // the owner, access list, attributes and creation time). False when any of
    // them could not be given.
    virtual bool copy_identity(const std::filesystem::path& from, int handle) = 0;
    // Up to `size` bytes from the offset; the number read, or -1.
    virtual std::int64_t read_at(int handle, std::uint64_t offset, char* bytes,
                                 std::size_t size) = 0;
    // Makes the bytes the file's whole contents. False when the disk did not take
    // them all; the file then holds some mix of old and new bytes.
    virtual bool replace_contents(int handle, const char* bytes, std::size_t size) = 0;
    // Makes the bytes of `from` the whole contents of `to`, as replace_contents.
    virtual bool copy_contents(int from, int to) = 0;
    // Puts what was written through the handle on the disk itself.
    virtual bool sync(int handle) = 0;
    // Takes the file's save lock for the handle, until it is closed; false at
    // once, without waiting, where another handle holds it (in this process or
    // another). The lock binds only those who take it: it stops no read or write.
    virtual bool lock(int handle) = 0;
    virtual void close(int handle) = 0;

    // Moves a name to another in the same folder. Without `replace` it fails
    // rather than take the place of anything at `to`.
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        bool replace) = 0;
    virtual bool remove(const std::filesystem::path& name) = 0;
    // Puts the folder's names, as they stand, on the disk.
    virtual bool sync_folder(const std::filesystem::path& folder) = 0;

    // Why the last call of this thread that failed did; asked right after it.
    virtual FileError last_error() = 0;
};

// The operating system's own calls.
FileCalls& system_file_calls();

} // namespace vq
