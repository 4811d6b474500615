// SPDX-License-Identifier: MIT
// Passwords that a script gives in a file of the user's own, read instead of
// the terminal by save and open.
#include "cli/cli_commands.h"
#include "cli/password_file.h"

#include "cipher/fast_random.h"
#include "files/file_messages.h"
#include "files/file_store.h"
#include "support/scripted_environment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace vq::cli {
namespace {

using test::ScriptedEnvironment;

class PasswordFileTest : public ::testing::Test {
protected:
    // A file with the bytes and the permission bits, as std::filesystem names it.
    std::filesystem::path write(const char* name, const QByteArray& bytes, mode_t mode = 0600) {
        const QString at = dir.filePath(name);
        QFile file(at);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(::chmod(QFile::encodeName(at).constData(), mode), 0);
        return file_path(at);
    }
    CommandResult save(const std::filesystem::path& password_file, const char* out) {
        Arguments a;
        a.command = Command::Save;
        a.output = file_path(dir.filePath(out));
        a.password = true;
        a.password_file = password_file;
        env.input = QByteArray("testo da proteggere\n");
        return run_command(a, env, random);
    }
    CommandResult open(const std::filesystem::path& password_file, const char* file) {
        Arguments a;
        a.command = Command::Open;
        a.input = file_path(dir.filePath(file));
        a.decode = true;
        a.password_file = password_file;
        return run_command(a, env, random);
    }

    QTemporaryDir dir;
    ScriptedEnvironment env;
    FastRandom random;
};

TEST_F(PasswordFileTest, ThePasswordIsTheFirstLineWithoutItsLineEnd) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::u16string password;
    } cases[] = {
        {"a line", "abc\n", u"abc"},
        {"no line end", "abc", u"abc"},
        {"CR LF", "abc\r\n", u"abc"},
        {"later lines", "abc\nxyz\n", u"abc"},
        {"spaces kept", " a c \n", u" a c "},
        {"empty", "", u""},
        {"an empty first line", "\nabc\n", u""},
        {"a first line longer than any password", QByteArray(10000, 'x') + "\n",
         std::u16string(4096, u'x')},
    };
    for (const auto& c : cases) {
        const auto read = read_password_file(write("pw", c.bytes));
        ASSERT_TRUE(std::holds_alternative<std::u16string>(read)) << c.what;
        EXPECT_EQ(std::get<std::u16string>(read), c.password) << c.what;
    }
}

TEST_F(PasswordFileTest, AFileOthersMayAccessOrThatCannotBeReadIsRefused) {
    struct Case {
        const char* what;
        std::filesystem::path path;
        PasswordFileFailure failure;
    } cases[] = {
        {"group may read", write("g_r", "abc\n", 0640), PasswordFileFailure::OpenToOthers},
        {"others may read", write("o_r", "abc\n", 0604), PasswordFileFailure::OpenToOthers},
        {"group may write", write("g_w", "abc\n", 0620), PasswordFileFailure::OpenToOthers},
        {"others may run", write("o_x", "abc\n", 0601), PasswordFileFailure::OpenToOthers},
        {"missing", file_path(dir.filePath("missing")), PasswordFileFailure::Unreadable},
        {"a folder", file_path(dir.path()), PasswordFileFailure::Unreadable},
    };
    for (const auto& c : cases) {
        const auto read = read_password_file(c.path);
        ASSERT_TRUE(std::holds_alternative<PasswordFileFailure>(read)) << c.what;
        EXPECT_EQ(std::get<PasswordFileFailure>(read), c.failure) << c.what;
    }
    // The owner alone, whatever the owner may do.
    EXPECT_TRUE(
        std::holds_alternative<std::u16string>(read_password_file(write("owner", "abc\n", 0400))));
    EXPECT_TRUE(std::holds_alternative<std::u16string>(
        read_password_file(write("owner_all", "abc\n", 0700))));
}

TEST_F(PasswordFileTest, SaveAndOpenTakeThePasswordFromTheFileWithoutAsking) {
    const auto password = write("pw", "Ab3;9\n");
    ASSERT_EQ(save(password, "saved.txt").code, ExitCode::Ok);
    const CommandResult opened = open(password, "saved.txt");
    ASSERT_EQ(opened.code, ExitCode::Ok) << QString::fromStdU16String(opened.error).toStdString();
    EXPECT_EQ(opened.output, "testo da proteggere\n");
    EXPECT_TRUE(env.prompts.empty());

    // The file holds the password: the terminal's answer does not open it.
    env.typed = {u"Ab3;9"};
    const CommandResult wrong = open(write("other", "abc\n"), "saved.txt");
    EXPECT_EQ(wrong.code, ExitCode::WrongPassword);
    EXPECT_TRUE(wrong.output.isEmpty());
    EXPECT_TRUE(env.prompts.empty());

    // A file without a password opens whatever the password file holds.
    ASSERT_EQ(save(write("empty", ""), "open.txt").code, ExitCode::Ok);
    EXPECT_EQ(open(write("other", "abc\n"), "open.txt").code, ExitCode::Ok);
}

TEST_F(PasswordFileTest, ARefusedPasswordFileEndsTheCommandBeforeItReadsOrWrites) {
    struct Case {
        const char* what;
        std::filesystem::path path;
        ExitCode code;
        std::u16string error;
    } cases[] = {
        {"open to others", write("shared", "abc\n", 0644), ExitCode::CannotReadOrWrite,
         u"Il file della password è accessibile ad altri utenti: renderlo accessibile solo al "
         u"proprietario (chmod 600)."},
        {"missing", file_path(dir.filePath("missing")), ExitCode::CannotReadOrWrite,
         vq::file_messages::cannot_read_file().text},
        {"too long", write("long", "sei654\n"), ExitCode::BadInput,
         vq::file_messages::password_too_long().text},
    };
    for (const auto& c : cases) {
        const CommandResult saved = save(c.path, "never.txt");
        EXPECT_EQ(saved.code, c.code) << c.what;
        EXPECT_EQ(saved.error, c.error) << c.what;
        EXPECT_FALSE(QFile::exists(dir.filePath("never.txt"))) << c.what;
    }
    ASSERT_EQ(save(write("pw", "abc\n"), "saved.txt").code, ExitCode::Ok);
    for (const auto& c : cases) {
        if (c.code == ExitCode::CannotReadOrWrite) {
            const CommandResult opened = open(c.path, "saved.txt");
            EXPECT_EQ(opened.code, c.code) << c.what;
            EXPECT_EQ(opened.error, c.error) << c.what;
            EXPECT_TRUE(opened.output.isEmpty()) << c.what;
        }
    }
    EXPECT_TRUE(env.prompts.empty());
}

} // namespace
} // namespace vq::cli
