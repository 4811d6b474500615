// SPDX-License-Identifier: MIT
#include "platform/get_key_value.h"
#include "platform/registry.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace {

// Sets an environment variable, PATH unless named, for the life of the object.
class PathSetTo {
public:
    explicit PathSetTo(const std::string& value, const char* name = "PATH") : name_(name) {
        if (const char* saved = std::getenv(name)) {
            saved_ = saved;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~PathSetTo() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    PathSetTo(const PathSetTo&) = delete;
    PathSetTo& operator=(const PathSetTo&) = delete;

private:
    const char* name_;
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
    const PathSetTo no_desktop("", "XDG_CURRENT_DESKTOP");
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

// The running desktop's own program comes before every other, wherever it
// stands in the list; a desktop with none of its own gets the first of the
// others.
TEST(SystemRegistryTest, PresentsTheRunningDesktopsOwnToolFirst) {
    TempFolder folder;
    ASSERT_TRUE(folder.valid());
    for (const char* name : {"kinfocenter", "hardinfo", "gnome-system-monitor", "xfce4-about",
                             "mate-system-monitor"}) {
        write_program(folder.file(name), 0700);
    }
    const PathSetTo path(folder.path());
    const struct {
        std::string desktops;
        std::string tool;
    } cases[] = {
        {"KDE", "kinfocenter"},  {"ubuntu:GNOME", "gnome-system-monitor"},
        {"XFCE", "xfce4-about"}, {"MATE", "mate-system-monitor"},
        {"LXQt", "kinfocenter"}, {"GNOMEISH", "kinfocenter"},
        {"", "kinfocenter"},
    };
    for (const auto& c : cases) {
        const PathSetTo desktop(c.desktops, "XDG_CURRENT_DESKTOP");
        EXPECT_EQ(tool_path(), folder.file(c.tool)) << c.desktops;
    }
}

} // namespace
