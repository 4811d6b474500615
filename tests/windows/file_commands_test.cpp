// SPDX-License-Identifier: MIT
#include "files/file_messages.h"
#include "windows/file_commands.h"

#include "cipher/cipher_alphabet.h"
#include "cipher/fast_random.h"
#include "files/file_store.h"
#include "files/limits.h"
#include "support/fake_box.h"
#include "support/scripted_dialogs.h"
#include "test_support/scripted_random.h"
#ifndef _WIN32
#include "files/child_process.h"
#endif

#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace vq {
namespace {

using test::FakeBox;
using test::ScriptedDialogs;
using test::ScriptedRandom;

// Gives the fixture path as a QString, the form in which the scripted dialogs take the file they
// choose.
QString fixture(const char* name) {
    return QString(VQ_TEST_DATA "/") + name;
}

// Gives the byte a password character becomes in the file: its position in the shared cipher
// alphabet plus five, looked up again in the same table.
char16_t scrambled(char16_t c) {
    const auto& table = CipherAlphabet::shared();
    return table.entry(table.scan(c) + 5);
}

// Built once, then compared by value with the messages the scripted dialogs record.
const Message kQuestion = file_messages::save_question();
const Message kTooLong = file_messages::password_too_long();
const Message kUnusable = file_messages::password_unusable();
const Message kWrongPassword = file_messages::wrong_password();
const Message kTooLongToSave = file_messages::text_too_long_to_save();
const Message kCannotStore = file_messages::cannot_store_text();
const std::u16string kSavePrompt(file_messages::save_prompt());
const std::u16string kOpenPrompt(file_messages::open_prompt());
const std::u16string kPasswordTitle(file_messages::password_title());

class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest() : commands(dialogs, random) {}

    // Names inside the temporary folder, which goes away with the fixture, so each test starts
    // from an empty folder.
    QString path(const char* name) const { return dir.filePath(name); }
    QByteArray bytes_of(const QString& file) const {
        // Reads at most 1 << 20 bytes; a failed read gives the marker "(none)", so a comparison
        // fails showing a value instead of std::get throwing.
        const auto bytes = FileStore::read(file_path(file), 1 << 20);
        return std::holds_alternative<QByteArray>(bytes) ? std::get<QByteArray>(bytes) : "(none)";
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FakeBox box;
    FastRandom random;
    // Declared after dialogs and random and built from them; members initialize in declaration
    // order, so moving it above them would bind it to objects not yet constructed.
    FileCommands commands;
};

TEST_F(FileCommandsTest, SavesWithoutPassword) {
    box.text = u"DB0r,òpg";
    dialogs.answer(MessageAnswer::No).choose_save(path("a.txt"));
    box.save(commands);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], kQuestion);
    const QByteArray bytes = bytes_of(path("a.txt"));
    // Opening quote, five-byte password field, eight text bytes, closing quote and CR LF: 17
    // bytes.
    ASSERT_EQ(bytes.size(), 1 + 5 + 8 + 1 + 2);
    // With no password the field starts with 0xD7; the four bytes after it are fillers, whose
    // alphabet positions must be at most 30.
    EXPECT_EQ(bytes.left(2), QByteArray("\"\xD7"));
    for (int i = 2; i < 6; ++i) {
        const auto p =
            CipherAlphabet::shared().first_position(static_cast<unsigned char>(bytes[i]));
        ASSERT_TRUE(p.has_value());
        EXPECT_LE(*p, 30);
    }
    // ò is held as the single byte 0xF2, so the eight characters stay eight bytes.
    EXPECT_EQ(bytes.mid(6), QByteArray("DB0r,\xF2pg\"\r\n"));
}

TEST_F(FileCommandsTest, SavesWithAThreeCharacterPassword) {
    box.text = u"DB0r";
    dialogs.answer(MessageAnswer::Yes).type(u"abc").choose_save(path("a.txt"));
    box.save(commands);

    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].prompt, kSavePrompt);
    EXPECT_EQ(dialogs.prompts[0].title, kPasswordTitle);
    const QByteArray bytes = bytes_of(path("a.txt"));
    // With "abc" the field holds the three scrambled characters, then 0xD7, then one filler at
    // byte 5, which is left unchecked: 1 + 5 + 4 + 3 = 13.
    ASSERT_EQ(bytes.size(), 1 + 5 + 4 + 3);
    const QByteArray start = QByteArray(1, '"') + char(scrambled(u'a')) + char(scrambled(u'b')) +
                             char(scrambled(u'c')) + '\xD7';
    EXPECT_EQ(bytes.left(5), start);
    EXPECT_EQ(bytes.mid(6), QByteArray("DB0r\"\r\n"));
}

TEST_F(FileCommandsTest, SavedFilesOpenAgain) {
    struct Case {
        std::u16string password;
        bool asks;
    } cases[] = {{u"", false}, {u"abc", true}, {u"Ab3;9", true}, {u"è £", true}};
    for (const auto& c : cases) {
        ScriptedDialogs d;
        FakeBox b;
        FileCommands cmds(d, random);
        b.text = u"testo, \"codificato\"";
        const QString file = path("round.txt");
        d.answer(MessageAnswer::Yes).type(c.password).choose_save(file);
        b.save(cmds);
        b.text = u"something else";
        d.choose_open(file);
        if (c.asks) {
            d.type(c.password);
        }
        b.open(cmds);
        EXPECT_EQ(b.text, u"testo, \"codificato\"");
        EXPECT_EQ(b.loads, 1);
        // The save always prompts once, since the Yes answer asks for a password and an empty one
        // is typed; the open adds a second prompt only when the file has a password.
        EXPECT_EQ(d.prompts.size(), c.asks ? 2u : 1u);
        EXPECT_TRUE(d.script_used_up());
    }
}

// Traced: "abcdef" is six characters and gets kTooLong, "ab×" and "a\"b" get kUnusable, and
// "abcde" fits; messages[0] is the save question.
TEST_F(FileCommandsTest, AsksAgainUntilThePasswordFits) {
    box.text = u"x";
    dialogs.answer(MessageAnswer::Yes)
        .type(u"abcdef")
        .type(u"ab×")
        .type(u"a\"b")
        .type(u"abcde")
        .choose_save(path("a.txt"));
    box.save(commands);
    ASSERT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(dialogs.messages[1], kTooLong);
    EXPECT_EQ(dialogs.messages[2], kUnusable);
    EXPECT_EQ(dialogs.messages[3], kUnusable);
    EXPECT_EQ(dialogs.prompts.size(), 4u);
    // The five characters fill the field exactly: 1 + 5 + 1 + 3 = 10 bytes.
    EXPECT_EQ(bytes_of(path("a.txt")).size(), 1 + 5 + 1 + 3);
}

TEST_F(FileCommandsTest, CancelledPasswordSavesWithoutPassword) {
    box.text = u"x";
    dialogs.answer(MessageAnswer::Yes).type(u"").choose_save(path("a.txt"));
    box.save(commands);
    // An empty answer at the prompt gives the no-password field, whose byte 1 is 0xD7.
    EXPECT_EQ(bytes_of(path("a.txt")).mid(1, 1), QByteArray("\xD7"));
}

TEST_F(FileCommandsTest, CancelledSaveDialogWritesNothing) {
    box.text = u"x";
    dialogs.answer(MessageAnswer::No).choose_save(QString());
    box.save(commands);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // Only the save question was shown; the cancelled dialog brings no message.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Closing the question with Esc or its close box ends the save before any
// prompt or dialog.
TEST_F(FileCommandsTest, AClosedSaveQuestionWritesNothing) {
    box.text = u"x";
    dialogs.answer(MessageAnswer::Cancel);
    box.save(commands);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.prompts.empty());
    EXPECT_EQ(dialogs.file_dialogs_shown, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FileCommandsTest, TextThatTheFileCannotHoldIsNotSaved) {
    // U+4E2D is refused after the question with kCannotStore, and the file dialog never opens.
    box.text = u"ab\u4E2Dc";
    dialogs.answer(MessageAnswer::No);
    box.save(commands);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1], kCannotStore);
    EXPECT_EQ(dialogs.file_dialogs_shown, 0);
}

TEST_F(FileCommandsTest, SavingReplacesAnExistingFile) {
    // A 1000-byte file must shrink to the nine bytes of an empty save, so the old content cannot
    // survive past the end of the new one.
    ASSERT_EQ(FileStore::write(file_path(path("a.txt")), QByteArray(1000, 'z')), std::nullopt);
    box.text = u"";
    dialogs.answer(MessageAnswer::No).choose_save(path("a.txt"));
    box.save(commands);
    // 1 + 5 + 0 + 1 + 2 = 9 bytes: an empty text still gets its field, quotes and line end.
    EXPECT_EQ(bytes_of(path("a.txt")).size(), 1 + 5 + 1 + 2);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// The save dialog asks before it gives an existing file: the save writes where
// the dialog ends, and a No that ends in a cancel writes nothing.
TEST_F(FileCommandsTest, AFileIsReplacedOnlyWhenTheUserSaysSo) {
    const QByteArray old(1000, 'z');
    // A file saved from "DB0r" without password, less the four fillers drawn for
    // its password field.
    const auto saved_text = [](const QByteArray& bytes) { return bytes.left(2) + bytes.mid(6); };
    // What saved_text keeps of a file saved from "DB0r": the quote and 0xD7, then the text, quote
    // and CR LF, with the random fillers at bytes 2 to 5 cut out.
    const QByteArray saved = "\"\xD7"
                             "DB0r\"\r\n";
    const struct Case {
        const char* what;
        std::function<void(ScriptedDialogs&)> choose;
        bool a_replaced, b_written;
    } cases[] = {
        {"No, then cancel",
         [this](ScriptedDialogs& d) {
             d.choose_save_over(path("a.txt"), MessageAnswer::No).choose_save(QString());
         },
         false, false},
        {"No, then another name",
         [this](ScriptedDialogs& d) {
             d.choose_save_over(path("a.txt"), MessageAnswer::No).choose_save(path("b.txt"));
         },
         false, true},
        {"Yes",
         [this](ScriptedDialogs& d) { d.choose_save_over(path("a.txt"), MessageAnswer::Yes); },
         true, false},
    };
    // Each case builds its own dialogs and commands, so one case's replace questions and used
    // files do not carry over; a.txt is rewritten and b.txt removed first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("b.txt"));
        ASSERT_EQ(FileStore::write(file_path(path("a.txt")), old), std::nullopt);
        ScriptedDialogs d;
        FakeBox b;
        FileCommands cmds(d, random);
        b.text = u"DB0r";
        d.answer(MessageAnswer::No);
        c.choose(d);
        // The save reports success exactly when a file was written, whether a.txt or b.txt.
        EXPECT_EQ(b.save(cmds), c.a_replaced || c.b_written);
        EXPECT_EQ(d.replace_questions, std::vector<QString>{path("a.txt")});
        EXPECT_TRUE(d.script_used_up());
        EXPECT_EQ(d.file_dialogs_shown, 1);
        if (c.a_replaced) {
            EXPECT_EQ(saved_text(bytes_of(path("a.txt"))), saved);
        } else {
            EXPECT_EQ(bytes_of(path("a.txt")), old);
        }
        if (c.b_written) {
            EXPECT_EQ(saved_text(bytes_of(path("b.txt"))), saved);
        } else {
            EXPECT_FALSE(QFileInfo::exists(path("b.txt")));
        }
        // One used file when something was written, none when the save ended in a cancel.
        EXPECT_EQ(d.used_files.size(), c.a_replaced || c.b_written ? 1u : 0u);
    }
}

TEST_F(FileCommandsTest, OpensFixtureFiles) {
    struct Case {
        const char* file;
        std::u16string password; // empty: no prompt expected
    } cases[] = {
        {"no_password.txt", u""}, {"password_abc.txt", u"abc"}, {"password_five.txt", u"Ab3;9"}};
    for (const auto& c : cases) {
        ScriptedDialogs d;
        FakeBox b;
        FileCommands cmds(d, random);
        d.choose_open(fixture(c.file));
        if (!c.password.empty()) {
            d.type(c.password);
        }
        b.open(cmds);
        EXPECT_EQ(b.text, u"DB0ròpgrYur&q") << c.file;
        EXPECT_EQ(b.loads, 1) << c.file;
        EXPECT_TRUE(d.messages.empty()) << c.file;
        if (!c.password.empty()) {
            ASSERT_EQ(d.prompts.size(), 1u);
            EXPECT_EQ(d.prompts[0].prompt, kOpenPrompt);
            EXPECT_EQ(d.prompts[0].title, kPasswordTitle);
        }
    }
}

TEST_F(FileCommandsTest, AWrongPasswordLoadsNothing) {
    // A change of case, an empty answer, a prefix and a longer string: each gives kWrongPassword
    // and leaves the box's text and load count as they were.
    for (std::u16string typed : {u"ABC", u"", u"ab", u"abcd"}) {
        ScriptedDialogs d;
        FakeBox b;
        b.text = u"before";
        FileCommands cmds(d, random);
        d.choose_open(fixture("password_abc.txt")).type(typed);
        b.open(cmds);
        EXPECT_EQ(b.text, u"before");
        EXPECT_EQ(b.loads, 0);
        ASSERT_EQ(d.messages.size(), 1u);
        EXPECT_EQ(d.messages[0], kWrongPassword);
    }
}

// The file is read, taken apart and unlocked under the busy cursor, and no box
// shows under it: not the password prompt, not a message.
TEST_F(FileCommandsTest, AnOpenWorksUnderTheBusyCursorAndAsksWithout) {
    const struct Case {
        const char* file;
        std::u16string typed;
        std::vector<std::string> seen;
    } cases[] = {
        {"no_password.txt", u"", {"open dialog", "file used (busy)"}},
        {"password_abc.txt", u"abc", {"open dialog", "file used (busy)", "input box"}},
        {"password_abc.txt", u"xyz", {"open dialog", "file used (busy)", "input box", "message"}},
        {"short_field.txt", u"", {"open dialog", "file used (busy)", "message"}},
        {"no such file.txt", u"", {"open dialog", "message"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedDialogs d;
        FakeBox b;
        FileCommands cmds(d, random);
        std::vector<std::string> seen;
        // Tags each dialog event with " (busy)" when the override cursor is the wait cursor at
        // that moment, so the expected lists show which steps ran under it.
        d.watch = [&seen](std::string_view what) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            const bool busy = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
            seen.push_back(std::string(what) + (busy ? " (busy)" : ""));
        };
        d.choose_open(fixture(c.file));
        if (!c.typed.empty()) {
            d.type(c.typed);
        }
        b.open(cmds);
        EXPECT_EQ(seen, c.seen);
        // Every path, the failing ones included, must end with no override cursor left on.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(FileCommandsTest, CancelledOpenLoadsNothing) {
    dialogs.choose_open(QString());
    box.open(commands);
    EXPECT_EQ(box.loads, 0);
}

TEST_F(FileCommandsTest, AnEmptyTextSavesAndLoadsEmpty) {
    box.text = u"";
    dialogs.answer(MessageAnswer::No).choose_save(path("e.txt"));
    box.save(commands);
    box.text = u"before";
    dialogs.choose_open(path("e.txt"));
    box.open(commands);
    EXPECT_EQ(box.loads, 1);
    EXPECT_EQ(box.text, u"");
}

TEST_F(FileCommandsTest, WhatSavesAtTheSizeLimitOpensAgainAndOneByteMoreIsRefused) {
    // Quote, field, text, quote and CR LF: nine bytes around the text.
    const std::size_t longest = static_cast<std::size_t>(kMaxEncodedTextLength);
    // Ties the text limit to the file limit: nine bytes around the text.
    ASSERT_EQ(kMaxEncodedTextLength, kMaxEncodedFileBytes - 9);
    box.text = std::u16string(longest, u'q');
    // The euro sign also takes one byte in the file, so the file stays exactly at the limit while
    // carrying a non-ASCII character.
    box.text[longest / 2] = u'\u20AC'; // one byte in the file as well
    const std::u16string saved = box.text;
    dialogs.answer(MessageAnswer::No).choose_save(path("limit.txt"));
    box.save(commands);
    EXPECT_EQ(QFileInfo(path("limit.txt")).size(), kMaxEncodedFileBytes);
    box.text.clear();
    dialogs.choose_open(path("limit.txt"));
    box.open(commands);
    EXPECT_TRUE(box.text == saved);
    // Still only the save question: the open at the limit shows no message.
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Refused before any question or dialog, and nothing written.
    ScriptedDialogs d;
    FileCommands cmds(d, random);
    box.text = std::u16string(longest + 1, u'q');
    box.save(cmds);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0], kTooLongToSave);
    EXPECT_EQ(d.file_dialogs_shown, 0);
    // limit.txt is still the only file, so the refused save wrote nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"limit.txt"});
}

TEST_F(FileCommandsTest, AFileOverTheSizeLimitIsRefusedWithTheLimit) {
    // Quote and 0xD7, then q's, then quote and CR LF: 2 + (kMaxEncodedFileBytes - 4) + 3 bytes,
    // one over the limit.
    QByteArray bytes = QByteArray("\"\xD7") + QByteArray(kMaxEncodedFileBytes - 4, 'q') + "\"\r\n";
    ASSERT_EQ(bytes.size(), kMaxEncodedFileBytes + 1);
    QFile file(path("over.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    box.text = u"before";
    dialogs.choose_open(path("over.txt"));
    box.open(commands);
    EXPECT_EQ(box.loads, 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], file_messages::file_too_large());
}

#ifndef _WIN32
// A name in a folder that others can write may turn into a FIFO at any moment;
// opening one for reading waits for a writer, which must never hold the window.
// (Linux only: FIFOs, and names swapped with renameat2.)
TEST_F(FileCommandsTest, ANameSwappedForAFifoCannotBlockTheOpen) {
    const QString name = path("a.txt");
    const QString other = path("other");
    ASSERT_TRUE(QFile::copy(fixture("no_password.txt"), name));
    // The other name starts as a FIFO with mode 0600.
    ASSERT_EQ(mkfifo(QFile::encodeName(other).constData(), 0600), 0);
    // Runs the loop in a child process; an empty report means it passed.
    const std::string report = test::run_in_child(
        [&] {
            // Swaps the two names as fast as it can, so that every step of an open
            // meets one or the other.
            std::atomic<bool> stop = false;
            std::thread swapper([&] {
                const QByteArray a = QFile::encodeName(name), b = QFile::encodeName(other);
                while (!stop) {
                    // RENAME_EXCHANGE swaps the two names atomically, so at any instant the name
                    // is either the regular file or the FIFO.
                    renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
                }
            });
            int loaded = 0;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            // Runs for at most one second or a million opens; an open that blocked on the FIFO
            // would never let the loop end.
            for (int i = 0; i < 1000000 && std::chrono::steady_clock::now() < end; ++i) {
                ScriptedDialogs d;
                FakeBox b;
                FileCommands cmds(d, random);
                d.choose_open(name);
                b.open(cmds);
                loaded += b.loads;
            }
            stop = true;
            swapper.join();
            // At least one open must load the regular file, so a run in which every open refused
            // would fail too.
            return loaded > 0 ? std::string() : std::string("no open got the file");
        },
        10);
    EXPECT_EQ(report, "");
}
#endif

TEST_F(FileCommandsTest, PaddingIsDrawnBelowPosition96) {
    // A padding draw at the top of [0, 1) must still scramble.
    ScriptedRandom top;
    // Every draw returns 0.9999999, the top of [0, 1), so a padding position scaled from it must
    // still land below 96.
    top.set_fallback(0.9999999);
    FileCommands cmds(dialogs, top);
    box.text = u"x";
    dialogs.answer(MessageAnswer::Yes).type(u"a").choose_save(path("a.txt"));
    box.save(cmds);
    // One password character, one text byte: 1 + 5 + 1 + 3 = 10 bytes.
    EXPECT_EQ(bytes_of(path("a.txt")).size(), 1 + 5 + 1 + 3);
}

} // namespace
} // namespace vq
