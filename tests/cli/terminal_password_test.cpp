// SPDX-License-Identifier: MIT
// The built program under a pseudo-terminal, as a person types into it: the
// password is asked there, is not shown, and the terminal keeps its echo after,
// also when the program is stopped, continued or ended at the prompt.
#include "support/cli_terminal.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <termios.h>

#include <string>

namespace {

using vq::test::kStopped;
using vq::test::Terminal;

// The prompt must turn ECHO off but keep ECHONL, so the Enter typed after the password still ends
// the line. The transcript holds everything the terminal showed, so finding no "abc" in it proves
// the typed password was never echoed.
TEST(TerminalPassword, OpenAsksWithoutShowingWhatIsTyped) {
    Terminal t({"open", "--decode", VQ_TEST_DATA "/password_abc.txt"});
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("Inserisci la password: ")) << t.transcript.constData();
    EXPECT_TRUE(t.local_modes() & ECHONL);
    EXPECT_FALSE(t.local_modes() & ECHO);
    t.type("abc\n");
    // finish() gives the program's exit code; the transcript is streamed on failure so the
    // terminal's output shows what went wrong.
    EXPECT_EQ(t.finish(), 0) << t.transcript.constData();
    EXPECT_FALSE(t.transcript.contains("abc")) << t.transcript.constData();
    EXPECT_TRUE(t.transcript.contains("ciao, mondo")) << t.transcript.constData();
    // Checked after the program has ended: the terminal must be left with echo on.
    EXPECT_TRUE(t.local_modes() & ECHO);
}

// The save asks for the password, then for it again; the file it writes is then opened in a second
// terminal to prove the password was really used.
TEST(TerminalPassword, SaveAsksTwiceAndTheFileOpensWithThatPassword) {
    QTemporaryDir dir;
    const std::string plain = dir.filePath("plain.txt").toStdString();
    const std::string saved = dir.filePath("saved.vq").toStdString();
    QFile file(QString::fromStdString(plain));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("riservato\n");
    file.close();
    {
        // The inner block ends this terminal before the open below runs.
        Terminal t({"save", "--password", saved, plain});
        ASSERT_TRUE(t.wait_for("massimo di 5 caratteri ")) << t.transcript.constData();
        t.type("x9!\n");
        ASSERT_TRUE(t.wait_for("Ripeti la password: ")) << t.transcript.constData();
        t.type("x9!\n");
        EXPECT_EQ(t.finish(), 0) << t.transcript.constData();
        // The password was typed twice, yet neither typing may show in the transcript.
        EXPECT_FALSE(t.transcript.contains("x9!"));
    }
    Terminal t({"open", "--decode", saved});
    ASSERT_TRUE(t.wait_for("Inserisci la password: "));
    t.type("x9!\n");
    EXPECT_EQ(t.finish(), 0);
    EXPECT_TRUE(t.transcript.contains("riservato"));
}

// The program reports a wrong password and exits with 3, yet it must still give the terminal its
// echo back on this failing path.
TEST(TerminalPassword, AWrongPasswordEndsWithItsCode) {
    Terminal t({"open", VQ_TEST_DATA "/password_abc.txt"});
    ASSERT_TRUE(t.wait_for("Inserisci la password: "));
    t.type("abd\n");
    EXPECT_EQ(t.finish(), 3);
    EXPECT_TRUE(t.transcript.contains("password inserita NON VALIDA"));
    EXPECT_TRUE(t.local_modes() & ECHO);
}

TEST(TerminalPassword, AStopAtThePromptGivesEchoBackUntilTheProgramContinues) {
    // AsJob runs the program as a job that Ctrl-Z can stop; foreground() gives the process that
    // the signals below are sent to.
    Terminal t({"open", "--decode", VQ_TEST_DATA "/password_abc.txt"}, Terminal::Run::AsJob);
    const QByteArray prompt = "Inserisci la password: ";
    ASSERT_TRUE(t.wait_for(prompt)) << t.transcript.constData();
    const pid_t job = t.foreground();
    ASSERT_GT(job, 0);
    t.type("ab");   // begun before the stop; the fresh prompt starts over
    t.type("\x1a"); // Ctrl-Z
    ASSERT_TRUE(t.wait_for(kStopped)) << t.transcript.constData();
    EXPECT_TRUE(t.local_modes() & ECHO) << "the shell must get its echo back";

    // The job is continued with SIGCONT sent straight to it. It must print the prompt again and
    // turn echo back off.
    ASSERT_EQ(kill(job, SIGCONT), 0);
    ASSERT_TRUE(t.wait_for(prompt, 2)) << t.transcript.constData();
    EXPECT_FALSE(t.local_modes() & ECHO);
    // Exit 0 with "abc" proves the "ab" typed before the stop was dropped, not put in front of
    // this answer.
    t.type("abc\n");
    EXPECT_EQ(t.finish(), 0) << t.transcript.constData();
    EXPECT_FALSE(t.transcript.contains("abc")) << t.transcript.constData();
    EXPECT_TRUE(t.transcript.contains("ciao, mondo")) << t.transcript.constData();
    EXPECT_TRUE(t.local_modes() & ECHO);
}

// A program killed by a signal exits with 128 plus that signal's number (SIGINT: 128 + 2 = 130).
// Whatever the signal, the terminal must get its echo back.
TEST(TerminalPassword, ASignalThatEndsTheProgramAtThePromptGivesEchoBack) {
    struct Case {
        const char* what;
        int signal;
        const char* typed; // the key that sends it, or nothing: sent by kill
    } cases[] = {
        {"Ctrl-C", SIGINT, "\x03"},    {"Ctrl-\\", SIGQUIT, "\x1c"},  {"SIGTERM", SIGTERM, nullptr},
        {"SIGHUP", SIGHUP, nullptr},   {"SIGUSR1", SIGUSR1, nullptr}, {"SIGUSR2", SIGUSR2, nullptr},
        {"SIGALRM", SIGALRM, nullptr}, {"SIGPIPE", SIGPIPE, nullptr}, {"SIGXFSZ", SIGXFSZ, nullptr},
    };
    // Each case gets a fresh terminal, so no case inherits another's terminal modes.
    for (const auto& c : cases) {
        Terminal t({"open", VQ_TEST_DATA "/password_abc.txt"}, Terminal::Run::AsJob);
        ASSERT_TRUE(t.wait_for("Inserisci la password: ")) << c.what;
        // Echo must be off before the signal, or finding it on afterwards proves nothing.
        ASSERT_FALSE(t.local_modes() & ECHO) << c.what;
        if (c.typed != nullptr) {
            // The terminal turns these keys into SIGINT or SIGQUIT for its foreground process.
            t.type(c.typed);
        } else {
            ASSERT_EQ(kill(t.foreground(), c.signal), 0) << c.what;
        }
        EXPECT_EQ(t.finish(), 128 + c.signal) << c.what << t.transcript.constData();
        EXPECT_TRUE(t.local_modes() & ECHO) << c.what;
    }
}

} // namespace
