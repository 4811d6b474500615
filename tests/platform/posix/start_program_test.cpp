// SPDX-License-Identifier: MIT
#include "platform/start_program.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A program that writes into the file named by its first argument its session,
// then its other arguments, each closed by a zero byte; written aside and then
// renamed, so that the report is there whole or not at all.
constexpr const char* kProbe = R"(#!/bin/sh
out=$1
shift
{ cut -d' ' -f6 /proc/$$/stat; printf '%s\0' "$@"; } > "$out.part" && mv "$out.part" "$out"
)";

struct ProbeReport {
    pid_t session = 0;
    std::vector<std::string> arguments;
};

std::optional<ProbeReport> wait_for_report(const std::string& path) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::access(path.c_str(), F_OK) != 0) {
        if (std::chrono::steady_clock::now() > end) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t line_end = text.find('\n');
    if (line_end == std::string::npos) {
        return std::nullopt;
    }
    ProbeReport report;
    report.session = static_cast<pid_t>(std::stol(text.substr(0, line_end)));
    for (std::size_t at = line_end + 1; at < text.size();) {
        const std::size_t end_of = text.find('\0', at);
        if (end_of == std::string::npos) {
            return std::nullopt;
        }
        report.arguments.push_back(text.substr(at, end_of - at));
        at = end_of + 1;
    }
    return report;
}

class StartProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        ASSERT_EQ(::mkdir(folder_.file("Program Files").c_str(), 0700), 0);
        program_ = folder_.file("Program Files/probe");
        write_program(program_, 0700);
        // Where a path split at its blank would lead.
        write_program(folder_.file("Program"), 0700);
    }

    static void write_program(const std::string& path, mode_t mode) {
        std::ofstream(path) << kProbe;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }

    TempFolder folder_;
    std::string program_;
};

// The program runs whole from its path with a blank, gets its arguments as
// given, runs in a session of its own, and leaves no child to wait for.
TEST_F(StartProgramTest, StartsThePathWithABlankDetachedWithItsArguments) {
    const std::string marker = folder_.file("ran");
    const std::vector<std::string> arguments = {
        "plain", "two words", "", "tab\there", R"(say "hi")", R"(ends in\)", "$HOME", "a&b|c;d",
    };
    std::vector<std::string> given = {marker};
    given.insert(given.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(vq::start_program(program_, given, vq::WindowStyle::NormalFocus));

    const std::optional<ProbeReport> report = wait_for_report(marker);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->arguments, arguments);
    EXPECT_NE(report->session, ::getsid(0));
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_NE(::access(folder_.file("ran.part").c_str(), F_OK), 0);
}

TEST_F(StartProgramTest, RefusesWhatCannotBeStarted) {
    write_program(folder_.file("not-executable"), 0600);
    const std::string cases[] = {
        "",
        // A bare name or a relative path would be looked for along PATH or in
        // the current folder.
        "sh",
        "./probe",
        "Program Files/probe",
        "C:\\Program Files\\Internet Explorer\\iexplore.exe",
        folder_.file("missing"),
        folder_.file("Program Files"),
        folder_.file("not-executable"),
        // A zero byte would cut the path short of what the caller named.
        folder_.file("Program") + std::string(1, '\0') + " Files/probe",
    };
    for (const std::string& program : cases) {
        EXPECT_FALSE(
            vq::start_program(program, {folder_.file("ran")}, vq::WindowStyle::NormalFocus))
            << program;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_NE(::access(folder_.file("ran").c_str(), F_OK), 0);
}

} // namespace
