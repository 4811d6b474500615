// SPDX-License-Identifier: MIT
#pragma once

#include "files/read_failure.h"
#include "platform/file_calls.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <variant>

namespace vq {

// A file opened for the program's own readers, with its save lock held shared
// so that no save writes it while its bytes are read.
struct ReadableFile {
    FileHandle file;
    // Where a save was cut short and this process may not put the old bytes
    // back: the backup that holds them whole, read instead of the file.
    FileHandle backup;
    std::uint64_t offset = 0; // where the file's bytes begin in what is read
    std::uint64_t size = 0;   // of the file's bytes, when it was opened

    const FileHandle& bytes() const { return backup ? backup : file; }
};

// Opens files as the program's own readers do (the window's open, the command
// line's inputs), after the same walk of links as a save. A reader never takes
// bytes that a save is writing: it shares the file's save lock, waiting a short
// while for a save that holds it, and gives up with InUse. A save that a crash
// cut short is set right first: the old bytes go back from its backup where
// this process may write the file; where it may not, the backup, which its
// readers may read too, is read instead. Never waits on a FIFO or a device.
class FileReader {
public:
    explicit FileReader(FileCalls& calls,
                        std::chrono::milliseconds wait = std::chrono::milliseconds(-1));

    // Files larger than max_bytes are TooLarge, and so are backups larger than
    // that, which are not taken for the file's bytes.
    std::variant<ReadableFile, ReadFailure> open(const std::filesystem::path& path,
                                                 std::uint64_t max_bytes);

private:
    // With no lock held: puts back what a crashed save left of the file at the
    // name, under the file's exclusive lock; what it could not put back stays.
    void settle(const std::filesystem::path& name, const std::filesystem::path& folder,
                std::uint64_t max_bytes);

    FileCalls& calls_;
    std::chrono::milliseconds wait_;
};

} // namespace vq
