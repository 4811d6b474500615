// SPDX-License-Identifier: MIT
#include "files/file_writer.h"

#include <algorithm>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace vq {

namespace {

// As many symlinks as Linux follows in one name before it calls it a loop.
constexpr int kMaxLinks = 40;

// Longest file name that most file systems take.
constexpr std::size_t kMaxNameBytes = 255;

// Fresh names are tried until one is free; as many tries as mkstemp makes at most.
constexpr int kNameTries = 100;

std::string random_letters() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string letters(6, ' ');
    for (char& c : letters) {
        c = kLetters[pick(device)];
    }
    return letters;
}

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

    // A fresh name for a file made on the way.
    std::filesystem::path fresh(const std::filesystem::path& prefix) const {
        std::filesystem::path name = folder / prefix;
        name += random_letters();
        return name;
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
    const FileHandle file = calls_.open_for_update(target.name);
    const bool settled = file && calls_.lock(file) &&
                         calls_.status(file).same_file(target.status) && put_back(target, file);
    return settled || backups.empty() ? std::filesystem::path() : backups.front();
}

std::optional<WriteFailure> FileWriter::create(const Target& target, std::string_view bytes) {
    // The usual mode of a new file: the process's umask takes from it.
    CreatedFile file = new_file(target, target.hidden_prefix("save"), 0666);
    if (!file.handle) {
        return failure();
    }
    // The placing never takes the place of a file that appeared meanwhile.
    if (!write_and_sync(file.handle, bytes) || !calls_.place(file, target.name)) {
        return discard(file, failure());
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
    const FileHandle file = calls_.open_for_update(target.name);
    if (!file) {
        return failure();
    }
    const bool held = calls_.lock(file);
    const FileStatus now = calls_.status(file);
    if (!reached_by(path, now)) {
        // The name as the system itself opens it leads elsewhere: a link was
        // changed since it was read, or the system follows links otherwise.
        return WriteFailure::NotARegularFile;
    }
    if (!held || !now.same_file(target.status)) {
        return WriteFailure::InUse;
    }
    target.status = now;
    if (!put_back(target, file)) {
        // A backup that stayed would take the new bytes back at the next read.
        return WriteFailure::Failed;
    }
    // Other names of the file would keep the old bytes if a new file took this one.
    std::optional<WriteFailure> result =
        target.status.links > 1 ? WriteFailure::NotARegularFile : replace_by_rename(target, bytes);
    if (result == WriteFailure::NotARegularFile) {
        result = write_in_place(target, file, bytes);
    }
    return result;
}

// NotARegularFile here means that the new file could not be made the old one's
// twin, and the caller writes in place instead.
std::optional<WriteFailure> FileWriter::replace_by_rename(const Target& target,
                                                          std::string_view bytes) {
    // Only this process reads the new bytes until the file is the old one's twin.
    CreatedFile file = new_file(target, target.hidden_prefix("save"), 0600);
    if (!file.handle) {
        return failure();
    }
    if (!calls_.replace_contents(file.handle, bytes.data(), bytes.size())) {
        return discard(file, failure());
    }
    // The owner, attributes and mode after the last byte, since a write by any
    // but root clears the set-user and set-group bits.
    if (!calls_.copy_identity(target.name, file.handle)) {
        return discard(file, WriteFailure::NotARegularFile);
    }
    // A file takes the old one's place only by a name.
    if (!calls_.sync(file.handle) ||
        (file.name.empty() && !name(target, file, target.hidden_prefix("save")))) {
        return discard(file, failure());
    }
    file.handle.close();
    // The name may have been given to something else since it was looked at.
    if (!calls_.status(target.name).same_file(target.status)) {
        return discard(file, WriteFailure::InUse);
    }
    if (!calls_.replace(file.name, target.name)) {
        // A replacement can fail after it took the old file away (Windows'
        // ReplaceFileW can): the new bytes then take the free name, or stay where
        // they are rather than go with the old ones.
        if (calls_.status(target.name).kind != FileStatus::Kind::Missing) {
            return discard(file, failure());
        }
        if (!calls_.place(file, target.name)) {
            return failure();
        }
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileWriter::write_in_place(const Target& target, const FileHandle& file,
                                                       std::string_view bytes) {
    // A whole copy of the old bytes, named a backup only once it is whole and on
    // the disk, so that a backup found after a crash holds them whole.
    CreatedFile backup = new_file(target, target.copy_prefix("copy"), 0600);
    if (!backup.handle) {
        return failure();
    }
    if (!calls_.copy_contents(file, backup.handle) || !calls_.sync(backup.handle) ||
        !name(target, backup, target.copy_prefix("backup"))) {
        return discard(backup, failure());
    }
    // The backup must go for the save to count: left, the next read would put
    // the old bytes back.
    if (write_and_sync(file, bytes) && calls_.remove(backup.name)) {
        return std::nullopt;
    }
    const WriteFailure why = failure();
    // The old bytes go back. Where even that fails, the backup stays, for the
    // next read or save of the file to put back.
    if (calls_.copy_contents(backup.handle, file) && calls_.sync(file)) {
        discard(backup, why);
    }
    return why;
}

bool FileWriter::reached_by(const std::filesystem::path& path, const FileStatus& held) {
    const FileHandle file = calls_.open_for_reading(path);
    return file && calls_.status(file).same_file(held);
}

bool FileWriter::put_back(const Target& target, const FileHandle& file) {
    const auto backups = target.made(target.copy_prefix("backup"));
    // A copy never named a backup was cut short before the file was written.
    auto leftovers = target.made(target.copy_prefix("copy"));
    if (!backups.empty()) {
        const FileHandle backup = calls_.open_for_reading(backups.front());
        if (!backup || !calls_.copy_contents(backup, file) || !calls_.sync(file)) {
            return false;
        }
    }
    leftovers.insert(leftovers.end(), backups.begin(), backups.end());
    bool removed = true;
    for (const auto& leftover : leftovers) {
        removed = calls_.remove(leftover) && removed;
    }
    return removed;
}

CreatedFile FileWriter::new_file(const Target& target, const std::filesystem::path& prefix,
                                 std::uint32_t mode) {
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        CreatedFile file = calls_.create(target.fresh(prefix), mode);
        if (file.handle || calls_.last_error() != FileError::Exists) {
            return file;
        }
    }
    return {};
}

bool FileWriter::name(const Target& target, CreatedFile& file,
                      const std::filesystem::path& prefix) {
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        if (calls_.place(file, target.fresh(prefix))) {
            return true;
        }
        if (calls_.last_error() != FileError::Exists) {
            break;
        }
    }
    return false;
}

bool FileWriter::write_and_sync(const FileHandle& file, std::string_view bytes) {
    return calls_.replace_contents(file, bytes.data(), bytes.size()) && calls_.sync(file);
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
    case FileError::Exists:
    case FileError::Other:
        break;
    }
    return WriteFailure::Failed;
}

} // namespace vq
