// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vq::cli {
namespace {

// Splits on whitespace, so it never yields an empty word; cases that need an empty argument list
// their words directly.
std::vector<std::string> split(const char* line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Joins the words with single spaces, only to label a failing case.
std::string join(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

// In these cases "-" stands for standard input and is stored as an empty path, while "--" makes
// the next word a file name even if it looks like an option. --help wins over any command, even an
// unknown one. For save, the output comes first and the input second, and options may stand before
// or after them.
TEST(Arguments, CommandLinesThatFitTheirCommand) {
    struct Case {
        const char* line;
        Command command;
        const char* input;
        const char* output;
        bool password, decode;
    } cases[] = {
        {"encode", Command::Encode, "", "", false, false},
        {"encode in.txt", Command::Encode, "in.txt", "", false, false},
        {"encode -", Command::Encode, "", "", false, false},
        {"decode coded.txt", Command::Decode, "coded.txt", "", false, false},
        {"save out.txt", Command::Save, "", "out.txt", false, false},
        {"save out.txt in.txt", Command::Save, "in.txt", "out.txt", false, false},
        {"save --password out.txt -", Command::Save, "", "out.txt", true, false},
        {"save out.txt --password", Command::Save, "", "out.txt", true, false},
        {"open f.txt", Command::Open, "f.txt", "", false, false},
        {"open --decode f.txt", Command::Open, "f.txt", "", false, true},
        {"open -- --decode", Command::Open, "--decode", "", false, false}, // a file so named
        {"open -", Command::Open, "", "", false, false},
        {"open --decode -", Command::Open, "", "", false, true},
        {"encode --help", Command::Help, "", "", false, false},
        {"-h", Command::Help, "", "", false, false},
        {"bogus --help", Command::Help, "", "", false, false},
        {"--version", Command::Version, "", "", false, false},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_arguments(split(c.line));
        // parse_arguments returns either Arguments or ArgumentError; a null from get_if means the
        // line was refused.
        const auto* a = std::get_if<Arguments>(&parsed);
        ASSERT_NE(a, nullptr) << c.line;
        EXPECT_EQ(a->command, c.command) << c.line;
        EXPECT_EQ(a->input, std::filesystem::path(c.input)) << c.line;
        EXPECT_EQ(a->output, std::filesystem::path(c.output)) << c.line;
        EXPECT_EQ(a->password, c.password) << c.line;
        EXPECT_EQ(a->decode, c.decode) << c.line;
    }
}

// Each refusal gives an Italian message naming the command. Refused lines include a missing or
// unknown command, extra words, an empty word, a password given inline, save without an output,
// and save with "-" as its output.
TEST(Arguments, CommandLinesThatDoNotFitSaySoInItalian) {
    struct Case {
        std::vector<std::string> arguments;
        std::u16string message;
    } cases[] = {
        {{}, u"Manca il comando. Usa --help per l'elenco dei comandi."},
        {{"cifra"}, u"Comando sconosciuto: cifra. Usa --help per l'elenco dei comandi."},
        {{"--version", "encode"},
         u"Argomenti sbagliati per il comando --version. Usa --help per l'elenco "
         u"dei comandi."},
        {{"--version", "x"},
         u"Argomenti sbagliati per il comando --version. Usa --help per l'elenco "
         u"dei comandi."},
        {{"encode", "a", "b"},
         u"Argomenti sbagliati per il comando encode. Usa --help per "
         u"l'elenco dei comandi."},
        {{"encode", ""},
         u"Argomenti sbagliati per il comando encode. Usa --help per l'elenco "
         u"dei comandi."},
        // The password is typed on the terminal, never given on the command line.
        {{"save", "--password=abc", "out"},
         u"Argomenti sbagliati per il comando save. Usa "
         u"--help per l'elenco dei comandi."},
        {{"save", "out", "abc", "in"},
         u"Argomenti sbagliati per il comando save. Usa --help "
         u"per l'elenco dei comandi."},
        {{"save"},
         u"Argomenti sbagliati per il comando save. Usa --help per l'elenco dei "
         u"comandi."},
        {{"save", "-"},
         u"Argomenti sbagliati per il comando save. Usa --help per l'elenco "
         u"dei comandi."},
        {{"decode", "--password"},
         u"Argomenti sbagliati per il comando decode. Usa --help "
         u"per l'elenco dei comandi."},
        {{"open"},
         u"Argomenti sbagliati per il comando open. Usa --help per l'elenco dei "
         u"comandi."},
        {{"open", "a", "b"},
         u"Argomenti sbagliati per il comando open. Usa --help per "
         u"l'elenco dei comandi."},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_arguments(c.arguments);
        const auto* error = std::get_if<ArgumentError>(&parsed);
        ASSERT_NE(error, nullptr) << join(c.arguments);
        EXPECT_EQ(error->message, c.message) << join(c.arguments);
    }
}

// The word after --password-file is taken as the path even when it looks like an option. For save,
// a password file also sets password; for open it leaves it unset. A value of "-" or empty, a
// missing value, a repeated option, encode or decode, and an option after "--" are all refused.
TEST(Arguments, APasswordFileForSaveAndOpenButNeverStandardInput) {
    struct Case {
        std::vector<std::string> arguments;
        const char* password_file; // nullptr: the line does not fit
        bool password;
    } cases[] = {
        {{"save", "--password-file", "pw", "out"}, "pw", true},
        {{"save", "out", "--password-file", "pw", "in"}, "pw", true},
        {{"save", "--password", "--password-file", "pw", "out"}, "pw", true},
        {{"open", "--password-file", "pw", "-"}, "pw", false},
        {{"open", "--decode", "--password-file", "--decode", "f"}, "--decode", false},
        {{"open", "--password-file", "-", "f"}, nullptr, false},
        {{"save", "--password-file", "-", "out", "in"}, nullptr, false},
        {{"open", "--password-file", "", "f"}, nullptr, false},
        {{"open", "f", "--password-file"}, nullptr, false},
        {{"open", "--password-file", "a", "--password-file", "b", "f"}, nullptr, false},
        {{"encode", "--password-file", "pw"}, nullptr, false},
        {{"decode", "--password-file", "pw"}, nullptr, false},
        {{"open", "--", "--password-file", "pw"}, nullptr, false}, // two files
    };
    for (const auto& c : cases) {
        const auto parsed = parse_arguments(c.arguments);
        const auto* a = std::get_if<Arguments>(&parsed);
        // A null password_file in the table means the line must not parse at all.
        if (c.password_file == nullptr) {
            EXPECT_EQ(a, nullptr) << join(c.arguments);
            continue;
        }
        ASSERT_NE(a, nullptr) << join(c.arguments);
        EXPECT_EQ(a->password_file, std::filesystem::path(c.password_file)) << join(c.arguments);
        EXPECT_EQ(a->password, c.password) << join(c.arguments);
    }
}

// --replace goes with the commands that encode a text, anywhere among the
// options; after "--" it is a file's name.
TEST(Arguments, ReplaceForEncodeAndSaveOnly) {
    struct Case {
        const char* line;
        bool fits, replace;
        const char* input;
    } cases[] = {
        {"encode --replace", true, true, ""},
        {"encode in.txt --replace", true, true, "in.txt"},
        {"encode in.txt", true, false, "in.txt"},
        {"save --replace out.txt in.txt", true, true, "in.txt"},
        {"save --password out.txt --replace", true, true, ""},
        {"encode -- --replace", true, false, "--replace"},
        {"decode --replace", false, false, ""},
        {"open --replace f.txt", false, false, ""},
        {"open --decode --replace f.txt", false, false, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_arguments(split(c.line));
        const auto* a = std::get_if<Arguments>(&parsed);
        // Whether the line parses must match fits; replace and input are checked only when it
        // does.
        ASSERT_EQ(a != nullptr, c.fits) << c.line;
        if (a != nullptr) {
            EXPECT_EQ(a->replace, c.replace) << c.line;
            EXPECT_EQ(a->input, std::filesystem::path(c.input)) << c.line;
        }
    }
}

} // namespace
} // namespace vq::cli
