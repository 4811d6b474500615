// SPDX-License-Identifier: MIT
#include "files/file_reader.h"

#include "files/leftovers.h"
#include "files/link_walk.h"
#include "files/save_lock.h"
#include "files/save_names.h"

namespace vq {

namespace {

// A save may put a new file at the name between the open and the lock: the
// name is opened again, as many times as this.
constexpr int kOpenTries = 4;

} // namespace

FileReader::FileReader(FileCalls& calls, std::chrono::milliseconds wait)
    : calls_(calls), wait_(wait.count() < 0 ? kSaveLockWait : wait) {}

std::variant<ReadableFile, ReadFailure> FileReader::open(const std::filesystem::path& path,
                                                         std::uint64_t max_bytes) {
    const auto walked = walk_links(calls_, path);
    const auto* found = std::get_if<WalkedName>(&walked);
    if (found == nullptr || found->status.kind != FileStatus::Kind::Regular) {
        return ReadFailure::Unreadable;
    }
    bool settling_tried = false;
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        ReadableFile readable;
        readable.file = calls_.open_itself(found->name);
        if (!readable.file) {
            return ReadFailure::Unreadable;
        }
        if (!wait_for_shared_lock(calls_, readable.file, wait_)) {
            return ReadFailure::InUse;
        }
        const FileStatus status = calls_.status(readable.file);
        if (!calls_.status(found->name).same_file(status)) {
            continue; // a save put a new file at the name meanwhile
        }
        // With the lock shared, no save runs: what one left was left by a crash.
        const SaveNames names(found->name, found->folder, status);
        const Leftovers left(calls_, names, readable.file, max_bytes);
        if (left.any() && !settling_tried && calls_.may_write(found->name)) {
            readable.file.close();
            settling_tried = true;
            settle(found->name, found->folder, max_bytes);
            continue;
        }
        if (left.backup()) {
            readable.backup = left.open_backup();
            if (!readable.backup) {
                return ReadFailure::Unreadable;
            }
            readable.offset = left.mark_size();
        }
        readable.size = calls_.status(readable.bytes()).size - readable.offset;
        if (readable.size > max_bytes) {
            return ReadFailure::TooLarge;
        }
        return readable;
    }
    return ReadFailure::InUse;
}

void FileReader::settle(const std::filesystem::path& name, const std::filesystem::path& folder,
                        std::uint64_t max_bytes) {
    const FileHandle file = calls_.open_for_update(name);
    if (!file || !take_exclusive_lock(calls_, file, wait_)) {
        return;
    }
    const FileStatus status = calls_.status(file);
    if (!calls_.status(name).same_file(status)) {
        return;
    }
    const SaveNames names(name, folder, status);
    Leftovers(calls_, names, file, max_bytes).put_back(file);
}

} // namespace vq
