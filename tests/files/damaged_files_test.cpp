// SPDX-License-Identifier: MIT
#include "windows/file_commands.h"

#include "cipher/fast_random.h"
#include "files/file_messages.h"
#include "files/file_store.h"
#include "support/drop_root.h"
#include "support/fake_box.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vq {
namespace {

using test::FakeBox;
using test::ScriptedDialogs;

QString fixture(const char* name) {
    return QString(VQ_TEST_DATA "/") + name;
}

// Opens the file with nothing scripted but the path: a file that gets as far as
// a prompt fails the test through the script.
struct OpenResult {
    // How many times the box took in a file's text.
    int loads;
    std::u16string text;
    // Every message the dialogs showed, in order.
    std::vector<Message> messages;
    // How many password prompts were asked.
    std::size_t prompts;
};

// The box starts with known text, so a failed open can be seen to leave it untouched.
OpenResult open_file(const QString& path) {
    ScriptedDialogs dialogs;
    FakeBox box;
    box.text = u"what the user had";
    FastRandom random;
    FileCommands commands(dialogs, random);
    dialogs.choose_open(path);
    box.open(commands);
    return {box.loads, box.text, dialogs.messages, dialogs.prompts.size()};
}

// Nothing is loaded and the one message says why.
void expect_nothing_loaded(const OpenResult& r, const std::string& what,
                           const Message& said = file_messages::damaged_file()) {
    // The message defaults to the damaged-file one; cases where the file could not be read at all
    // pass their own.
    EXPECT_EQ(r.loads, 0) << what;
    EXPECT_EQ(r.text, u"what the user had") << what;
    EXPECT_EQ(r.messages, std::vector<Message>{said}) << what;
    EXPECT_EQ(r.prompts, 0u) << what;
}

TEST(DamagedFiles, FixturesLoadNothing) {
    for (const char* name :
         {"empty.txt", "not_quoted.txt", "no_closing_quote.txt", "short_field.txt",
          "field_outside_alphabet.txt", "unassigned_byte.txt"}) {
        expect_nothing_loaded(open_file(fixture(name)), name);
    }
    // A path with no file behind it is a read failure, not a damaged file, so it gets the other
    // message.
    expect_nothing_loaded(open_file(fixture("no_such_file.txt")), "missing",
                          file_messages::cannot_read_file());
}

// The fixture holds 0x81 in its field; the four other bytes that Windows-1252
// leaves unassigned are swapped in for it.
TEST(DamagedFiles, EveryUnassignedByteLoadsNothing) {
    // std::get throws if the fixture cannot be read, which fails the test.
    const QByteArray original =
        std::get<QByteArray>(FileStore::read(file_path(fixture("unassigned_byte.txt")), 1024));
    const qsizetype at = original.indexOf('\x81');
    ASSERT_GE(at, 0);
    QTemporaryDir dir;
    // 0x81 is in the list too, so the unchanged fixture is checked as well.
    for (char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        QByteArray bytes = original;
        bytes[at] = byte;
        // One path is overwritten on each pass.
        const QString path = dir.filePath("unassigned.txt");
        ASSERT_EQ(FileStore::write(file_path(path), bytes), std::nullopt);
        // The mask prints a signed char such as '\x81' as 129 rather than -127.
        expect_nothing_loaded(open_file(path), "byte " + std::to_string(byte & 0xFF));
    }
}

// Every prefix of a good file is tried. For a file of n bytes ending in a quote and CRLF, closing
// is n-3: the cuts at n-2 and n-1 keep the quote and load, and every shorter one does not.
TEST(DamagedFiles, ATruncatedFileLoadsOnlyWhileItKeepsItsClosingQuote) {
    const QByteArray whole =
        std::get<QByteArray>(FileStore::read(file_path(fixture("no_password.txt")), 1024));
    const qsizetype closing = whole.lastIndexOf('"');
    QTemporaryDir dir;
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const QString path = dir.filePath(QString("cut_%1.txt").arg(length));
        ASSERT_EQ(FileStore::write(file_path(path), whole.left(length)), std::nullopt);
        const OpenResult r = open_file(path);
        const std::string what = "cut at " + std::to_string(length);
        if (length > closing) {
            EXPECT_EQ(r.loads, 1) << what; // only the line end is missing
            EXPECT_EQ(r.text, u"DB0ròpgrYur&q") << what;
        } else {
            expect_nothing_loaded(r, what);
        }
    }
}

// A well-formed layout (quote, five-character field, text, quote, CRLF) whose text is 50 MiB of
// 'q', so only its size can be the reason for the refusal.
TEST(DamagedFiles, AFileLargerThanAnyEncodedTextIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"\xD7"
               "abcd");
    const QByteArray block(1 << 20, 'q');
    for (int i = 0; i < 50; ++i) {
        file.write(block);
    }
    file.write("\"\r\n");
    file.close();
    expect_nothing_loaded(open_file(path), "50 MB", file_messages::file_too_large());
}

TEST(DamagedFiles, AFolderIsNoFile) {
    QTemporaryDir dir;
    expect_nothing_loaded(open_file(dir.path()), "folder", file_messages::cannot_read_file());
}

// The folder lets everyone enter it and list it. locked.txt may only be written by its owner;
// open.txt may be read by anyone.
TEST(DamagedFiles, AFileWithoutReadRightsLoadsNothing) {
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    const QString path = dir.filePath("locked.txt");
    const QString readable = dir.filePath("open.txt");
    ASSERT_TRUE(QFile::copy(fixture("no_password.txt"), path));
    ASSERT_TRUE(QFile::copy(fixture("no_password.txt"), readable));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(readable, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    // Root reads every file: the check runs in a child that has given up root. The
    // same file with read rights must load there, or the check proves nothing.
    EXPECT_EXIT(
        {
            if (!test::drop_root()) {
                // The exit codes tell the failures apart: 3 means root could not be given up.
                _exit(3);
            }
            if (open_file(readable).loads != 1) {
                // 4 means the readable copy did not load, so the check on the locked file would
                // prove nothing.
                _exit(4);
            }
            const OpenResult r = open_file(path);
            _exit(r.loads == 0 && r.prompts == 0 &&
                          r.messages == std::vector<Message>{file_messages::cannot_read_file()}
                      ? 0
                      : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vq
