// SPDX-License-Identifier: MIT
#include "platform/get_key_value.h"
#include "platform/registry.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace {

// Sets PATH for the life of the object.
class PathSetTo {
public:
    explicit PathSetTo(const std::string& value) {
        if (const char* saved = std::getenv("PATH")) {
            saved_ = saved;
        }
        ::setenv("PATH", value.c_str(), 1);
    }
    ~PathSetTo() {
        if (saved_) {
            ::setenv("PATH", saved_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    PathSetTo(const PathSetTo&) = delete;
    PathSetTo& operator=(const PathSetTo&) = delete;

private:
    std::optional<std::string> saved_;
};

void write_program(const std::string& path, mode_t mode) {
    std::ofstream(path) << "#!/bin/sh\n";
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// The path that the about window reads first, or nothing.
std::optional<std::string> tool_path() {
    auto registry = vq::make_system_registry();
    std::string value;
    if (!vq::GetKeyValue(*registry, vq::kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                         "PATH", value)) {
        return std::nullopt;
    }
    return value;
}

// Without a Windows registry, the system's own information tool stands where
// the about window looks for one: the first of the known tools along PATH that
// this user may run.
TEST(SystemRegistryTest, PresentsTheFirstSystemInformationToolAlongPath) {
    TempFolder first;
    TempFolder second;
    ASSERT_TRUE(first.valid() && second.valid());
    write_program(first.file("hardinfo"), 0600); // not executable
    write_program(first.file("gnome-system-monitor"), 0700);
    write_program(second.file("hardinfo"), 0700);
    ASSERT_EQ(::mkdir(second.file("kinfocenter").c_str(), 0700), 0);

    const struct {
        std::string path;
        std::optional<std::string> tool;
    } cases[] = {
        // A tool earlier in the list wins over a folder earlier along PATH.
        {first.path() + ":" + second.path() + "/", second.file("hardinfo")},
        {":" + first.path(), first.file("gnome-system-monitor")},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const PathSetTo path(c.path);
        EXPECT_EQ(tool_path(), c.tool) << c.path;
    }

    // A folder given relative to the current one is passed over: the about
    // window starts absolute paths only.
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(second.path());
    {
        const PathSetTo path(".:hardinfo-folder");
        EXPECT_EQ(tool_path(), std::nullopt);
    }
    std::filesystem::current_path(current);
}

} // namespace
