// SPDX-License-Identifier: MIT
#include "platform/start_program.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

namespace {

// What the probe (start_probe.cpp) wrote about itself.
struct ProbeReport {
    std::string module;
    std::string show;
    std::vector<std::string> arguments;
};

// The probe sits beside this test program.
std::string probe_path() {
    // GetModuleFileNameA returns the number of characters it copied, without the terminator, so
    // the string is built from exactly that many characters.
    char self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self, length);
    // Keeps everything up to and including the last backslash, then appends the probe's name:
    // "C:\t\tests.exe" gives "C:\t\start_probe.exe". With no backslash, npos + 1 wraps to 0 and
    // only the bare name is left.
    return path.substr(0, path.find_last_of('\\') + 1) + "start_probe.exe";
}

// Polls every 20 ms until the report file exists or `seconds` pass. It then parses the report as a
// module line, a show line, and then arguments that each end in a zero byte. It returns nullopt on
// a timeout, on fewer than two newlines, or on a last argument with no zero byte after it.
std::optional<ProbeReport> wait_for_report(const std::string& path, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (std::chrono::steady_clock::now() > end) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes, so the zero bytes between arguments stay in the string.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ProbeReport report;
    const std::size_t first = text.find('\n');
    // If there is no first newline, first + 1 wraps to 0, so this search starts from the beginning
    // and also yields npos; the check below rejects both cases.
    const std::size_t second = text.find('\n', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
        return std::nullopt;
    }
    report.module = text.substr(0, first);
    // For example, "C:\x\probe.exe\n1\nplain\0" gives module "C:\x\probe.exe", show "1" and
    // arguments {"plain"}.
    report.show = text.substr(first + 1, second - first - 1);
    // An empty argument is a lone zero byte, which gives "". That is how the "" case in
    // ArgumentsArriveAsGiven is carried.
    for (std::size_t at = second + 1; at < text.size();) {
        const std::size_t end_of = text.find('\0', at);
        if (end_of == std::string::npos) {
            return std::nullopt;
        }
        report.arguments.push_back(text.substr(at, end_of - at));
        at = end_of + 1;
    }
    return report;
}

// The comparison ignores case under the invariant locale, because the probe may report its own
// path in a different case than the one the test built. Passing explicit lengths means neither
// string has to be terminated.
bool same_path(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                          b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

class StartProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        ASSERT_TRUE(CreateDirectoryA(folder_.file("Program Files").c_str(), nullptr));
        program_ = folder_.file("Program Files\\probe.exe");
        // Where an unquoted path would be cut at its blank.
        ASSERT_TRUE(CopyFileA(probe_path().c_str(), program_.c_str(), TRUE)) << probe_path();
        // This decoy sits where a path cut at the blank in "Program Files" would land. Any run of
        // it would therefore report a module other than program_. CopyFileA with TRUE fails if the
        // target already exists.
        ASSERT_TRUE(CopyFileA(probe_path().c_str(), folder_.file("Program.exe").c_str(), TRUE));
    }

    Win32TempFolder folder_;
    std::string program_;
};

TEST_F(StartProgramTest, StartsThePathWithABlankAsOneProgram) {
    const std::string marker = folder_.file("ran");
    // The probe takes the first argument as the place to write its report. As the next test shows
    // by comparing lists, the report's arguments are only those that follow it.
    ASSERT_TRUE(vq::start_program(program_, {marker}, vq::WindowStyle::NormalFocus));

    const std::optional<ProbeReport> report = wait_for_report(marker, 20);
    ASSERT_TRUE(report.has_value());
    // The module must be the copy under "Program Files", not the decoy "Program.exe".
    EXPECT_TRUE(same_path(report->module, program_)) << report->module;
    EXPECT_TRUE(report->arguments.empty());
}

TEST_F(StartProgramTest, PassesTheWindowStyle) {
    // The probe writes the show value it received as decimal text, so each style is paired with
    // its SW_ constant rendered the same way.
    const std::pair<vq::WindowStyle, std::string> cases[] = {
        {vq::WindowStyle::NormalFocus, std::to_string(SW_SHOWNORMAL)},
        {vq::WindowStyle::MaximizedFocus, std::to_string(SW_SHOWMAXIMIZED)},
    };
    int run = 0;
    for (const auto& [style, show] : cases) {
        // Each run gets its own marker, so a report left by the first run cannot satisfy the wait
        // of the second.
        const std::string marker = folder_.file("style-" + std::to_string(run++));
        ASSERT_TRUE(vq::start_program(program_, {marker}, style));
        const std::optional<ProbeReport> report = wait_for_report(marker, 20);
        ASSERT_TRUE(report.has_value()) << show;
        EXPECT_EQ(report->show, show);
    }
}

TEST_F(StartProgramTest, ArgumentsArriveAsGiven) {
    const std::string marker = folder_.file("arguments");
    // These cover blanks, an empty string, a tab, quotes, trailing backslashes, backslashes before
    // a quote, a UNC prefix, variable syntax and shell characters. Each must reach the probe byte
    // for byte, with "%PATH%" left unexpanded.
    const std::vector<std::string> arguments = {
        "plain",
        "two words",
        "",
        "tab\there",
        R"(say "hi")",
        R"(ends in\)",
        R"(C:\dir with blank\)",
        R"(a\\"b)",
        R"(\\server\share)",
        R"(%PATH%)",
        "a&b|c",
    };
    std::vector<std::string> given = {marker};
    given.insert(given.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(vq::start_program(program_, given, vq::WindowStyle::NormalFocus));

    const std::optional<ProbeReport> report = wait_for_report(marker, 20);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->arguments, arguments);
}

TEST_F(StartProgramTest, RefusesWhatCannotBeStarted) {
    // Every case, including a missing file, a folder, a name containing quotes and a path with an
    // embedded zero byte, must make start_program return false.
    const std::string cases[] = {
        "",
        // A bare name or a relative path would be looked for in the current folder.
        "start_probe.exe",
        "Program Files\\probe.exe",
        "cmd.exe",
        "/bin/sh",
        folder_.file("missing.exe"),
        folder_.file("Program Files"),
        folder_.file("Program Files\\\"probe\".exe"),
        // A zero byte would cut the path short of what the caller named.
        program_ + std::string(1, '\0') + ".txt",
    };
    for (const std::string& program : cases) {
        EXPECT_FALSE(vq::start_program(program, {}, vq::WindowStyle::NormalFocus)) << program;
    }
}

} // namespace
