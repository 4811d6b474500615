// SPDX-License-Identifier: MIT
#pragma once

#include "platform/file_calls.h"

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace vq::test {

// The system's file calls, each one written down as it is made. One of them can
// be made to fail, or to end the process as a crash would: before it runs, or
// for a write, halfway through it.
class WatchedFileCalls final : public FileCalls {
public:
    struct Call {
        std::string name;
        std::filesystem::path path; // the name or folder it works on, if any
    };
    std::vector<Call> calls;
    int fail_at = -1;      // the number of the call that fails
    int fail_also_at = -1; // and of a second one
    // A replacing rename that fails takes the old file away first.
    bool failed_replace_removes_target = false;
    int crash_at = -1; // the number of the call that the process dies in
    int pause_at = -1; // the number of the call before which `pause` runs
    std::function<void()> pause;
    bool unnamed_files = true; // false: as a system that makes none

    FileStatus status(const std::filesystem::path& name) override {
        return step("status", name) ? FileStatus{} : real_.status(name);
    }
    std::optional<std::filesystem::path> read_link(const std::filesystem::path& name) override {
        return step("read_link", name) ? std::nullopt : real_.read_link(name);
    }
    bool may_follow(const std::filesystem::path& link) override {
        return !step("may_follow", link) && real_.may_follow(link);
    }
    bool may_write(const std::filesystem::path& name) override {
        return !step("may_write", name) && real_.may_write(name);
    }
    FileStatus status(int handle) override {
        return step("status of handle") ? FileStatus{} : real_.status(handle);
    }
    int open_for_reading(const std::filesystem::path& name) override {
        return step("open_for_reading", name) ? -1 : real_.open_for_reading(name);
    }
    int open_for_update(const std::filesystem::path& name) override {
        return step("open_for_update", name) ? -1 : real_.open_for_update(name);
    }
    int create_unnamed(const std::filesystem::path& folder, std::uint32_t mode) override {
        return step("create_unnamed", folder) || !unnamed_files
                   ? -1
                   : real_.create_unnamed(folder, mode);
    }
    CreatedFile create_named(const std::filesystem::path& folder,
                             const std::filesystem::path& prefix, std::uint32_t mode) override {
        return step("create_named", folder / prefix) ? CreatedFile{}
                                                     : real_.create_named(folder, prefix, mode);
    }
    std::filesystem::path name_unnamed(int handle, const std::filesystem::path& folder,
                                       const std::filesystem::path& prefix) override {
        return step("name_unnamed", folder / prefix) ? std::filesystem::path()
                                                     : real_.name_unnamed(handle, folder, prefix);
    }
    bool link_unnamed(int handle, const std::filesystem::path& name) override {
        return !step("link_unnamed", name) && real_.link_unnamed(handle, name);
    }
    bool copy_identity(const std::filesystem::path& from, int handle) override {
        return !step("copy_identity", from) && real_.copy_identity(from, handle);
    }
    std::int64_t read_at(int handle, std::uint64_t offset, char* bytes, std::size_t size) override {
        return step("read_at") ? -1 : real_.read_at(handle, offset, bytes, size);
    }
    bool replace_contents(int handle, const char* bytes, std::size_t size) override {
        if (calls.size() == static_cast<std::size_t>(crash_at)) {
            // Dies with half of the new bytes written over the old ones.
            real_.replace_contents(handle, bytes, size / 2);
        }
        return !step("replace_contents") && real_.replace_contents(handle, bytes, size);
    }
    bool copy_contents(int from, int to) override {
        return !step("copy_contents") && real_.copy_contents(from, to);
    }
    bool sync(int handle) override { return !step("sync") && real_.sync(handle); }
    bool lock(int handle) override { return !step("lock") && real_.lock(handle); }
    void close(int handle) override { real_.close(handle); }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                bool replace) override {
        if (step("rename", to)) {
            if (replace && failed_replace_removes_target) {
                real_.remove(to);
            }
            return false;
        }
        return real_.rename(from, to, replace);
    }
    bool remove(const std::filesystem::path& name) override {
        return !step("remove", name) && real_.remove(name);
    }
    bool sync_folder(const std::filesystem::path& folder) override {
        return !step("sync_folder", folder) && real_.sync_folder(folder);
    }
    // A failure made here has no reason the system gave.
    FileError last_error() override { return failed_ ? FileError::Other : real_.last_error(); }

private:
    // Writes the call down; true when it is the one to fail.
    bool step(const char* name, const std::filesystem::path& path = {}) {
        const int number = static_cast<int>(calls.size());
        calls.push_back({name, path});
        if (number == pause_at && pause) {
            pause();
        }
        if (number == crash_at) {
            std::raise(SIGKILL);
        }
        failed_ = number == fail_at || number == fail_also_at;
        return failed_;
    }

    bool failed_ = false;

    FileCalls& real_ = system_file_calls();
};

} // namespace vq::test
