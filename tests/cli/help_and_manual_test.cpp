// SPDX-License-Identifier: MIT
// The manual pages, in English and in Italian, name the same commands, options,
// limits and exit codes as --help.
#include "cli/cli_texts.h"
#include "cli/exit_code.h"
#include "files/limits.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <regex>
#include <set>
#include <string>

namespace vq::cli {
namespace {

using Names = std::set<std::string>;

// Every first group of the pattern's matches in the text.
Names matches(const std::string& text, const char* pattern) {
    Names found;
    const std::regex re(pattern);
    for (auto m = std::sregex_iterator(text.begin(), text.end(), re); m != std::sregex_iterator();
         ++m) {
        found.insert((*m)[1].str());
    }
    return found;
}

// What a text names; `commands` and `exit_codes` are patterns for its layout.
struct Named {
    Names commands, options, limits, exit_codes;
};

// Options are words that start with one or two hyphens after a space, a bracket
// or a quote; limits the numbers of four digits or more.
constexpr const char* kOptions = R"((?:^|[\s\[|("])(--?[a-z][a-z-]*))";
constexpr const char* kLimits = R"((?:^|\s)(\d{4,})(?=\s|$))";

Named named_by_help() {
    const std::string help = QString::fromStdU16String(cli_texts::help()).toStdString();
    return {matches(help, R"(\n  ([a-z]+)[ \[])"), matches(help, kOptions), matches(help, kLimits),
            matches(help, R"(\n  (\d)  )")};
}

// The page's source, with roff's hyphens as hyphens and without its title line,
// whose date is no limit.
Named named_by_page(const char* page) {
    QFile file(QStringLiteral(VQ_MAN_DIR "/") + page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    std::string roff = file.readAll().toStdString();
    roff = std::regex_replace(roff, std::regex(R"(\\-)"), "-");
    roff = std::regex_replace(roff, std::regex(R"(^\.TH .*\n)"), "");
    return {matches(roff, R"(\n\.B vorka-quillet-cli ([a-z]+)\n)"), matches(roff, kOptions),
            matches(roff, kLimits), matches(roff, R"(\n\.TP\n\.B (\d)\n)")};
}

TEST(HelpAndManual, TheHelpNamesEveryLimitAndExitCode) {
    const Named help = named_by_help();
    EXPECT_EQ(help.commands, (Names{"decode", "encode", "open", "save"}));
    EXPECT_EQ(help.limits,
              (Names{std::to_string(kMaxPlainTextBytes), std::to_string(kMaxEncodedTextBytes),
                     std::to_string(kMaxEncodedFileBytes)}));
    Names codes;
    for (ExitCode code :
         {ExitCode::Ok, ExitCode::BadInput, ExitCode::Usage, ExitCode::WrongPassword,
          ExitCode::CannotReadOrWrite, ExitCode::CannotEncode, ExitCode::OutOfMemory}) {
        codes.insert(std::to_string(static_cast<int>(code)));
    }
    EXPECT_EQ(help.exit_codes, codes);
    EXPECT_TRUE(help.options.contains("--password-file"));
}

TEST(HelpAndManual, EachManualPageNamesWhatTheHelpNames) {
    const Named help = named_by_help();
    for (const char* page : {"vorka-quillet-cli.1", "it/vorka-quillet-cli.1"}) {
        const Named named = named_by_page(page);
        EXPECT_EQ(named.commands, help.commands) << page;
        EXPECT_EQ(named.options, help.options) << page;
        EXPECT_EQ(named.limits, help.limits) << page;
        EXPECT_EQ(named.exit_codes, help.exit_codes) << page;
    }
}

} // namespace
} // namespace vq::cli
