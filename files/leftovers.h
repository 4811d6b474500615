// SPDX-License-Identifier: MIT
#pragma once

#include "files/save_names.h"
#include "platform/file_calls.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace vq {

// What saves of one file that did not end left beside it: a backup of its old
// bytes that an in-place save named before it wrote the file (which may then
// be torn), a copy cut short before it was named, new bytes that never took
// the file's place.
//
// Only what certainly comes from a save of this very file, by someone who could
// have written the file anyway, counts: a regular file reached without
// following a link, with one name, owned by someone who may write the file
// (FileCalls::owned_by_writer_of; for a file with set-user or set-group bits,
// only this process's user or root), with no permission that the file lacks
// but its owner's reading and writing, no larger than the limit, and named for
// the file's identity (its number and birth time), so that a backup of a file
// long removed never matches the file now at its name; a backup also begins
// with its mark (SaveNames::backup_mark), which a file renamed or linked to
// its name lacks. On a file system that keeps no birth time no backup is
// trusted: a number given again could not be told apart. Anything else beside
// the file is left alone: it changes nothing that is read or written.
class Leftovers {
public:
    // The leftovers of the open file, found at once.
    Leftovers(FileCalls& calls, const SaveNames& names, const FileHandle& file,
              std::uint64_t max_bytes);

    bool any() const { return !backups_.empty() || !others_.empty(); }
    // A backup that holds the file's old bytes whole; nullopt where there is none.
    std::optional<std::filesystem::path> backup() const;

    // With the file's save lock held exclusively: the old bytes back from the
    // backup, and every leftover removed. False when the bytes could not be put
    // back, or a backup could not be removed.
    bool put_back(const FileHandle& file);

    // The trusted backup, open for reading: the very file that was looked at.
    // The old bytes follow its mark, of mark_size() bytes.
    FileHandle open_backup() const;
    std::uint64_t mark_size() const { return names_.backup_mark().size(); }

    // Removes the new bytes of saves of the name that never took its place.
    void remove_unplaced();

private:
    struct Found {
        std::filesystem::path name;
        FileStatus status;
    };

    std::vector<Found> trusted(const std::vector<std::filesystem::path>& names, bool marked) const;
    // The file at the name, open, if it is still the one found there.
    FileHandle open(const Found& found) const;

    FileCalls& calls_;
    const SaveNames& names_;
    const FileHandle& file_;
    FileStatus status_;
    std::uint64_t max_bytes_;
    std::vector<Found> backups_;
    std::vector<Found> others_;
};

} // namespace vq
