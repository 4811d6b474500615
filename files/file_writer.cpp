// SPDX-License-Identifier: MIT
#include "files/file_writer.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace vq {

namespace {

// As many symlinks as Linux follows in one name before it calls it a loop.
constexpr int kMaxLinks = 40;

// Longest file name that most file systems take.
constexpr std::size_t kMaxNameBytes = 255;

} // namespace

struct FileWriter::Target {
    std::filesystem::path name; // where the symlinks end
    std::filesystem::path folder;
    FileStatus status;

    // ".NAME.vq-WHAT-", to which six random characters are added; NAME is cut
    // where the whole would be too long a name.
    std::filesystem::path hidden_prefix(const std::string& what) const {
        const auto tail = std::filesystem::path(".vq-" + what + "-").native();
        const auto file = name.filename().native();
        const std::size_t room = kMaxNameBytes - 1 - tail.size() - 6;
        std::filesystem::path prefix(".");
        prefix += file.substr(0, std::min(file.size(), room));
        prefix += tail;
        return prefix;
    }

    // The prefix of the copies of the old bytes ("backup" when whole, "copy"
    // while written): the file's number tells them from those of another file
    // put at the same name since.
    std::filesystem::path copy_prefix(const char* what) const {
        return hidden_prefix(std::string(what) + "-" + std::to_string(status.inode));
    }

    // The names in the folder that a prefix and six characters make.
    std::vector<std::filesystem::path> made(const std::filesystem::path& prefix) const {
        std::vector<std::filesystem::path> names;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const auto file = it->path().filename().native();
            if (file.size() == prefix.native().size() + 6 && file.starts_with(prefix.native())) {
                names.push_back(it->path());
            }
        }
        return names;
    }
};

FileWriter::FileWriter(FileCalls& calls) : calls_(calls) {}

std::optional<WriteFailure> FileWriter::find(const std::filesystem::path& path, Target& target) {
    if (path.empty()) {
        return WriteFailure::Failed;
    }
    target.name = path;
    for (int links = 0;; ++links) {
        target.status = calls_.status(target.name);
        if (target.status.kind != FileStatus::Kind::Symlink) {
            break;
        }
        if (links == kMaxLinks) {
            return WriteFailure::NotARegularFile;
        }
        // A link that another user planted where anyone may plant one could send
        // the save onto a file this process may write and its planter may not.
        if (!calls_.may_follow(target.name)) {
            return WriteFailure::NoPermission;
        }
        const auto link = calls_.read_link(target.name);
        if (!link) {
            return failure();
        }
        target.name = link->is_absolute() ? *link : target.name.parent_path() / *link;
    }
    target.folder = target.name.parent_path();
    if (target.folder.empty()) {
        target.folder = ".";
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileWriter::write(const std::filesystem::path& path,
                                              std::string_view bytes) {
    Target target;
    if (const auto failure = find(path, target)) {
        return failure;
    }
    switch (target.status.kind) {
    case FileStatus::Kind::Missing:
        if (!target.name.has_filename()) {
            return WriteFailure::Failed;
        }
        return create(target, bytes);
    case FileStatus::Kind::Regular:
        return replace(path, target, bytes);
    case FileStatus::Kind::Other:
        return WriteFailure::NotARegularFile;
    case FileStatus::Kind::Symlink:
    case FileStatus::Kind::Unknown:
        break;
    }
    return WriteFailure::Failed;
}

std::filesystem::path FileWriter::settle(const std::filesystem::path& path) {
    Target target;
    if (find(path, target) || target.status.kind != FileStatus::Kind::Regular) {
        return {};
    }
    const auto backups = target.made(target.copy_prefix("backup"));
    if (backups.empty() && target.made(target.copy_prefix("copy")).empty()) {
        return {};
    }
    // A save that holds the lock is still running: its backup is no leftover.
    const int file = calls_.open_for_update(target.name);
    const bool settled = file >= 0 && calls_.lock(file) &&
                         calls_.status(file).same_file(target.status) && put_back(target, file);
    calls_.close(file);
    return settled || backups.empty() ? std::filesystem::path() : backups.front();
}

std::optional<WriteFailure> FileWriter::create(const Target& target, std::string_view bytes) {
    // The usual mode of a new file: the process's umask takes from it.
    CreatedFile file = new_file(target, 0666);
    if (file.handle < 0) {
        return failure();
    }
    if (!write_and_sync(file.handle, bytes)) {
        return discard(file, failure());
    }
    // Neither way takes the place of a file that appeared at the name meanwhile.
    const bool placed = file.name.empty() ? calls_.link_unnamed(file.handle, target.name)
                                          : calls_.rename(file.name, target.name, false);
    if (!placed) {
        return discard(file, failure());
    }
    calls_.close(file.handle);
    if (!calls_.sync_folder(target.folder)) {
        return failure();
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileWriter::replace(const std::filesystem::path& path, Target& target,
                                                std::string_view bytes) {
    // A file that this process may not write is not replaced either.
    if (!calls_.may_write(target.name)) {
        return failure();
    }
    // The old file, locked for the whole save. A file that another save holds,
    // or that another save put at the name since it was looked at, is in use.
    const int file = calls_.open_for_update(target.name);
    if (file < 0) {
        return failure();
    }
    const bool held = calls_.lock(file);
    const FileStatus now = calls_.status(file);
    std::optional<WriteFailure> result = WriteFailure::InUse;
    if (!reached_by(path, now)) {
        // The name as the system itself opens it leads elsewhere: a link was
        // changed since it was read, or the system follows links otherwise.
        result = WriteFailure::NotARegularFile;
    } else if (held && now.same_file(target.status)) {
        target.status = now;
        if (!put_back(target, file)) {
            // A backup that stayed would take the new bytes back at the next read.
            result = WriteFailure::Failed;
        } else if (target.status.links > 1) {
            // A new file would leave the other names with the old bytes.
            result = write_in_place(target, file, bytes);
        } else {
            result = replace_by_rename(target, bytes);
            if (result == WriteFailure::NotARegularFile) {
                result = write_in_place(target, file, bytes);
            }
        }
    }
    calls_.close(file);
    return result;
}

// NotARegularFile here means that the new file could not be made the old one's
// twin, and the caller writes in place instead.
std::optional<WriteFailure> FileWriter::replace_by_rename(const Target& target,
                                                          std::string_view bytes) {
    // Only this process reads the new bytes until the file is the old one's twin.
    CreatedFile file = new_file(target, 0600);
    if (file.handle < 0) {
        return failure();
    }
    if (!calls_.replace_contents(file.handle, bytes.data(), bytes.size())) {
        return discard(file, failure());
    }
    // The owner, attributes and mode after the last byte, since a write by any
    // but root clears the set-user and set-group bits.
    if (!calls_.copy_identity(target.name, file.handle)) {
        discard(file);
        return WriteFailure::NotARegularFile;
    }
    if (!calls_.sync(file.handle)) {
        return discard(file, failure());
    }
    if (file.name.empty()) {
        // No rename takes the place of a file from a file without a name.
        file.name = calls_.name_unnamed(file.handle, target.folder, target.hidden_prefix("save"));
        if (file.name.empty()) {
            return discard(file, failure());
        }
    }
    calls_.close(file.handle);
    file.handle = -1;
    // The name may have been given to something else since it was looked at.
    if (!calls_.status(target.name).same_file(target.status)) {
        discard(file);
        return WriteFailure::InUse;
    }
    if (!calls_.rename(file.name, target.name, true)) {
        // A replacement can fail after it took the old file away (Windows'
        // ReplaceFileW can): the new bytes then take the free name, or stay where
        // they are rather than go with the old ones.
        if (calls_.status(target.name).kind != FileStatus::Kind::Missing) {
            return discard(file, failure());
        }
        if (!calls_.rename(file.name, target.name, false)) {
            return failure();
        }
    }
    if (!calls_.sync_folder(target.folder)) {
        return failure();
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileWriter::write_in_place(const Target& target, int file,
                                                       std::string_view bytes) {
    WriteFailure why = WriteFailure::Failed;
    const CreatedFile backup = keep_backup(target, file, why);
    if (backup.handle < 0) {
        return why;
    }
    // The backup must go for the save to count: left, the next read would put
    // the old bytes back.
    if (write_and_sync(file, bytes) && calls_.remove(backup.name)) {
        calls_.close(backup.handle);
        // The new bytes are on the disk in the file itself; a backup that a crash
        // brought back would be put back whole, so the sync is no condition of
        // success.
        calls_.sync_folder(target.folder);
        return std::nullopt;
    }
    why = failure();
    // The old bytes go back. Where even that fails, the backup stays, for the
    // next read or save of the file to put back.
    if (calls_.copy_contents(backup.handle, file) && calls_.sync(file)) {
        discard(backup);
    } else {
        calls_.close(backup.handle);
    }
    return why;
}

bool FileWriter::reached_by(const std::filesystem::path& path, const FileStatus& held) {
    const int file = calls_.open_for_reading(path);
    const bool same = file >= 0 && calls_.status(file).same_file(held);
    calls_.close(file);
    return same;
}

CreatedFile FileWriter::keep_backup(const Target& target, int file, WriteFailure& why) {
    const std::filesystem::path prefix = target.copy_prefix("backup");
    // The copy takes the backup's name only once it is whole, so that a backup
    // found after a crash always holds the old bytes whole.
    CreatedFile copy{calls_.create_unnamed(target.folder, 0600), {}};
    const bool unnamed = copy.handle >= 0;
    if (!unnamed) {
        copy = calls_.create_named(target.folder, target.copy_prefix("copy"), 0600);
        if (copy.handle < 0) {
            why = failure();
            return {};
        }
    }
    bool kept = calls_.copy_contents(file, copy.handle) && calls_.sync(copy.handle);
    if (kept && unnamed) {
        copy.name = calls_.name_unnamed(copy.handle, target.folder, prefix);
        kept = !copy.name.empty();
    } else if (kept) {
        const auto letters =
            copy.name.filename().native().substr(target.copy_prefix("copy").native().size());
        std::filesystem::path name = target.folder / prefix;
        name += letters;
        kept = calls_.rename(copy.name, name, false);
        if (kept) {
            copy.name = name;
        }
    }
    if (!kept || !calls_.sync_folder(target.folder)) {
        why = discard(copy, failure());
        return {};
    }
    return copy;
}

bool FileWriter::put_back(const Target& target, int file) {
    const auto backups = target.made(target.copy_prefix("backup"));
    // A copy never named a backup was cut short before the file was written.
    auto leftovers = target.made(target.copy_prefix("copy"));
    if (backups.empty() && leftovers.empty()) {
        return true;
    }
    if (!backups.empty()) {
        const int backup = calls_.open_for_reading(backups.front());
        const bool restored =
            backup >= 0 && calls_.copy_contents(backup, file) && calls_.sync(file);
        calls_.close(backup);
        if (!restored) {
            return false;
        }
    }
    leftovers.insert(leftovers.end(), backups.begin(), backups.end());
    bool removed = true;
    for (const auto& name : leftovers) {
        removed = calls_.remove(name) && removed;
    }
    return removed && calls_.sync_folder(target.folder);
}

CreatedFile FileWriter::new_file(const Target& target, std::uint32_t mode) {
    const int unnamed = calls_.create_unnamed(target.folder, mode);
    if (unnamed >= 0) {
        return {unnamed, {}};
    }
    return calls_.create_named(target.folder, target.hidden_prefix("save"), mode);
}

bool FileWriter::write_and_sync(int handle, std::string_view bytes) {
    return calls_.replace_contents(handle, bytes.data(), bytes.size()) && calls_.sync(handle);
}

void FileWriter::discard(const CreatedFile& file) {
    calls_.close(file.handle);
    if (!file.name.empty()) {
        calls_.remove(file.name);
    }
}

WriteFailure FileWriter::discard(const CreatedFile& file, WriteFailure why) {
    discard(file);
    return why;
}

WriteFailure FileWriter::failure() {
    switch (calls_.last_error()) {
    case FileError::NoSpace:
        return WriteFailure::NoSpace;
    case FileError::NoPermission:
        return WriteFailure::NoPermission;
    case FileError::ReadOnly:
        return WriteFailure::ReadOnly;
    case FileError::NameTooLong:
        return WriteFailure::NameTooLong;
    case FileError::TooLarge:
        return WriteFailure::TooLarge;
    case FileError::Other:
        break;
    }
    return WriteFailure::Failed;
}

} // namespace vq
