// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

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
    // When the file was made, in nanoseconds since 1970; 0 where the system
    // keeps no such time. A number that the disk gives to a new file once the
    // old one is gone comes with a new birth time.
    std::int64_t born = 0;
    // Whether something is mounted on the name, which no rename may take the
    // place of.
    bool mount_point = false;

    bool same_file(const FileStatus& other) const {
        return device == other.device && inode == other.inode;
    }
};

// Why a call failed, in the terms a save reports to the user; Exists where a
// name that had to be free was taken.
enum class FileError {
    Other,
    NoSpace,
    NoPermission,
    ReadOnly,
    NameTooLong,
    TooLarge,
    Exists,
    Busy,     // the system holds the name (a mount point)
    Locked,   // another handle holds the save lock
    WrongKind // a folder where a file was named, or a file where a folder ("file/")
};

// A file's save lock: saves hold it exclusively, the program's readers share it.
enum class Lock { Shared, Exclusive };

// One of the system's open files (a descriptor on POSIX, a HANDLE on Windows),
// closed when this goes; empty when a call could not open one.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(std::intptr_t value) : value_(value) {}
    FileHandle(FileHandle&& other) noexcept : value_(std::exchange(other.value_, kNone)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            close();
            value_ = std::exchange(other.value_, kNone);
        }
        return *this;
    }
    ~FileHandle() { close(); }

    explicit operator bool() const { return value_ != kNone; }
    std::intptr_t value() const { return value_; }
    void close(); // by each system's file calls

private:
    // Neither a descriptor nor a HANDLE that a file can have.
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t value_ = kNone;
};

// A file that a save makes beside its target.
struct CreatedFile {
    FileHandle handle;
    std::filesystem::path name; // empty while the file has none
};

// The calls that reading and saving a whole file make on the operating system,
// one each, so that a test can watch every step of a save, fail it, or end the
// process there. No call waits on a FIFO or a device, and none follows a
// symlink unless it says so. A call that gives or takes a name returns once the
// change is on the disk, so that a power cut cannot undo it.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual FileStatus status(const std::filesystem::path& name) = 0;
    virtual FileStatus status(const FileHandle& file) = 0;
    // What the symlink at the name points to, as it is written in the link.
    virtual std::optional<std::filesystem::path> read_link(const std::filesystem::path& name) = 0;
    // Whether the system would follow the symlink at the name for this process:
    // not one in a sticky folder that all may write (/tmp) whose owner is
    // neither this process's user nor the folder's, as Linux's
    // protected_symlinks rule has it, applied here wherever the system runs.
    virtual bool may_follow(const std::filesystem::path& link) = 0;
    // Whether this process may write to the file at the name.
    virtual bool may_write(const std::filesystem::path& name) = 0;
    // Whether the file `made`, new from this process, can be given the owner
    // and group of the open file `file` (a new file takes another's place only
    // with them).
    virtual bool may_give_identity(const FileHandle& file, const FileHandle& made) = 0;

    // Whether the open file `made` belongs to someone who may write the open
    // file `file` anyway: this process's user, the system's own (root; on
    // Windows the administrators or SYSTEM), the owner of `file`, or, where
    // `file` lets its group or everyone write it, a member of its group (the
    // group that `made` has) or anyone. With `only_this_user`, to this
    // process's user or the system's own alone.
    virtual bool owned_by_writer_of(const FileHandle& made, const FileHandle& file,
                                    bool only_this_user) = 0;

    // The regular file at the name, following symlinks, open for reading.
    virtual FileHandle open_for_reading(const std::filesystem::path& name) = 0;
    // The regular file at the name, not a symlink, open for reading.
    virtual FileHandle open_itself(const std::filesystem::path& name) = 0;
    // The regular file at the name, not a symlink, open for reading and writing.
    virtual FileHandle open_for_update(const std::filesystem::path& name) = 0;

    // A new file to be put at the name, which must be free, open for reading
    // and writing; the mode goes through the process's umask. Where the system
    // can (Linux), the file has no name until place() gives it one, so that a
    // crash before leaves nothing; elsewhere it is made at the name, marked
    // hidden where the name begins with a dot.
    virtual CreatedFile create(const std::filesystem::path& name, std::uint32_t mode) = 0;
    // Gives the file the name `to` in its folder, never taking the place of
    // anything there; its old name, if it had one, goes. The file is shown
    // where the system hides files by a mark rather than by a dot.
    virtual bool place(CreatedFile& file, const std::filesystem::path& to) = 0;
    // Moves the file at `from` to `to` in the same folder, in one step taking
    // the place of the file there.
    virtual bool replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool remove(const std::filesystem::path& name) = 0;

    // Makes the file behind `to` the same as the open regular file `from` in all
    // but its bytes: owner, group, extended attributes, mode (on Windows the
    // owner, access list, attributes and creation time). False when any of them
    // could not be given.
    virtual bool copy_identity(const FileHandle& from, const FileHandle& to) = 0;
    // Lets those who may read the open file `from` read the file `to`, and no
    // one else but this process's user: its group and read bits where the
    // system lets this process give them, else fewer.
    virtual bool share_reading(const FileHandle& from, const FileHandle& to) = 0;
    // What a write into the file takes away from it but its owner's rights
    // let be given back (Linux's file capabilities), empty where it has none;
    // and the giving back, which only root may.
    virtual std::string privileges(const FileHandle& file) = 0;
    virtual bool give_privileges(const FileHandle& file, const std::string& privileges) = 0;
    // Up to `size` bytes from the offset; the number read, or -1.
    virtual std::int64_t read_at(const FileHandle& file, std::uint64_t offset, char* bytes,
                                 std::size_t size) = 0;
    // All the bytes at the offset; false when the disk did not take them all.
    virtual bool write_at(const FileHandle& file, std::uint64_t offset, const char* bytes,
                          std::size_t size) = 0;
    // Cuts or extends the file to the size.
    virtual bool truncate(const FileHandle& file, std::uint64_t size) = 0;
    // Puts what was written through the handle on the disk itself.
    virtual bool sync(const FileHandle& file) = 0;
    // Takes the file's save lock for the handle, until it is closed or
    // unlocked; false at once, without waiting, where another handle holds it
    // in a way that excludes this one (in this process or another: the error
    // is then Locked) or the file system keeps no locks. The lock binds only
    // those who take it: it stops no read or write.
    virtual bool lock(const FileHandle& file, Lock kind) = 0;
    virtual void unlock(const FileHandle& file) = 0;

    // Why the last call of this thread that failed did; asked right after it.
    virtual FileError last_error() = 0;
};

// The operating system's own calls.
FileCalls& system_file_calls();

} // namespace vq
