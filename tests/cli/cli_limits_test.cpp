// SPDX-License-Identifier: MIT
// The size limits at the command line's doors: every input is read up to its
// limit and refused one byte over it, with a line that names the size; and the
// longest text accepted still goes the whole way round, in its worst encoding.
#include "cli/cli_commands.h"

#include "cipher/fast_random.h"
#include "files/encoded_text_file.h"
#include "files/file_store.h"
#include "files/limits.h"
#include "support/scripted_environment.h"
#include "test_support/scripted_random.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vq::cli {
namespace {

using test::ScriptedEnvironment;
using vq::test::ScriptedRandom;

// Key 10: one character "&q" carries it, and every body decodes under it.
constexpr char kKey10[] = "&q";

// The limits are written out here on purpose: a change to one shows in the help,
// the man page and scripts, and ought to be made knowingly.
const std::u16string kPlainTooLong = u"Il testo è troppo lungo: il massimo è di 419429 byte.";
const std::u16string kEncodedTooLong = u"Il testo è troppo lungo: il massimo è di 12582887 byte.";
const std::u16string kFileTooLarge = u"Il file è troppo grande: il massimo è di 4194304 byte.";

class CliLimitsTest : public ::testing::Test {
protected:
    enum class From { StandardInput, File };

    CommandResult run(Command command, From from, const QByteArray& input, const QString& output) {
        Arguments a;
        a.command = command;
        a.output = file_path(output);
        env.input = std::nullopt;
        if (from == From::File) {
            const QString name = dir.filePath("input");
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(input) == input.size());
            a.input = file_path(name);
        } else {
            env.input = input;
        }
        return run_command(a, env, random);
    }

    ScriptedEnvironment env;
    FastRandom random;
    QTemporaryDir dir;
};

TEST_F(CliLimitsTest, EveryInputIsReadUpToItsLimitAndRefusedOneByteOver) {
    const QByteArray plain(kMaxPlainTextBytes, 'a');
    const QByteArray encoded = QByteArray(kMaxEncodedTextBytes - 3, 'q') + kKey10 + '\n';
    const auto field_and_text =
        u"×abcd" + std::u16string(static_cast<std::size_t>(kMaxEncodedTextLength - 2), u'q') +
        u"&q";
    const QByteArray file = *write_encoded_text_file(field_and_text);
    ASSERT_EQ(encoded.size(), kMaxEncodedTextBytes);
    ASSERT_EQ(file.size(), kMaxEncodedFileBytes);

    struct Case {
        const char* what;
        Command command;
        From from;
        QByteArray at_limit;
        std::u16string over_limit;
    } cases[] = {
        {"encode -", Command::Encode, From::StandardInput, plain, kPlainTooLong},
        {"encode FILE", Command::Encode, From::File, plain, kPlainTooLong},
        {"save OUT -", Command::Save, From::StandardInput, plain, kPlainTooLong},
        {"save OUT FILE", Command::Save, From::File, plain, kPlainTooLong},
        {"decode -", Command::Decode, From::StandardInput, encoded, kEncodedTooLong},
        {"decode FILE", Command::Decode, From::File, encoded, kEncodedTooLong},
        {"open FILE", Command::Open, From::File, file, kFileTooLarge},
    };
    for (const auto& c : cases) {
        const char* what = c.what;
        const QString saved = dir.filePath("saved");
        QFile::remove(saved);

        const CommandResult at = run(c.command, c.from, c.at_limit, saved);
        EXPECT_EQ(at.code, ExitCode::Ok) << what;
        EXPECT_EQ(at.output.isEmpty(), c.command == Command::Save) << what;
        EXPECT_EQ(QFile::exists(saved), c.command == Command::Save) << what;
        QFile::remove(saved);

        // One line break more: the limit counts the bytes as they come, before a
        // line break is trimmed or dropped.
        const CommandResult over = run(c.command, c.from, c.at_limit + '\n', saved);
        EXPECT_EQ(over.code, ExitCode::BadInput) << what;
        EXPECT_EQ(over.error, c.over_limit) << what;
        EXPECT_TRUE(over.output.isEmpty()) << what;
        EXPECT_FALSE(QFile::exists(saved)) << what;
    }
}

// The worst a text of the longest length can encode to: every byte its own group
// (a line feed becomes one CR LF group), nine fillers a group, and every filler
// and every head two bytes of UTF-8. It still goes back through `decode`, and
// its file through `open`.
TEST_F(CliLimitsTest, TheLongestTextInItsWorstEncodingComesBackThroughDecodeAndOpen) {
    const QByteArray text = 'a' + QByteArray(kMaxPlainTextBytes - 2, '\n') + 'a';
    // Key 99, nine fillers; every filler the entry at 0, "ù".
    ScriptedRandom worst{ScriptedRandom::key(99)};

    Arguments a;
    a.command = Command::Encode;
    env.input = text;
    const CommandResult encoded = run_command(a, env, worst);
    ASSERT_EQ(encoded.code, ExitCode::Ok);
    EXPECT_GT(encoded.output.size(), 2 * 10 * (kMaxPlainTextBytes - 1));
    EXPECT_LE(encoded.output.size(), kMaxEncodedTextBytes);

    a.command = Command::Decode;
    env.input = encoded.output;
    const CommandResult decoded = run_command(a, env, random);
    ASSERT_EQ(decoded.code, ExitCode::Ok);
    EXPECT_TRUE(decoded.output == text + '\n');

    a.command = Command::Save;
    a.output = file_path(dir.filePath("worst.vq"));
    env.input = text;
    ScriptedRandom worst_again{ScriptedRandom::key(99)};
    ASSERT_EQ(run_command(a, env, worst_again).code, ExitCode::Ok);
    EXPECT_EQ(QFileInfo(dir.filePath("worst.vq")).size(),
              encoded_text_file_size(10 * kMaxPlainTextBytes + 2));

    a.command = Command::Open;
    a.input = a.output;
    a.decode = true;
    const CommandResult opened = run_command(a, env, random);
    ASSERT_EQ(opened.code, ExitCode::Ok);
    EXPECT_TRUE(opened.output == text + '\n');
}

} // namespace
} // namespace vq::cli
