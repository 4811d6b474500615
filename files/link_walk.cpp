// SPDX-License-Identifier: MIT
#include "files/link_walk.h"

#include <deque>

namespace vq {

namespace {

namespace fs = std::filesystem;

// As many symlinks as Linux follows in one name before it calls it a loop.
constexpr int kMaxLinks = 40;

std::deque<fs::path> parts_of(const fs::path& path) {
    std::deque<fs::path> parts;
    for (const fs::path& part : path.relative_path()) {
        parts.push_back(part);
    }
    return parts;
}

// `folder` then `..`: the folder holds no link, so its parent is the one the
// system reaches too.
fs::path up(const fs::path& folder) {
    if (folder.empty() || folder.filename() == "..") {
        return folder / "..";
    }
    return folder.has_relative_path() ? folder.parent_path() : folder;
}

} // namespace

WriteFailure write_failure(FileError error) {
    switch (error) {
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
    case FileError::Busy:
        return WriteFailure::Busy;
    case FileError::WrongKind:
        return WriteFailure::NotARegularFile;
    case FileError::Locked:
        return WriteFailure::InUse;
    case FileError::Exists:
    case FileError::Other:
        break;
    }
    return WriteFailure::Failed;
}

std::variant<WalkedName, WriteFailure> walk_links(FileCalls& calls, const fs::path& path) {
    if (path.empty()) {
        return WriteFailure::Failed;
    }
    // "name/" names a folder, never a file to write.
    if (!path.has_filename() && path.has_relative_path()) {
        return WriteFailure::NotARegularFile;
    }
    fs::path done = path.root_path();
    std::deque<fs::path> rest = parts_of(path);
    int links = 0;
    while (!rest.empty()) {
        const fs::path part = rest.front();
        rest.pop_front();
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            done = up(done);
            continue;
        }
        const fs::path next = done.empty() ? part : done / part;
        const FileStatus status = calls.status(next);
        if (status.kind == FileStatus::Kind::Unknown) {
            // A folder that answers no questions (a network share's root)
            // may still hold the file: the next look says.
            if (!rest.empty()) {
                done = next;
                continue;
            }
            return write_failure(calls.last_error());
        }
        if (status.kind == FileStatus::Kind::Symlink) {
            if (++links > kMaxLinks) {
                return WriteFailure::NotARegularFile;
            }
            if (!calls.may_follow(next)) {
                return WriteFailure::NoPermission;
            }
            const auto link = calls.read_link(next);
            if (!link) {
                return write_failure(calls.last_error());
            }
            if (link->has_root_path()) {
                done = link->root_path();
            }
            std::deque<fs::path> spliced = parts_of(*link);
            spliced.insert(spliced.end(), rest.begin(), rest.end());
            rest = std::move(spliced);
            continue;
        }
        if (rest.empty()) {
            WalkedName walked{next, done.empty() ? fs::path(".") : done, status};
            return walked;
        }
        if (status.kind == FileStatus::Kind::Missing) {
            return WriteFailure::Failed;
        }
        if (status.kind == FileStatus::Kind::Regular) {
            return WriteFailure::NotARegularFile;
        }
        done = next;
    }
    // Nothing but the root, "." or "..": a folder.
    return WriteFailure::NotARegularFile;
}

} // namespace vq
