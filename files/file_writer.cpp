// SPDX-License-Identifier: MIT
#include "files/file_writer.h"

#include "files/file_contents.h"
#include "files/leftovers.h"
#include "files/link_walk.h"
#include "files/save_lock.h"

#include <variant>

namespace vq {

namespace {

// Fresh names are tried until one is free; as many tries as mkstemp makes at most.
constexpr int kNameTries = 100;

} // namespace

FileWriter::FileWriter(FileCalls& calls, std::uint64_t max_bytes, std::chrono::milliseconds wait)
    : calls_(calls), max_bytes_(max_bytes), wait_(wait.count() < 0 ? kSaveLockWait : wait) {}

std::optional<WriteFailure> FileWriter::write(const std::filesystem::path& path,
                                              std::string_view bytes) {
    const auto walked = walk_links(calls_, path);
    if (const auto* why = std::get_if<WriteFailure>(&walked)) {
        return *why;
    }
    const WalkedName& found = std::get<WalkedName>(walked);
    const SaveNames names(found.name, found.folder, found.status);
    switch (found.status.kind) {
    case FileStatus::Kind::Missing:
        return create(names, bytes);
    case FileStatus::Kind::Regular:
        return replace(path, names, found.status, bytes);
    case FileStatus::Kind::Other:
        return WriteFailure::NotARegularFile;
    case FileStatus::Kind::Symlink:
    case FileStatus::Kind::Unknown:
        break;
    }
    return WriteFailure::Failed;
}

std::optional<WriteFailure> FileWriter::create(const SaveNames& names, std::string_view bytes) {
    // The usual mode of a new file: the process's umask takes from it.
    CreatedFile file = new_file(names, names.save_prefix(), 0666);
    if (!file.handle) {
        return failure();
    }
    // The placing never takes the place of a file that appeared meanwhile.
    if (!write_and_sync(file.handle, bytes) || !calls_.place(file, names.name())) {
        return discard(file, failure());
    }
    // New bytes that an earlier save of the name never placed are of no use now.
    const SaveNames placed(names.name(), names.folder(), calls_.status(file.handle));
    Leftovers(calls_, placed, file.handle, max_bytes_).remove_unplaced();
    return std::nullopt;
}

std::optional<WriteFailure> FileWriter::replace(const std::filesystem::path& path,
                                                const SaveNames& looked,
                                                const FileStatus& looked_at,
                                                std::string_view bytes) {
    // A file that this process may not write is not replaced either. A file
    // that is no longer there was moved or removed since it was looked at.
    const auto refused = [&] {
        const WriteFailure why = failure();
        return calls_.status(looked.name()).same_file(looked_at) ? why : WriteFailure::Moved;
    };
    if (!calls_.may_write(looked.name())) {
        return refused();
    }
    // The old file, locked for the whole save. A file that another save holds
    // is in use; one put at the name since it was looked at was moved there.
    const FileHandle file = calls_.open_for_update(looked.name());
    if (!file) {
        return refused();
    }
    if (!take_exclusive_lock(calls_, file, wait_)) {
        return WriteFailure::InUse;
    }
    const FileStatus held = calls_.status(file);
    if (!held.same_file(looked_at) || !still_at(path, looked, held)) {
        return WriteFailure::Moved;
    }
    // Named for the file as it is now, whose birth time the first look may
    // not have had.
    const SaveNames names(looked.name(), looked.folder(), held);
    // A backup that stayed would take the new bytes back at the next read.
    if (!Leftovers(calls_, names, file, max_bytes_).put_back(file)) {
        return WriteFailure::BackupStays;
    }
    // Other names of the file would keep the old bytes if a new file took this
    // one; a mount point cannot be renamed over; a new file that cannot be
    // given the old one's owner and group cannot take its place.
    if (held.links > 1 || held.mount_point) {
        return write_in_place(path, names, file, held, bytes);
    }
    // Only this process reads the new bytes until the file is the old one's twin.
    CreatedFile created = new_file(names, names.save_prefix(), 0600);
    if (!created.handle) {
        return failure();
    }
    if (!calls_.may_give_identity(file, created.handle)) {
        discard(created, WriteFailure::Failed);
        return write_in_place(path, names, file, held, bytes);
    }
    return replace_by_rename(path, names, file, held, created, bytes);
}

bool FileWriter::still_at(const std::filesystem::path& path, const SaveNames& names,
                          const FileStatus& held) {
    if (!calls_.status(names.name()).same_file(held)) {
        return false;
    }
    const FileHandle reached = calls_.open_for_reading(path);
    return reached && calls_.status(reached).same_file(held);
}

std::optional<WriteFailure>
FileWriter::replace_by_rename(const std::filesystem::path& path, const SaveNames& names,
                              const FileHandle& file, const FileStatus& held, CreatedFile& created,
                              std::string_view bytes) {
    // The owner, attributes and mode after the last byte, since a write by any
    // but root clears the set-user and set-group bits.
    if (!replace_contents(calls_, created.handle, bytes) ||
        !calls_.copy_identity(file, created.handle) || !calls_.sync(created.handle) ||
        (created.name.empty() && !give_name(names, created, names.save_prefix()))) {
        return discard(created, failure());
    }
    created.handle.close();
    if (!still_at(path, names, held)) {
        return discard(created, WriteFailure::Moved);
    }
    if (!calls_.replace(created.name, names.name())) {
        // A replacement can fail after it took the old file away (Windows'
        // ReplaceFileW can): the new bytes then take the free name, or stay where
        // they are rather than go with the old ones.
        const WriteFailure why = failure();
        if (calls_.status(names.name()).kind != FileStatus::Kind::Missing) {
            return discard(created, why);
        }
        if (!calls_.place(created, names.name())) {
            return failure();
        }
    }
    return std::nullopt;
}

std::optional<WriteFailure>
FileWriter::write_in_place(const std::filesystem::path& path, const SaveNames& names,
                           const FileHandle& file, const FileStatus& held, std::string_view bytes) {
    // A whole copy of the old bytes, which those who may read the file may
    // read, named a backup only once it is whole and on the disk, so that a
    // backup found after a crash holds them whole.
    CreatedFile backup = new_file(names, names.copy_prefix(), 0600);
    if (!backup.handle) {
        return failure();
    }
    const std::string mark = names.backup_mark();
    if (!calls_.write_at(backup.handle, 0, mark.data(), mark.size()) ||
        !copy_contents(calls_, file, backup.handle, 0, mark.size()) ||
        !calls_.share_reading(file, backup.handle) || !calls_.sync(backup.handle) ||
        !give_name(names, backup, names.backup_prefix())) {
        return discard(backup, failure());
    }
    // New bytes written into a file moved away or removed would go to the
    // wrong place, or nowhere.
    if (!still_at(path, names, held)) {
        return discard(backup, WriteFailure::Moved);
    }
    // A write takes the file's capabilities away; root gives them back, and
    // others cannot, as the system means.
    const std::string privileges = calls_.privileges(file);
    std::optional<WriteFailure> why;
    if (!write_and_sync(file, bytes)) {
        why = failure();
    } else if (!still_at(path, names, held)) {
        why = WriteFailure::Moved; // while it was written
    } else {
        if (!privileges.empty()) {
            calls_.give_privileges(file, privileges);
        }
        // Closed first: Windows keeps the name of an open file that is removed.
        backup.handle.close();
        if (calls_.remove(backup.name)) {
            return std::nullopt;
        }
        // Left, the backup would put the old bytes back at the next read.
        const WriteFailure stays = failure();
        why = stays == WriteFailure::Failed ? WriteFailure::BackupStays : stays;
        backup.handle = calls_.open_itself(backup.name);
    }
    // The old bytes go back. Where even that fails, the backup stays, for the
    // next read or save of the file to put back.
    if (copy_contents(calls_, backup.handle, file, mark.size()) && calls_.sync(file)) {
        discard(backup, *why);
    }
    return why;
}

CreatedFile FileWriter::new_file(const SaveNames& names, const std::filesystem::path& prefix,
                                 std::uint32_t mode) {
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        CreatedFile file = calls_.create(names.fresh(prefix), mode);
        if (file.handle || calls_.last_error() != FileError::Exists) {
            return file;
        }
    }
    return {};
}

bool FileWriter::give_name(const SaveNames& names, CreatedFile& file,
                           const std::filesystem::path& prefix) {
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        if (calls_.place(file, names.fresh(prefix))) {
            return true;
        }
        if (calls_.last_error() != FileError::Exists) {
            break;
        }
    }
    return false;
}

bool FileWriter::write_and_sync(const FileHandle& file, std::string_view bytes) {
    return replace_contents(calls_, file, bytes) && calls_.sync(file);
}

WriteFailure FileWriter::discard(CreatedFile& file, WriteFailure why) {
    // Closed first: Windows keeps the name of an open file that is removed.
    file.handle.close();
    if (!file.name.empty()) {
        calls_.remove(file.name);
    }
    return why;
}

WriteFailure FileWriter::failure() {
    return write_failure(calls_.last_error());
}

} // namespace vq
