// SPDX-License-Identifier: MIT
// The built program, run as a script would run it: arguments, standard streams
// and exit codes.
#include "files/limits.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString fixture(const char* name) {
    return QString(VQ_TEST_DATA "/") + name;
}

struct Finished {
    int code;
    QByteArray out, err;
};

// In a session of its own, so that no terminal of the test run is the program's
// either: a password prompt fails at once instead of waiting.
Finished run(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral("setsid"), QStringList{QStringLiteral(VQ_CLI)} + arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(CliProcess, StandardInputToStandardOutputAndBack) {
    const QByteArray text = "Caro amico,\nti scrivo così mi distraggo un po'.\n";
    const Finished encoded = run({"encode"}, text);
    ASSERT_EQ(encoded.code, 0) << encoded.err.constData();
    EXPECT_TRUE(encoded.err.isEmpty());
    EXPECT_EQ(encoded.out.count('\n'), 1);

    const Finished decoded = run({"decode", "-"}, encoded.out);
    ASSERT_EQ(decoded.code, 0) << decoded.err.constData();
    EXPECT_EQ(decoded.out, text);
}

// A mail reply quotes the encoded line wrapped, with quoted empty lines before,
// between and after its lines: decode reads it as the line it was.
TEST(CliProcess, DecodeReadsAReplyWithQuotedEmptyLines) {
    const QByteArray text = "Ci vediamo domani alle nove, davanti alla stazione.\n";
    const Finished encoded = run({"encode"}, text);
    ASSERT_EQ(encoded.code, 0) << encoded.err.constData();
    const QString line = QString::fromUtf8(encoded.out.chopped(1));
    ASSERT_GT(line.size(), 40);
    const QString pasted = ">\n> " + line.left(40) + "\n>\n> " + line.mid(40) + "\n> \n";
    const Finished decoded = run({"decode"}, pasted.toUtf8());
    EXPECT_EQ(decoded.code, 0) << decoded.err.constData();
    EXPECT_EQ(decoded.out, text);
}

TEST(CliProcess, SaveThenOpenThroughFiles) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("lettera.txt");
    const QString saved = dir.filePath("lettera.vq");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("una riga\n");
    file.close();

    const Finished save = run({"save", saved, plain});
    ASSERT_EQ(save.code, 0) << save.err.constData();
    EXPECT_TRUE(save.out.isEmpty());
    const Finished open = run({"open", saved});
    ASSERT_EQ(open.code, 0) << open.err.constData();
    const Finished decoded = run({"decode"}, open.out);
    EXPECT_EQ(decoded.out, "una riga\n");
    EXPECT_EQ(run({"open", "--decode", saved}).out, "una riga\n");
}

TEST(CliProcess, ExitCodes) {
    QTemporaryDir dir;
    struct Case {
        QStringList arguments;
        QByteArray input;
        int code;
    } cases[] = {
        {{"--help"}, "", 0},
        {{"--version"}, "", 0},
        {{"open", fixture("no_password.txt")}, "", 0},
        {{"encode"}, "", 1},         // nothing to encode
        {{"encode"}, "\xFF\xFE", 1}, // not UTF-8
        {{"decode"}, "abcdefgh", 1}, // not an encoded text
        {{"open", fixture("not_quoted.txt")}, "", 1},
        {{}, "", 2},
        {{"cifra"}, "", 2},
        {{"save", "--password=abc", dir.filePath("p.txt")}, "abc", 2},
        // Without a terminal the password cannot be asked: a script gets an error,
        // never a hang.
        {{"open", fixture("password_abc.txt")}, "abc\n", 4},
        {{"save", "--password", dir.filePath("p.txt")}, "abc\n", 4},
        {{"encode", dir.filePath("missing.txt")}, "", 4},
        {{"save", dir.filePath("no/such/folder.txt")}, "abc\n", 4},
        {{"encode"}, "a\tb", 5},    // no key carries a tab
        {{"encode"}, "abc\n\n", 5}, // ends with a line break after trimming
    };
    for (const auto& c : cases) {
        const std::string what = c.arguments.join(u' ').toStdString();
        const Finished r = run(c.arguments, c.input);
        EXPECT_EQ(r.code, c.code) << what;
        const QByteArray& out = r.out;
        const QByteArray& err = r.err;
        if (c.code == 0) {
            EXPECT_FALSE(out.isEmpty()) << what;
            EXPECT_TRUE(err.isEmpty()) << what;
        } else {
            EXPECT_TRUE(out.isEmpty()) << what;
            EXPECT_TRUE(err.startsWith("vorka-quillet-cli: ")) << what;
            EXPECT_EQ(err.count('\n'), 1) << what << ": " << err.constData();
        }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("p.txt")));
}

// A text with characters that the cipher refuses: the error line names them
// with their line and column, and the program encodes or saves it with their
// stand-ins only when --replace asks for them.
TEST(CliProcess, RefusedCharactersAreNamedAndReplacedOnlyWithTheOption) {
    const QByteArray text = "Primo\nÈ vero: “ciao”\n";
    const QByteArray replaced = "Primo\nE' vero: \"ciao\"\n";
    const Finished refused = run({"encode"}, text);
    EXPECT_EQ(refused.code, 5);
    EXPECT_TRUE(refused.out.isEmpty());
    const QString err = QString::fromUtf8(refused.err);
    const std::string shown = err.toStdString();
    EXPECT_TRUE(err.startsWith("vorka-quillet-cli: Errore nell'esecuzione del programma")) << shown;
    EXPECT_EQ(err.count('\n'), 1) << shown;
    EXPECT_TRUE(err.contains("È (U+00C8) alla riga 2, colonna 1; “ (U+201C) alla riga 2, "
                             "colonna 9; ” (U+201D) alla riga 2, colonna 14."))
        << shown;
    EXPECT_TRUE(err.contains("--replace")) << shown;

    const Finished encoded = run({"encode", "--replace"}, text);
    ASSERT_EQ(encoded.code, 0) << encoded.err.constData();
    EXPECT_TRUE(encoded.err.isEmpty());
    EXPECT_EQ(run({"decode"}, encoded.out).out, replaced);

    QTemporaryDir dir;
    const QString saved = dir.filePath("lettera.vq");
    const Finished unsaved = run({"save", saved}, text);
    EXPECT_EQ(unsaved.code, 5);
    EXPECT_EQ(unsaved.err, refused.err);
    EXPECT_FALSE(QFile::exists(saved));
    const Finished save = run({"save", "--replace", saved}, text);
    ASSERT_EQ(save.code, 0) << save.err.constData();
    EXPECT_EQ(run({"open", "--decode", saved}).out, replaced);

    // A tab has no stand-in: the option changes nothing, and is not suggested.
    const Finished tab = run({"encode", "--replace"}, "È\tb");
    EXPECT_EQ(tab.code, 5);
    EXPECT_TRUE(tab.out.isEmpty());
    EXPECT_EQ(tab.err.toStdString(),
              "vorka-quillet-cli: Errore nell'esecuzione del programma: E' possibile che siano "
              "stati inseriti nel testo caratteri strani non supportati dal programma. Controllare "
              "e ritentare nella codifica. Caratteri non ammessi: È (U+00C8) alla riga 1, colonna "
              "1; tabulazione (U+0009) alla riga 1, colonna 2.\n");
}

// Standard input is a regular file whose offset this process shares: where it
// stands once the program has ended is how much the program took.
TEST(CliProcess, StandardInputIsReadOneBytePastItsLimitAndNoFurther) {
    QTemporaryDir dir;
    struct Case {
        const char* command;
        qint64 limit;
    } cases[] = {{"encode", vq::kMaxPlainTextBytes}, {"decode", vq::kMaxEncodedTextBytes}};
    for (const auto& c : cases) {
        const QString name = dir.filePath(c.command);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(c.limit + (1 << 20)));
        file.close();
        const int input = open(QFile::encodeName(name).constData(), O_RDONLY);
        ASSERT_GE(input, 0);
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(input, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execl(VQ_CLI, VQ_CLI, c.command, nullptr);
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.command;
        EXPECT_EQ(lseek(input, 0, SEEK_CUR), c.limit + 1) << c.command;
        close(input);
    }
}

TEST(CliProcess, AnEndlessInputEndsWithTheSizeLine) {
    for (const char* command : {"encode", "decode"}) {
        QProcess process;
        process.setStandardInputFile(QStringLiteral("/dev/zero"));
        process.start(QStringLiteral(VQ_CLI), {command});
        ASSERT_TRUE(process.waitForFinished(60000)) << command;
        EXPECT_EQ(process.exitCode(), 1) << command;
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(
            process.readAllStandardError().startsWith("vorka-quillet-cli: Il testo è troppo lungo"))
            << command;
    }
}

TEST(CliProcess, HelpIsItalianAndListsTheExitCodes) {
    const Finished help = run({"--help"});
    ASSERT_EQ(help.code, 0);
    const QString text = QString::fromUtf8(help.out);
    EXPECT_TRUE(text.startsWith("Uso: vorka-quillet-cli COMANDO"));
    for (const char* line :
         {"  encode [--replace] [FILE]", "  decode [FILE]",
          "  save [--password | --password-file PFILE] [--replace] OUT",
          "  open [--decode] [--password-file PFILE] FILE", "  3  password errata",
          "Limiti: al massimo 419429 byte per un testo da codificare"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    }
}

// Standard input holds the text or the saved file, a file of the user's own
// the password, and no prompt waits for a terminal.
TEST(CliProcess, StandardInputWhereAFileIsReadAndThePasswordFromAFile) {
    QTemporaryDir dir;
    const QString password = dir.filePath("pw");
    QFile file(password);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    const QString saved = dir.filePath("saved.vq");

    const Finished save = run({"save", "--password-file", password, saved, "-"}, "da uno script\n");
    ASSERT_EQ(save.code, 0) << save.err.constData();
    QFile saved_file(saved);
    ASSERT_TRUE(saved_file.open(QIODevice::ReadOnly));
    const Finished open =
        run({"open", "--decode", "--password-file", password, "-"}, saved_file.readAll());
    ASSERT_EQ(open.code, 0) << open.err.constData();
    EXPECT_EQ(open.out, "da uno script\n");

    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const Finished refused = run({"open", "--password-file", password, saved});
    EXPECT_EQ(refused.code, 4);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.startsWith("vorka-quillet-cli: Il file della password"));
    EXPECT_EQ(run({"open", "--password-file", "-", saved}, "abc\n").code, 2);
}

} // namespace
