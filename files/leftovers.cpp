// SPDX-License-Identifier: MIT
#include "files/leftovers.h"

#include "files/file_contents.h"

namespace vq {

namespace {

// The permission bits that a save gives what it makes beside the file: at
// most the file's own, and its owner's reading and writing.
bool permissions_within(std::uint32_t mode, std::uint32_t file_mode) {
    constexpr std::uint32_t kOwnerReadWrite = 0600;
    return (mode & ~(file_mode | kOwnerReadWrite) & 07777) == 0;
}

} // namespace

Leftovers::Leftovers(FileCalls& calls, const SaveNames& names, const FileHandle& file,
                     std::uint64_t max_bytes)
    : calls_(calls), names_(names), file_(file), status_(calls.status(file)),
      max_bytes_(max_bytes) {
    // Without a birth time, a file given a freed number would match a backup
    // of the file that had it.
    if (status_.born != 0) {
        backups_ = trusted(names.backups_in_folder(), true);
        others_ = trusted(names.copies_in_folder(), false);
    }
    const auto saves = trusted(names.in_folder(names.save_prefix()), false);
    others_.insert(others_.end(), saves.begin(), saves.end());
}

std::vector<Leftovers::Found> Leftovers::trusted(const std::vector<std::filesystem::path>& names,
                                                 bool marked) const {
    constexpr std::uint32_t kSetIds = 06000;
    const std::string mark = names_.backup_mark();
    std::vector<Found> found;
    for (const auto& name : names) {
        const FileHandle made = calls_.open_itself(name);
        if (!made) {
            continue;
        }
        const FileStatus status = calls_.status(made);
        if (status.kind != FileStatus::Kind::Regular || status.links != 1 ||
            status.size > max_bytes_ || !permissions_within(status.mode, status_.mode) ||
            !calls_.owned_by_writer_of(made, file_, (status_.mode & kSetIds) != 0)) {
            continue;
        }
        std::string begins(mark.size(), '\0');
        if (marked && (calls_.read_at(made, 0, begins.data(), begins.size()) !=
                           static_cast<std::int64_t>(begins.size()) ||
                       begins != mark)) {
            continue;
        }
        found.push_back({name, status});
    }
    return found;
}

FileHandle Leftovers::open(const Found& found) const {
    FileHandle file = calls_.open_itself(found.name);
    return file && calls_.status(file).same_file(found.status) ? std::move(file) : FileHandle();
}

std::optional<std::filesystem::path> Leftovers::backup() const {
    if (backups_.empty()) {
        return std::nullopt;
    }
    return backups_.front().name;
}

FileHandle Leftovers::open_backup() const {
    return backups_.empty() ? FileHandle() : open(backups_.front());
}

bool Leftovers::put_back(const FileHandle& file) {
    if (!backups_.empty()) {
        const FileHandle backup = open_backup();
        if (!backup || !copy_contents(calls_, backup, file, mark_size()) || !calls_.sync(file)) {
            return false;
        }
    }
    bool removed = true;
    for (const auto& backup : backups_) {
        removed = calls_.remove(backup.name) && removed;
    }
    // A copy cut short and new bytes that never took the file's place change
    // nothing that is read: where one cannot be removed, it stays unused.
    for (const auto& other : others_) {
        calls_.remove(other.name);
    }
    return removed;
}

void Leftovers::remove_unplaced() {
    for (const auto& other : others_) {
        calls_.remove(other.name);
    }
}

} // namespace vq
