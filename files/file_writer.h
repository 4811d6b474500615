// SPDX-License-Identifier: MIT
#pragma once

#include "files/write_failure.h"
#include "platform/file_calls.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vq {

// How a save puts its bytes in place, over the system's file calls.
//
// The name is followed through symlinks to where they end, each as the system
// would follow it for this process (FileCalls::may_follow), and what is
// replaced must be the file that the system's own open of the name reaches. Nothing there: a new
// file appears with all the bytes or not at all. A regular file that this process
// may write: a new file with the same owner, group, extended attributes and mode
// takes its place in one rename, the folder synced after it. Where the new file
// cannot be given all of those, or the old one has other names (hard links),
// the old file is written in place instead, after a copy of its bytes beside it
// has been synced; the copy goes once the new bytes are on the disk, so the file
// keeps its identity and holds the old bytes or the new ones. Anything else at
// the end of the name (a folder, a device, a FIFO, a socket, a loop of links) is
// refused and left alone.
//
// A save holds the old file's save lock from its first look at the file to its
// end: a second save of the same file meanwhile is refused (InUse), never run
// over the same bytes.
//
// Files made on the way are hidden and say what they are: ".NAME.vq-save-XXXXXX"
// for the new bytes; ".NAME.vq-backup-ID-XXXXXX" for a whole copy of the old
// ones, ".NAME.vq-copy-ID-XXXXXX" for one still being written, ID the old file's
// number on its disk. Where the system can, files are written without a name
// until they are complete, so that a crash leaves nothing behind; a failed save
// removes what it made. A backup that a crash left means that the file may be
// torn: the next save or read of the file (settle) puts the old bytes back from
// it and removes it.
class FileWriter {
public:
    explicit FileWriter(FileCalls& calls);

    std::optional<WriteFailure> write(const std::filesystem::path& path, std::string_view bytes);

    // Puts back the old bytes that an in-place save of the file at the path,
    // cut short, left in a backup, and removes what that save left. Empty when
    // the file can be read as it is; else the backup, which then holds the
    // file's bytes whole (another save holds the file, or this process may not
    // write it).
    std::filesystem::path settle(const std::filesystem::path& path);

private:
    struct Target;

    // Follows the symlinks to the end of the name.
    std::optional<WriteFailure> find(const std::filesystem::path& path, Target& target);
    std::optional<WriteFailure> create(const Target& target, std::string_view bytes);
    std::optional<WriteFailure> replace(const std::filesystem::path& path, Target& target,
                                        std::string_view bytes);
    // Whether the system's own open of the name, following its links, reaches
    // the file held.
    bool reached_by(const std::filesystem::path& path, const FileStatus& held);
    std::optional<WriteFailure> replace_by_rename(const Target& target, std::string_view bytes);
    std::optional<WriteFailure> write_in_place(const Target& target, const FileHandle& file,
                                               std::string_view bytes);
    // With the file's lock held: the old bytes back from a backup that a crash
    // left, and the crash's leftovers removed. False when some remain.
    bool put_back(const Target& target, const FileHandle& file);
    // A file beside the target, to be named the prefix and six random letters
    // or digits; without a name yet where the system allows.
    CreatedFile new_file(const Target& target, const std::filesystem::path& prefix,
                         std::uint32_t mode);
    // Gives the file such a name, or another one.
    bool name(const Target& target, CreatedFile& file, const std::filesystem::path& prefix);
    bool write_and_sync(const FileHandle& file, std::string_view bytes);
    // Closes a file made on the way and removes its name, if it has one.
    WriteFailure discard(CreatedFile& file, WriteFailure why);
    // Why the call just made failed.
    WriteFailure failure();

    FileCalls& calls_;
};

} // namespace vq
