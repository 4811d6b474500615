// SPDX-License-Identifier: MIT
#include "cli/cli_commands.h"

#include "cipher/decoder.h"
#include "cipher/fast_random.h"
#include "cipher/refused_characters.h"
#include "cli/cli_texts.h"
#include "files/file_messages.h"
#include "files/file_store.h"
#include "files/limits.h"
#include "messages/code_messages.h"
#include "support/fake_box.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_environment.h"
#include "windows/file_commands.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <new>
#include <thread>

#include <sys/stat.h>

namespace vq::cli {
namespace {

using test::ScriptedEnvironment;

QString fixture(const char* name) {
    // VQ_TEST_DATA is a string literal macro, so the directory and the "/" are joined at compile
    // time and only the file name is appended at run time.
    return QString(VQ_TEST_DATA "/") + name;
}

// ScriptedEnvironment records every prompt it is asked, and the tests compare that sequence with
// these strings: a protected save asks kSavePrompt then kRepeatPrompt, and a protected open asks
// kOpenPrompt once.
const std::u16string kSavePrompt(vq::file_messages::save_prompt());
const std::u16string kRepeatPrompt = u"Ripeti la password:";
const std::u16string kOpenPrompt(vq::file_messages::open_prompt());
// The encoded text that every fixture with a layout fault-free holds.
const std::u16string kFixtureText = u"DB0ròpgrYur&q";

// Each test gets a fresh environment, random source and temporary directory. Within one test the
// same env serves every call, so its input, typed queue and prompts carry over unless a test
// resets them.
class CliCommandsTest : public ::testing::Test {
protected:
    // An empty input makes the command read env.input, and an empty output leaves the result in
    // CommandResult.output; every test below relies on this.
    CommandResult run(Command command, QString input = {}, QString output = {},
                      bool password = false, bool decode = false) {
        Arguments a;
        a.command = command;
        a.input = file_path(input);
        a.output = file_path(output);
        a.password = password;
        a.decode = decode;
        return run_command(a, env, random);
    }
    // Each call overwrites env.input, so successive encode and decode calls in one test do not see
    // each other's input.
    CommandResult encode_stdin(QByteArray text) {
        env.input = std::move(text);
        return run(Command::Encode);
    }
    CommandResult decode_stdin(QByteArray text) {
        env.input = std::move(text);
        return run(Command::Decode);
    }
    QString path(const char* name) const { return dir.filePath(name); }
    static std::u16string u16(const QByteArray& utf8) {
        return QString::fromUtf8(utf8).toStdU16String();
    }

    ScriptedEnvironment env;
    FastRandom random;
    QTemporaryDir dir;
};

// The texts cover a trailing line break, none, accented letters, quotes and an empty line in the
// middle.
TEST_F(CliCommandsTest, EncodeThenDecodeGivesTheTextBackWithTerminalLineBreaks) {
    for (const QByteArray& text :
         {QByteArray("Ciao, mondo!\n"), QByteArray("due\nrighe\n"), QByteArray("senza a capo"),
          QByteArray("\"virgolette\" e à è ì ò ù\n\nriga dopo una vuota\n")}) {
        const CommandResult encoded = encode_stdin(text);
        ASSERT_EQ(encoded.code, ExitCode::Ok) << text.constData();
        ASSERT_TRUE(encoded.output.endsWith('\n'));
        // The only line break is the final one, so the inner breaks of "due\nrighe\n" are carried
        // inside the encoded line.
        EXPECT_EQ(encoded.output.count('\n'), 1) << "one line, ready to paste";
        EXPECT_TRUE(encoded.error.empty());

        // The encoded output is fed back with its final line break, as a user would paste it.
        const CommandResult decoded = decode_stdin(encoded.output);
        ASSERT_EQ(decoded.code, ExitCode::Ok);
        // One trailing line break is trimmed before encoding, as in the window, and
        // the decoding is printed as a line.
        EXPECT_EQ(decoded.output, text.endsWith('\n') ? text : text + '\n');
    }
}

// A text copied from a mail reply, wrapped and quoted, decodes as the line it
// was; the table of quotings is the cipher's (quoted_text_test).
TEST_F(CliCommandsTest, DecodeTakesAReplysQuoteMarksAway) {
    const QByteArray text = "Ci vediamo domani alle nove, davanti alla stazione; porta l'ombrello!";
    const CommandResult encoded = encode_stdin(text + '\n');
    ASSERT_EQ(encoded.code, ExitCode::Ok);
    // chopped(1) drops the final line break so that the line alone can be cut into pieces.
    const QString line = QString::fromUtf8(encoded.output.chopped(1));
    // More than 60 characters guarantees three non-empty slices: 0 to 29, 30 to 59 and 60 to the
    // end.
    ASSERT_GT(line.size(), 2 * 30);
    // Each slice gets a double quote prefix and a CRLF ending, as a twice-quoted, wrapped mail
    // reply shows it.
    const QString quoted =
        "> > " + line.left(30) + "\r\n> > " + line.mid(30, 30) + "\r\n> > " + line.mid(60) + "\r\n";
    const CommandResult decoded = decode_stdin(quoted.toUtf8());
    EXPECT_EQ(decoded.code, ExitCode::Ok);
    EXPECT_EQ(decoded.output, text + '\n');
}

TEST_F(CliCommandsTest, TheCipherCarriesCrLfWhereTheTerminalTypedLf) {
    const CommandResult encoded = encode_stdin("a\nb\n");
    ASSERT_EQ(encoded.code, ExitCode::Ok);
    // cipher_decode is called directly, without the command, to see the cipher's own line breaks.
    // For "a\nb\n" the trailing break is trimmed and the inner LF becomes CRLF.
    const auto plain = cipher_decode(u16(encoded.output.chopped(1)));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, u"a\r\nb");
}

TEST_F(CliCommandsTest, EncodeReadsANamedFileInsteadOfStandardInput) {
    QFile file(path("plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("dal file\n");
    file.close();
    // Standard input holds a different text and input_reads stays 0, which shows that the named
    // file was used and standard input was never touched.
    env.input = QByteArray("dallo standard input\n");
    const CommandResult encoded = run(Command::Encode, file.fileName());
    ASSERT_EQ(encoded.code, ExitCode::Ok);
    EXPECT_EQ(env.input_reads, 0);
    EXPECT_EQ(decode_stdin(encoded.output).output, "dal file\n");
}

TEST_F(CliCommandsTest, FailuresGiveTheirCodeTheirLineAndNoOutput) {
    // Every case feeds standard input only. "caff\xE8" holds a lone byte that is not valid UTF-8,
    // and "caff\xC3" ends inside a two-byte sequence. For the tab, {1, 1, 2} follows the same
    // position order as the refused-character table further down.
    struct Case {
        const char* what;
        Command command;
        QByteArray input;
        ExitCode code;
        std::u16string error;
    } cases[] = {
        {"empty text", Command::Encode, "", ExitCode::BadInput,
         vq::code_messages::empty_text().text},
        {"not UTF-8", Command::Encode, "caff\xE8\n", ExitCode::BadInput,
         u"Il testo non è in UTF-8."},
        {"cut in the middle of a character", Command::Encode, "caff\xC3", ExitCode::BadInput,
         u"Il testo non è in UTF-8."},
        {"two trailing line breaks", Command::Encode, "abc\n\n", ExitCode::CannotEncode,
         vq::code_messages::encoding_failed().text},
        {"a text no key carries", Command::Encode, "a\tb", ExitCode::CannotEncode,
         vq::code_messages::refused_characters_line({{{U'\t', {1, 1, 2}}}, false})},
        {"empty encoded text", Command::Decode, "\n", ExitCode::BadInput,
         vq::code_messages::empty_encoded_text().text},
        {"key not two digits", Command::Decode, "abcdefgh\n", ExitCode::BadInput,
         vq::code_messages::decoding_failed().text},
        {"one character", Command::Decode, "x", ExitCode::BadInput,
         vq::code_messages::decoding_failed().text},
    };
    // Every failure must give its exit code and exactly its message, and must print nothing on
    // standard output.
    for (const auto& c : cases) {
        env.input = c.input;
        const CommandResult r = run(c.command);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_TRUE(r.output.isEmpty()) << c.what;
    }
}

// A text with characters that the cipher refuses is refused with them named,
// after the terminal's line breaks became the cipher's; --replace puts their
// stand-ins in where every one has one, and nothing does without it.
TEST_F(CliCommandsTest, RefusedCharactersAreNamedOrReplacedOnRequest) {
    const std::u16string hint(cli_texts::replace_hint());
    const auto line = [](std::vector<RefusedCharacter> refused) {
        return vq::code_messages::refused_characters_line({std::move(refused), false});
    };
    const struct Case {
        const char* what;
        QByteArray input;
        bool replace;
        std::u16string error; // empty: encoded
        QByteArray decoded;
    } cases[] = {
        {"stand-ins, not asked for", "È vero\n“ciao”\n", false,
         line({{U'È', {0, 1, 1}}, {U'“', {8, 2, 1}}, {U'”', {13, 2, 6}}}) + u" " + hint, ""},
        {"stand-ins, asked for", "È vero\n“ciao”\n", true, u"", "E' vero\n\"ciao\"\n"},
        {"one without a stand-in, asked for", "È costato\r\n5 €\n", true,
         line({{U'È', {0, 1, 1}}, {U'€', {13, 2, 3}}}), ""},
        {"one without a stand-in, not asked for", "5 €", false, line({{U'€', {2, 1, 3}}}), ""},
        {"nothing to replace, asked for", "già \"fatto\"\n", true, u"", "già \"fatto\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.input = c.input;
        Arguments a;
        a.command = Command::Encode;
        a.replace = c.replace;
        // run_command is called directly because the fixture's run helper has no parameter for
        // replace.
        const CommandResult r = run_command(a, env, random);
        EXPECT_EQ(r.error, c.error);
        if (c.error.empty()) {
            ASSERT_EQ(r.code, ExitCode::Ok);
            EXPECT_EQ(decode_stdin(r.output).output, c.decoded);
        } else {
            EXPECT_EQ(r.code, ExitCode::CannotEncode);
            EXPECT_TRUE(r.output.isEmpty());
        }
    }
}

TEST_F(CliCommandsTest, UnreadableInputFilesAndStreamsCannotBeRead) {
    // nullopt makes every read of standard input fail. The three inputs are standard input, a file
    // that does not exist and a directory.
    env.input = std::nullopt;
    for (const QString& input : {QString(), path("missing.txt"), dir.path()}) {
        for (Command command : {Command::Encode, Command::Decode, Command::Open}) {
            // Open is left out when no file is named, so only its two file cases run.
            if (command == Command::Open && input.isEmpty()) {
                continue;
            }
            const CommandResult r = run(command, input);
            EXPECT_EQ(r.code, ExitCode::CannotReadOrWrite) << input.toStdString();
            // The message tells standard input apart from a named file.
            EXPECT_EQ(r.error, input.isEmpty() ? u"Impossibile leggere lo standard input."
                                               : vq::file_messages::cannot_read_file().text);
            EXPECT_TRUE(r.output.isEmpty());
        }
    }
}

// The cases cover no password, three and five characters, and the empty password typed twice.
TEST_F(CliCommandsTest, SavedFilesOpenAgainWithAndWithoutPassword) {
    struct Case {
        const char* file;
        bool protect;
        std::u16string password;
    } cases[] = {{"plain.txt", false, u""},
                 {"abc.txt", true, u"abc"},
                 {"five.txt", true, u"Ab3;9"},
                 {"blank.txt", true, u""}};
    for (const auto& c : cases) {
        // Each save has its own environment, so its prompts are only the save's, while the
        // fixture's env serves the opens.
        ScriptedEnvironment save_env;
        save_env.input = QByteArray("testo da salvare\nin due righe\n");
        if (c.protect) {
            // The same password is queued twice: once for the password and once for its
            // repetition.
            save_env.typed = {c.password, c.password};
        }
        Arguments a;
        a.command = Command::Save;
        a.output = file_path(path(c.file));
        a.password = c.protect;
        const CommandResult saved = run_command(a, save_env, random);
        ASSERT_EQ(saved.code, ExitCode::Ok) << c.file;
        EXPECT_TRUE(saved.output.isEmpty());
        if (c.protect) {
            EXPECT_EQ(save_env.prompts, (std::vector{kSavePrompt, kRepeatPrompt}));
        }

        // A file protected by the empty password opens without a prompt, as one
        // saved from the window with a cancelled password box does.
        if (!c.password.empty()) {
            env.typed = {c.password};
        }
        // Prompts are cleared because env is shared across cases; the count below must be this
        // open's alone.
        env.prompts.clear();
        // decode is true, so the opened file prints the plain text, with the terminal's line
        // breaks, instead of its encoded line.
        const CommandResult opened = run(Command::Open, path(c.file), {}, false, true);
        ASSERT_EQ(opened.code, ExitCode::Ok) << c.file;
        EXPECT_EQ(opened.output, "testo da salvare\nin due righe\n");
        EXPECT_EQ(env.prompts.size(), c.password.empty() ? 0u : 1u);
    }
}

// Without decode, open prints the encoded text the file holds. All three fixtures hold the same
// text, whatever their password.
TEST_F(CliCommandsTest, OpenPrintsTheEncodedTextOfTheFixtures) {
    struct Case {
        const char* file;
        std::u16string password;
    } cases[] = {
        {"no_password.txt", u""}, {"password_abc.txt", u"abc"}, {"password_five.txt", u"Ab3;9"}};
    for (const auto& c : cases) {
        if (!c.password.empty()) {
            env.typed = {c.password};
        }
        const CommandResult r = run(Command::Open, fixture(c.file));
        ASSERT_EQ(r.code, ExitCode::Ok) << c.file;
        EXPECT_EQ(u16(r.output), kFixtureText + u"\n") << c.file;
        // An empty queue shows that the one typed password was consumed, or that none was needed.
        EXPECT_TRUE(env.typed.empty());
    }
}

TEST_F(CliCommandsTest, AWrongPasswordOrNoTerminalPrintsNothing) {
    // "abd" differs from the fixture's "abc" by its last character.
    env.typed = {u"abd"};
    CommandResult r = run(Command::Open, fixture("password_abc.txt"), {}, false, true);
    EXPECT_EQ(r.code, ExitCode::WrongPassword);
    EXPECT_EQ(r.error, vq::file_messages::wrong_password().text);
    EXPECT_TRUE(r.output.isEmpty());
    EXPECT_EQ(env.prompts, std::vector{kOpenPrompt});

    // The typed queue is now empty. An empty queue acts as no terminal, which is a read or write
    // failure and not a wrong password.
    r = run(Command::Open, fixture("password_abc.txt"));
    EXPECT_EQ(r.code, ExitCode::CannotReadOrWrite);
    EXPECT_EQ(r.error, u"Impossibile chiedere la password: nessun terminale disponibile.");
    EXPECT_TRUE(r.output.isEmpty());
}

// Each damaged file is refused before any password is asked.
TEST_F(CliCommandsTest, DamagedFilesAreBadInput) {
    for (const char* name :
         {"empty.txt", "not_quoted.txt", "no_closing_quote.txt", "short_field.txt",
          "field_outside_alphabet.txt", "unassigned_byte.txt"}) {
        const CommandResult r = run(Command::Open, fixture(name));
        EXPECT_EQ(r.code, ExitCode::BadInput) << name;
        EXPECT_EQ(r.error, vq::file_messages::damaged_file().text) << name;
        EXPECT_TRUE(r.output.isEmpty()) << name;
        EXPECT_TRUE(env.prompts.empty()) << name;
    }
}

// Each case is stopped before anything is written. A too long or unusable password is refused
// after the first prompt, before any repetition is asked. A mismatch or a missing second answer is
// refused after both prompts.
TEST_F(CliCommandsTest, APasswordTheSaveRefusesWritesNothing) {
    struct Case {
        const char* what;
        std::deque<std::u16string> typed;
        ExitCode code;
        std::u16string error;
        std::size_t prompts;
    } cases[] = {
        {"too long",
         {u"sei654"},
         ExitCode::BadInput,
         vq::file_messages::password_too_long().text,
         1},
        {"unusable",
         {u"ab\tc"},
         ExitCode::BadInput,
         vq::file_messages::password_unusable().text,
         1},
        {"different", {u"abc", u"abd"}, ExitCode::BadInput, u"Le due password non coincidono.", 2},
        {"no terminal",
         {},
         ExitCode::CannotReadOrWrite,
         u"Impossibile chiedere la password: nessun terminale disponibile.",
         1},
        {"no terminal the second time",
         {u"abc"},
         ExitCode::CannotReadOrWrite,
         u"Impossibile chiedere la password: nessun terminale disponibile.",
         2},
    };
    const QString target = path("kept.txt");
    for (const auto& c : cases) {
        // The target is rewritten before each case, so each case checks on its own that the
        // earlier content survives.
        ASSERT_EQ(FileStore::write(file_path(target), "what was there"), std::nullopt);
        ScriptedEnvironment save_env;
        save_env.input = QByteArray("segreto\n");
        save_env.typed = c.typed;
        Arguments a;
        a.command = Command::Save;
        a.output = file_path(target);
        a.password = true;
        const CommandResult r = run_command(a, save_env, random);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(save_env.prompts.size(), c.prompts) << c.what;
        // std::get throws if the read failed, which fails the test as well.
        EXPECT_EQ(std::get<QByteArray>(FileStore::read(file_path(target), 1024)), "what was there")
            << c.what;
    }
}

TEST_F(CliCommandsTest, ASaveThatFailsLeavesNoFile) {
    // One trailing break is trimmed and the second remains, which cannot be encoded.
    env.input = QByteArray("abc\n\n"); // cannot be encoded
    CommandResult r = run(Command::Save, {}, path("never.txt"));
    EXPECT_EQ(r.code, ExitCode::CannotEncode);
    EXPECT_FALSE(QFile::exists(path("never.txt")));

    env.input = QByteArray("abc\n");
    // The folder does not exist, so writing fails and no partial file is left behind.
    r = run(Command::Save, {}, path("missing/folder.txt"));
    EXPECT_EQ(r.code, ExitCode::CannotReadOrWrite);
    // No reason that the line could give: the file's name ends it.
    EXPECT_EQ(r.error, vq::file_messages::save_failed().text + u" " +
                           path("missing/folder.txt").toStdU16String());
    EXPECT_FALSE(QFile::exists(path("missing/folder.txt")));
}

#ifndef _WIN32
// A pipe given as FILE, as `encode <(cmd)` gives one, is read like standard
// input, up to the same limit. (Windows has no pipes with a file name.)
TEST_F(CliCommandsTest, APipeGivenAsFileIsRead) {
    const QString fifo = path("pipe");
    // A named FIFO with owner-only access, created inside the temporary directory.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The second case is one byte over the plain text limit and must be refused as bad input.
    for (const auto& [text, code] :
         {std::pair{QByteArray("da una pipe\n"), ExitCode::Ok},
          std::pair{QByteArray(kMaxPlainTextBytes + 1, 'a'), ExitCode::BadInput}}) {
        // Opening a FIFO for writing blocks until a reader opens it, so the writer runs in its own
        // thread while the command reads. It is joined after the run.
        std::thread writer([&fifo, &text] {
            QFile out(fifo);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(text);
            }
        });
        const CommandResult r = run(Command::Encode, fifo);
        writer.join();
        ASSERT_EQ(r.code, code) << text.size();
        if (code == ExitCode::Ok) {
            // The text already ends with a line break, so the decoded output must equal it
            // exactly.
            EXPECT_EQ(decode_stdin(r.output).output, text);
        }
    }
}
#endif

// Standard input whose reading runs out of memory, as a huge input does under a
// memory limit.
class StarvedEnvironment final : public CliEnvironment {
public:
    // Every read throws std::bad_alloc, so each command fails at its first read of standard input.
    std::variant<QByteArray, ReadFailure> read_standard_input(qint64 /*max_bytes*/) override {
        throw std::bad_alloc();
    }
    // No password is ever available, but a read always fails before one would be asked.
    std::optional<std::u16string> ask_password(std::u16string_view /*prompt*/) override {
        return std::nullopt;
    }
};

// Memory running out is said as such, whichever command it stops, and never as
// a failed encoding or a text that does not decode.
TEST_F(CliCommandsTest, EveryCommandThatRunsOutOfMemorySaysSo) {
    StarvedEnvironment starved;
    // With no input named, every command reads standard input and hits the throw; save also gets
    // an output path so that its file can be checked afterwards.
    for (const Command command : {Command::Encode, Command::Decode, Command::Save, Command::Open}) {
        Arguments a;
        a.command = command;
        if (command == Command::Save) {
            a.output = file_path(path("never.vq"));
        }
        const CommandResult r = run_command(a, starved, random);
        EXPECT_EQ(r.code, ExitCode::OutOfMemory) << static_cast<int>(command);
        EXPECT_EQ(r.error, u"Memoria insufficiente: il comando non è stato portato a termine.")
            << static_cast<int>(command);
        EXPECT_TRUE(r.output.isEmpty());
    }
    // A save stopped by memory must create no file.
    EXPECT_FALSE(QFile::exists(path("never.vq")));
}

// The window's file commands and the command-line program read each other's files.
TEST_F(CliCommandsTest, FilesGoBothWaysBetweenTheWindowAndTheCommandLine) {
    // Saved here, opened by "Apri un file".
    env.input = QByteArray("dalla riga di comando\n");
    // The password is queued twice for the save's two prompts; the true argument below asks for a
    // password.
    env.typed = {u"Ab3;9", u"Ab3;9"};
    ASSERT_EQ(run(Command::Save, {}, path("cli.txt"), true).code, ExitCode::Ok);
    {
        vq::test::ScriptedDialogs dialogs;
        vq::test::FakeBox box;
        FileCommands commands(dialogs, random);
        // The scripted dialog picks the file and then types its password.
        dialogs.choose_open(path("cli.txt")).type(u"Ab3;9");
        box.open(commands);
        ASSERT_EQ(box.loads, 1);
        // The box holds the encoded text, and decoding it gives the line without the trailing
        // break the command trimmed.
        EXPECT_EQ(cipher_decode(box.text), u"dalla riga di comando");
    }
    // Saved by "Salva in un file", opened here.
    {
        vq::test::ScriptedDialogs dialogs;
        vq::test::FakeBox box;
        FileCommands commands(dialogs, random);
        env.input = QByteArray("dalla finestra\ncon due righe\n");
        const CommandResult encoded = run(Command::Encode);
        ASSERT_EQ(encoded.code, ExitCode::Ok);
        // The box takes the encoded line without its final line break, as the window would show
        // it.
        box.text = u16(encoded.output.chopped(1));
        // The script answers Yes to the one message, types "abc" and then picks the target file,
        // in that order.
        dialogs.answer(MessageAnswer::Yes).type(u"abc").choose_save(path("window.txt"));
        box.save(commands);
        // Exactly one message was shown and every scripted step was used.
        ASSERT_TRUE(dialogs.messages.size() == 1 && dialogs.script_used_up());
    }
    // The file saved by the window opens with the same password, and the window's CRLF breaks come
    // back as LF, each line ending with one.
    env.typed = {u"abc"};
    const CommandResult opened = run(Command::Open, path("window.txt"), {}, false, true);
    ASSERT_EQ(opened.code, ExitCode::Ok);
    EXPECT_EQ(opened.output, "dalla finestra\ncon due righe\n");
}

} // namespace
} // namespace vq::cli
