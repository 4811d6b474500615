// SPDX-License-Identifier: MIT
// Passwords that a script gives in a file of the user's own, read instead of
// the terminal by save and open.
#include "cli/cli_commands.h"
#include "cli/password_file.h"

#include "cipher/fast_random.h"
#include "files/child_process.h"
#include "files/file_messages.h"
#include "files/file_store.h"
#include "support/drop_root.h"
#include "support/scripted_environment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <variant>
#include <vector>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vq::cli {
namespace {

using test::ScriptedEnvironment;

constexpr uid_t kRoot = 0;
using vq::test::kAnotherUser;
using vq::test::kNobody; // whom drop_root() becomes

// What reading the file gave, in words that a child can hand back.
std::string outcome(const std::variant<std::u16string, PasswordFileFailure>& read) {
    if (const auto* password = std::get_if<std::u16string>(&read)) {
        return "the password " + QString::fromStdU16String(*password).toStdString();
    }
    switch (std::get<PasswordFileFailure>(read)) {
    case PasswordFileFailure::Unreadable:
        return "unreadable";
    case PasswordFileFailure::OpenToOthers:
        return "open to others";
    case PasswordFileFailure::OwnedByOthers:
        return "owned by others";
    }
    return "no failure known";
}

// Who reads the file: this process as root, or a child that became nobody. A
// child that reads all keeps the power to read every file (CAP_DAC_OVERRIDE,
// as a backup tool may have): without it no file of another user's that is
// shut to others can be opened at all, and its owner would never be looked at.
enum class Reader { Root, Nobody, NobodyReadingAll };

// Makes CAP_DAC_OVERRIDE effective again after drop_root(), which keeps it only
// as permitted where PR_SET_KEEPCAPS was set before.
bool take_back_read_all() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    constexpr std::uint32_t kReadAll = 1u << CAP_DAC_OVERRIDE;
    if ((data[0].permitted & kReadAll) == 0) {
        return false;
    }
    data[0].effective = kReadAll;
    data[1].effective = 0;
    return syscall(SYS_capset, &header, data) == 0;
}

std::string read_as(Reader reader, const std::filesystem::path& path) {
    if (reader == Reader::Root) {
        return outcome(read_password_file(path));
    }
    return vq::test::run_in_child([reader, &path]() -> std::string {
        const bool read_all = reader == Reader::NobodyReadingAll;
        if (read_all && prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0) != 0) {
            return "the child cannot keep its capabilities";
        }
        if (!vq::test::drop_root() || geteuid() != kNobody) {
            return "the child did not become nobody";
        }
        if (read_all && !take_back_read_all()) {
            return "the child cannot read every file";
        }
        return outcome(read_password_file(path));
    });
}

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
    // The file given to the user; its permission bits stay.
    std::filesystem::path owned_by(const std::filesystem::path& file, uid_t owner) {
        EXPECT_EQ(::chown(file.c_str(), owner, static_cast<gid_t>(-1)), 0);
        return file;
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

// ssh's rule for a key: the file of the user who runs the command, or root's.
// Another user's file, however private, holds a password its owner chose and
// may change at will; its owner is looked at before its permissions.
TEST_F(PasswordFileTest, OnlyAFileOfTheEffectiveUserOrOfRootIsTaken) {
    if (geteuid() != kRoot) {
        GTEST_SKIP() << "only root can give files to other users";
    }
    // The user nobody may pass through the folder to its files, though not list it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        Reader reader;
        const char* outcome;
    } cases[] = {
        {"root's own, read by root", kRoot, 0600, Reader::Root, "the password abc"},
        {"nobody's, read by root", kNobody, 0600, Reader::Root, "owned by others"},
        {"nobody's, read-only, read by root", kNobody, 0400, Reader::Root, "owned by others"},
        {"nobody's and open to others, read by root", kNobody, 0644, Reader::Root,
         "owned by others"},
        {"nobody's own, read by nobody", kNobody, 0600, Reader::Nobody, "the password abc"},
        {"nobody's own and open to others, read by nobody", kNobody, 0640, Reader::Nobody,
         "open to others"},
        {"root's, read by nobody who reads all", kRoot, 0600, Reader::NobodyReadingAll,
         "the password abc"},
        {"root's and open to others, read by nobody", kRoot, 0604, Reader::Nobody,
         "open to others"},
        {"a third user's, read by nobody who reads all", kAnotherUser, 0600,
         Reader::NobodyReadingAll, "owned by others"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "pw" + std::to_string(++n);
        const auto file = owned_by(write(name.c_str(), "abc\n", c.mode), c.owner);
        EXPECT_EQ(read_as(c.reader, file), c.outcome) << c.what;
    }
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
    };
    std::vector<Case> cases = {
        {"open to others", write("shared", "abc\n", 0644), ExitCode::CannotReadOrWrite,
         u"Il file della password è accessibile ad altri utenti: renderlo accessibile solo al "
         u"proprietario (chmod 600)."},
        {"missing", file_path(dir.filePath("missing")), ExitCode::CannotReadOrWrite,
         vq::file_messages::cannot_read_file().text},
        {"too long", write("long", "sei654\n"), ExitCode::BadInput,
         vq::file_messages::password_too_long().text},
    };
    // Only root can give a file away; as root the suite meets it.
    if (geteuid() == kRoot) {
        cases.push_back({"another user's", owned_by(write("nobodys", "abc\n"), kNobody),
                         ExitCode::CannotReadOrWrite,
                         u"Il file della password appartiene a un altro utente: deve appartenere "
                         u"all'utente che esegue il comando o a root."});
    }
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
