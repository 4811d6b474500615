// SPDX-License-Identifier: MIT
#include "files/save_lock.h"

#include <thread>

namespace vq {

namespace {

constexpr std::chrono::milliseconds kPoll{5};

} // namespace

bool wait_for_shared_lock(FileCalls& calls, const FileHandle& file,
                          std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!calls.lock(file, Lock::Shared)) {
        // Where the file system keeps no locks, the file is read as any other
        // program reads it.
        if (calls.last_error() != FileError::Locked) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

bool take_exclusive_lock(FileCalls& calls, const FileHandle& file, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!calls.lock(file, Lock::Exclusive)) {
        // Where the file system keeps no locks, saves go on as other
        // programs' do.
        if (calls.last_error() != FileError::Locked) {
            return true;
        }
        // A lock that can be shared is held by readers alone.
        if (!calls.lock(file, Lock::Shared)) {
            return false;
        }
        calls.unlock(file);
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

} // namespace vq
