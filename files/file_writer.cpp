// SPDX-License-Identifier: MIT
#include "files/file_writer.h"

#include <algorithm>
#include <string>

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
    std::filesystem::path hidden_prefix(const char* what) const {
        const auto tail = std::filesystem::path(std::string(".vq-") + what + "-").native();
        const auto file = name.filename().native();
        const std::size_t room = kMaxNameBytes - 1 - tail.size() - 6;
        std::filesystem::path prefix(".");
        prefix += file.substr(0, std::min(file.size(), room));
        prefix += tail;
        return prefix;
    }
};

FileWriter::FileWriter(FileCalls& calls) : calls_(calls) {}

std::optional<WriteFailure> FileWriter::write(const std::filesystem::path& path,
                                              std::string_view bytes) {
    if (path.empty()) {
        return WriteFailure::Failed;
    }
    Target target;
    target.name = path;
    for (int links = 0;; ++links) {
        target.status = calls_.status(target.name);
        if (target.status.kind != FileStatus::Kind::Symlink) {
            break;
        }
        if (links == kMaxLinks) {
            return WriteFailure::NotARegularFile;
        }
        const auto link = calls_.read_link(target.name);
        if (!link) {
            return WriteFailure::Failed;
        }
        target.name = link->is_absolute() ? *link : target.name.parent_path() / *link;
    }
    target.folder = target.name.parent_path();
    if (target.folder.empty()) {
        target.folder = ".";
    }
    switch (target.status.kind) {
    case FileStatus::Kind::Missing:
        if (!target.name.has_filename()) {
            return WriteFailure::Failed;
        }
        return create(target, bytes);
    case FileStatus::Kind::Regular:
        return replace(target, bytes);
    case FileStatus::Kind::Other:
        return WriteFailure::NotARegularFile;
    case FileStatus::Kind::Symlink:
    case FileStatus::Kind::Unknown:
        break;
    }
    return WriteFailure::Failed;
}

std::optional<WriteFailure> FileWriter::create(const Target& target, std::string_view bytes) {
    // The usual mode of a new file: the process's umask takes from it.
    CreatedFile file = new_file(target, 0666);
    if (file.handle < 0) {
        return WriteFailure::Failed;
    }
    if (!write_and_sync(file.handle, bytes)) {
        discard(file);
        return WriteFailure::Failed;
    }
    // Neither way takes the place of a file that appeared at the name meanwhile.
    const bool placed = file.name.empty() ? calls_.link_unnamed(file.handle, target.name)
                                          : calls_.rename(file.name, target.name, false);
    if (!placed) {
        discard(file);
        return WriteFailure::Failed;
    }
    calls_.close(file.handle);
    if (!calls_.sync_folder(target.folder)) {
        return WriteFailure::Failed;
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileWriter::replace(const Target& target, std::string_view bytes) {
    // A file that this process may not write is not replaced either.
    if (!calls_.may_write(target.name)) {
        return WriteFailure::Failed;
    }
    // A new file would leave the other names with the old bytes.
    if (target.status.links > 1) {
        return write_in_place(target, bytes);
    }
    // Only this process reads the new bytes until the file is the old one's twin.
    CreatedFile file = new_file(target, 0600);
    if (file.handle < 0) {
        return WriteFailure::Failed;
    }
    if (!calls_.copy_identity(target.name, file.handle)) {
        discard(file);
        return write_in_place(target, bytes);
    }
    if (!write_and_sync(file.handle, bytes)) {
        discard(file);
        return WriteFailure::Failed;
    }
    if (file.name.empty()) {
        // No rename takes the place of a file from a file without a name.
        file.name = calls_.name_unnamed(file.handle, target.folder, target.hidden_prefix("save"));
        if (file.name.empty()) {
            discard(file);
            return WriteFailure::Failed;
        }
    }
    calls_.close(file.handle);
    file.handle = -1;
    // The name may have been given to something else since it was looked at.
    if (!calls_.status(target.name).same_file(target.status)) {
        discard(file);
        return WriteFailure::Failed;
    }
    if (!calls_.rename(file.name, target.name, true)) {
        // A replacement can fail after it took the old file away (Windows'
        // ReplaceFileW can): the new bytes then take the free name, or stay where
        // they are rather than go with the old ones.
        if (calls_.status(target.name).kind != FileStatus::Kind::Missing) {
            discard(file);
            return WriteFailure::Failed;
        }
        if (!calls_.rename(file.name, target.name, false)) {
            return WriteFailure::Failed;
        }
    }
    if (!calls_.sync_folder(target.folder)) {
        return WriteFailure::Failed;
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileWriter::write_in_place(const Target& target,
                                                       std::string_view bytes) {
    const int file = calls_.open_for_update(target.name);
    if (file < 0) {
        return WriteFailure::Failed;
    }
    if (!calls_.status(file).same_file(target.status)) {
        calls_.close(file);
        return WriteFailure::Failed;
    }
    // The old bytes, on the disk under a name of their own, before the first
    // new byte goes over them. The copy is named only once it is whole, where the
    // system allows.
    const std::filesystem::path prefix = target.hidden_prefix("backup");
    CreatedFile backup{calls_.create_unnamed(target.folder, 0600), {}};
    if (backup.handle < 0) {
        backup = calls_.create_named(target.folder, prefix, 0600);
    }
    if (backup.handle < 0) {
        calls_.close(file);
        return WriteFailure::Failed;
    }
    bool copied = calls_.copy_contents(file, backup.handle) && calls_.sync(backup.handle);
    if (copied && backup.name.empty()) {
        backup.name = calls_.name_unnamed(backup.handle, target.folder, prefix);
        copied = !backup.name.empty();
    }
    if (!copied || !calls_.sync_folder(target.folder)) {
        calls_.close(file);
        discard(backup);
        return WriteFailure::Failed;
    }
    if (!write_and_sync(file, bytes)) {
        // The old bytes go back. Where even that fails, the copy stays: it is then
        // the one place where they are whole.
        const bool restored = calls_.copy_contents(backup.handle, file) && calls_.sync(file);
        calls_.close(file);
        if (restored) {
            discard(backup);
        } else {
            calls_.close(backup.handle);
        }
        return WriteFailure::Failed;
    }
    calls_.close(file);
    discard(backup);
    // The new bytes are on the disk in the file itself; a copy that a crash
    // brought back would only be a hidden file too many, so the sync is no
    // condition of success.
    calls_.sync_folder(target.folder);
    return std::nullopt;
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

} // namespace vq
