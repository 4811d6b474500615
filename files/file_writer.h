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
// The name is followed through symlinks to where they end. Nothing there: a new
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
// Files made on the way are hidden and say what they are: ".NAME.vq-save-XXXXXX"
// for the new bytes, ".NAME.vq-backup-XXXXXX" for the copy of the old ones. Where
// the system can, the new bytes are written to a file without a name until they
// are complete, so that a crash leaves nothing behind; a failed save removes what
// it made.
class FileWriter {
public:
    explicit FileWriter(FileCalls& calls);

    std::optional<WriteFailure> write(const std::filesystem::path& path, std::string_view bytes);

private:
    struct Target;

    std::optional<WriteFailure> create(const Target& target, std::string_view bytes);
    std::optional<WriteFailure> replace(const Target& target, std::string_view bytes);
    std::optional<WriteFailure> write_in_place(const Target& target, std::string_view bytes);
    // A file for the new bytes beside the target, without a name where the
    // system allows; the handle is -1 when none could be made.
    CreatedFile new_file(const Target& target, std::uint32_t mode);
    bool write_and_sync(int handle, std::string_view bytes);
    // Closes a file made on the way and removes its name, if it has one.
    void discard(const CreatedFile& file);

    FileCalls& calls_;
};

} // namespace vq
