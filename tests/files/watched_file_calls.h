// SPDX-License-Identifier: MIT
#pragma once

#include "platform/file_calls.h"

#include <csignal>
#include <fcntl.h>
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
    // A replacement that fails takes the old file away first.
    bool failed_replace_removes_target = false;
    int crash_at = -1; // the number of the call that the process dies in
    int pause_at = -1; // the number of the call before which `pause` runs
    std::function<void()> pause;
    bool unnamed_files = true; // false: as a system that makes none, every file named at once

    FileStatus status(const std::filesystem::path& name) override {
        return step("status", name) ? FileStatus{} : real_.status(name);
    }
    FileStatus status(const FileHandle& file) override {
        return step("status of handle") ? FileStatus{} : real_.status(file);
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
    bool may_give_identity(const FileHandle& file, const FileHandle& made) override {
        return !step("may_give_identity") && real_.may_give_identity(file, made);
    }
    bool owned_by_writer_of(const FileHandle& made, const FileHandle& file,
                            bool only_this_user) override {
        return !step("owned_by_writer_of") && real_.owned_by_writer_of(made, file, only_this_user);
    }
    FileHandle open_for_reading(const std::filesystem::path& name) override {
        return step("open_for_reading", name) ? FileHandle() : real_.open_for_reading(name);
    }
    FileHandle open_itself(const std::filesystem::path& name) override {
        return step("open_itself", name) ? FileHandle() : real_.open_itself(name);
    }
    FileHandle open_for_update(const std::filesystem::path& name) override {
        return step("open_for_update", name) ? FileHandle() : real_.open_for_update(name);
    }
    CreatedFile create(const std::filesystem::path& name, std::uint32_t mode) override {
        if (step("create", name)) {
            return {};
        }
        if (unnamed_files) {
            return real_.create(name, mode);
        }
        FileHandle file(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               static_cast<mode_t>(mode)));
        return file ? CreatedFile{std::move(file), name} : CreatedFile{};
    }
    bool place(CreatedFile& file, const std::filesystem::path& to) override {
        return !step("place", to) && real_.place(file, to);
    }
    bool replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (step("replace", to)) {
            if (failed_replace_removes_target) {
                real_.remove(to);
            }
            return false;
        }
        return real_.replace(from, to);
    }
    bool remove(const std::filesystem::path& name) override {
        return !step("remove", name) && real_.remove(name);
    }
    bool copy_identity(const FileHandle& from, const FileHandle& to) override {
        return !step("copy_identity") && real_.copy_identity(from, to);
    }
    bool share_reading(const FileHandle& from, const FileHandle& to) override {
        return !step("share_reading") && real_.share_reading(from, to);
    }
    std::string privileges(const FileHandle& file) override {
        return step("privileges") ? std::string() : real_.privileges(file);
    }
    bool give_privileges(const FileHandle& file, const std::string& privileges) override {
        return !step("give_privileges") && real_.give_privileges(file, privileges);
    }
    std::int64_t read_at(const FileHandle& file, std::uint64_t offset, char* bytes,
                         std::size_t size) override {
        return step("read_at") ? -1 : real_.read_at(file, offset, bytes, size);
    }
    bool write_at(const FileHandle& file, std::uint64_t offset, const char* bytes,
                  std::size_t size) override {
        if (calls.size() == static_cast<std::size_t>(crash_at)) {
            // Dies with half of the bytes written.
            real_.write_at(file, offset, bytes, size / 2);
        }
        return !step("write_at") && real_.write_at(file, offset, bytes, size);
    }
    bool truncate(const FileHandle& file, std::uint64_t size) override {
        return !step("truncate") && real_.truncate(file, size);
    }
    bool sync(const FileHandle& file) override { return !step("sync") && real_.sync(file); }
    bool lock(const FileHandle& file, Lock kind) override {
        return !step(kind == Lock::Shared ? "lock shared" : "lock") && real_.lock(file, kind);
    }
    void unlock(const FileHandle& file) override {
        step("unlock");
        real_.unlock(file);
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
