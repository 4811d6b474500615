// SPDX-License-Identifier: MIT
#pragma once

#include "files/save_names.h"
#include "files/write_failure.h"
#include "platform/file_calls.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>

namespace vq {

// How a save puts its bytes in place, over the system's file calls.
//
// The name is followed through its symlinks, in its folders as at its end,
// each as the system would follow it for this process (walk_links), and what
// is replaced must be the file that the system's own open of the name
// reaches. Nothing there: a new file appears with all the bytes or not at all.
// A regular file that this process may write is replaced in one of two ways,
// chosen from what the file is before anything is written. By a rename: a new
// file with the same owner, group, extended attributes and mode takes its
// place, the folder synced after it. In place, where the old file has other
// names (hard links), something is mounted on it, or this process cannot give
// a new file (made, empty, to find out) its owner and group: the old file is written over after a
// copy of its bytes beside it (a backup, which its readers may read too) has been synced; the copy
// goes once the new bytes are on the disk, so the file keeps its identity and holds the old bytes
// or the new ones. A step that fails ends the save; it never turns into the other way. Anything
// else at the end of the name (a folder, a device, a FIFO, a socket, a loop of links) is refused
// and left alone.
//
// A save holds the old file's save lock exclusively from its first look at the
// file to its end, after waiting a moment for readers to let it go: a second
// save of the same file meanwhile is refused (InUse), never run over the same
// bytes. A name that no longer leads to the file looked at, before or after the
// bytes are written, ends the save (Moved), and the file that was moved keeps
// its old bytes.
//
// Files made on the way are named as SaveNames says. Where the system can, they
// are written without a name until they are complete, so that a crash leaves
// nothing behind; a failed save removes what it made. What a save cut short
// left (Leftovers) is put back and removed by the next save of the file, before
// it writes, or by the next read that may write the file.
class FileWriter {
public:
    // Leftovers larger than max_bytes are not taken for the file's bytes.
    explicit FileWriter(FileCalls& calls,
                        std::uint64_t max_bytes = std::numeric_limits<std::uint64_t>::max(),
                        std::chrono::milliseconds wait = std::chrono::milliseconds(-1));

    std::optional<WriteFailure> write(const std::filesystem::path& path, std::string_view bytes);

private:
    std::optional<WriteFailure> create(const SaveNames& names, std::string_view bytes);
    std::optional<WriteFailure> replace(const std::filesystem::path& path, const SaveNames& names,
                                        const FileStatus& looked_at, std::string_view bytes);
    // Whether the name, as the save found it and as the system's own open
    // follows it, still leads to the file held.
    bool still_at(const std::filesystem::path& path, const SaveNames& names,
                  const FileStatus& held);
    // Puts the new file, made for the purpose, in the old one's place.
    std::optional<WriteFailure> replace_by_rename(const std::filesystem::path& path,
                                                  const SaveNames& names, const FileHandle& file,
                                                  const FileStatus& held, CreatedFile& created,
                                                  std::string_view bytes);
    std::optional<WriteFailure> write_in_place(const std::filesystem::path& path,
                                               const SaveNames& names, const FileHandle& file,
                                               const FileStatus& held, std::string_view bytes);
    // A file beside the target, to be named the prefix and six random letters
    // or digits; without a name yet where the system allows.
    CreatedFile new_file(const SaveNames& names, const std::filesystem::path& prefix,
                         std::uint32_t mode);
    // Gives the file such a name, or another one.
    bool give_name(const SaveNames& names, CreatedFile& file, const std::filesystem::path& prefix);
    bool write_and_sync(const FileHandle& file, std::string_view bytes);
    // Closes a file made on the way and removes its name, if it has one.
    WriteFailure discard(CreatedFile& file, WriteFailure why);
    // Why the call just made failed.
    WriteFailure failure();

    FileCalls& calls_;
    std::uint64_t max_bytes_;
    std::chrono::milliseconds wait_;
};

} // namespace vq
