// SPDX-License-Identifier: MIT
// The built program under a pseudo-terminal, as a person types into it: the
// password is asked there, is not shown, and the terminal keeps its echo after,
// also when the program is stopped, continued or ended at the prompt.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

constexpr char kStopped[] = "[fermato]";

// Runs the program as an interactive shell runs a job: in a process group of its
// own in the terminal's foreground, with this process, in the same session,
// watching it; the terminal stops no group that nothing in its session watches.
// Writes kStopped when the job stops, and ends with the job's exit code, or 128
// and the signal that ended it.
[[noreturn]] void run_as_job(char** argv) {
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigprocmask(SIG_BLOCK, &ttou, nullptr);
        tcsetpgrp(STDIN_FILENO, getpid());
        sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
        execv(VQ_CLI, argv);
        _exit(127);
    }
    setpgid(job, job);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    while (waitpid(job, &status, WUNTRACED) == job) {
        if (WIFSTOPPED(status)) {
            const std::string line = std::string(kStopped) + "\n";
            (void)!write(STDOUT_FILENO, line.data(), line.size());
            continue;
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    _exit(126);
}

class Terminal {
public:
    enum class Run { Alone, AsJob };

    explicit Terminal(std::vector<std::string> arguments, Run run = Run::Alone) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            std::vector<char*> argv{const_cast<char*>(VQ_CLI)};
            for (auto& a : arguments) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            if (run == Run::AsJob) {
                run_as_job(argv.data());
            }
            execv(VQ_CLI, argv.data());
            _exit(127);
        }
    }
    ~Terminal() {
        if (master_ >= 0) {
            close(master_);
        }
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Reads until the transcript holds `text`, or the program ends, or ten seconds pass.
    bool wait_for(const QByteArray& text, qsizetype times = 1) {
        while (transcript.count(text) < times) {
            if (!read_some()) {
                return false;
            }
        }
        return true;
    }
    void type(const char* line) { ASSERT_GT(write(master_, line, strlen(line)), 0); }
    // Reads everything to the end and gives the exit code.
    int finish() {
        while (read_some()) {
        }
        int status = 0;
        for (int tries = 0; tries < 100; ++tries) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(100000);
        }
        return -1; // still waiting for input: the destructor ends it
    }
    // The process group in the terminal's foreground: the job, when run as one.
    pid_t foreground() const { return tcgetpgrp(master_); }
    // The terminal's local modes as the program left them.
    tcflag_t local_modes() const {
        termios t{};
        tcgetattr(master_, &t);
        return t.c_lflag;
    }

    QByteArray transcript;

private:
    bool read_some() {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0) {
            return false; // the program closed its side
        }
        transcript.append(buffer, got);
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

TEST(TerminalPassword, OpenAsksWithoutShowingWhatIsTyped) {
    Terminal t({"open", "--decode", VQ_TEST_DATA "/password_abc.txt"});
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("Inserisci la password: ")) << t.transcript.constData();
    EXPECT_TRUE(t.local_modes() & ECHONL);
    EXPECT_FALSE(t.local_modes() & ECHO);
    t.type("abc\n");
    EXPECT_EQ(t.finish(), 0) << t.transcript.constData();
    EXPECT_FALSE(t.transcript.contains("abc")) << t.transcript.constData();
    EXPECT_TRUE(t.transcript.contains("ciao, mondo")) << t.transcript.constData();
    EXPECT_TRUE(t.local_modes() & ECHO);
}

TEST(TerminalPassword, SaveAsksTwiceAndTheFileOpensWithThatPassword) {
    QTemporaryDir dir;
    const std::string plain = dir.filePath("plain.txt").toStdString();
    const std::string saved = dir.filePath("saved.vq").toStdString();
    QFile file(QString::fromStdString(plain));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("riservato\n");
    file.close();
    {
        Terminal t({"save", "--password", saved, plain});
        ASSERT_TRUE(t.wait_for("massimo di 5 caratteri ")) << t.transcript.constData();
        t.type("x9!\n");
        ASSERT_TRUE(t.wait_for("Ripeti la password: ")) << t.transcript.constData();
        t.type("x9!\n");
        EXPECT_EQ(t.finish(), 0) << t.transcript.constData();
        EXPECT_FALSE(t.transcript.contains("x9!"));
    }
    Terminal t({"open", "--decode", saved});
    ASSERT_TRUE(t.wait_for("Inserisci la password: "));
    t.type("x9!\n");
    EXPECT_EQ(t.finish(), 0);
    EXPECT_TRUE(t.transcript.contains("riservato"));
}

TEST(TerminalPassword, AWrongPasswordEndsWithItsCode) {
    Terminal t({"open", VQ_TEST_DATA "/password_abc.txt"});
    ASSERT_TRUE(t.wait_for("Inserisci la password: "));
    t.type("abd\n");
    EXPECT_EQ(t.finish(), 3);
    EXPECT_TRUE(t.transcript.contains("password inserita NON VALIDA"));
    EXPECT_TRUE(t.local_modes() & ECHO);
}

TEST(TerminalPassword, AStopAtThePromptGivesEchoBackUntilTheProgramContinues) {
    Terminal t({"open", "--decode", VQ_TEST_DATA "/password_abc.txt"}, Terminal::Run::AsJob);
    const QByteArray prompt = "Inserisci la password: ";
    ASSERT_TRUE(t.wait_for(prompt)) << t.transcript.constData();
    const pid_t job = t.foreground();
    ASSERT_GT(job, 0);
    t.type("ab");   // begun before the stop; the fresh prompt starts over
    t.type("\x1a"); // Ctrl-Z
    ASSERT_TRUE(t.wait_for(kStopped)) << t.transcript.constData();
    EXPECT_TRUE(t.local_modes() & ECHO) << "the shell must get its echo back";

    ASSERT_EQ(kill(job, SIGCONT), 0);
    ASSERT_TRUE(t.wait_for(prompt, 2)) << t.transcript.constData();
    EXPECT_FALSE(t.local_modes() & ECHO);
    t.type("abc\n");
    EXPECT_EQ(t.finish(), 0) << t.transcript.constData();
    EXPECT_FALSE(t.transcript.contains("abc")) << t.transcript.constData();
    EXPECT_TRUE(t.transcript.contains("ciao, mondo")) << t.transcript.constData();
    EXPECT_TRUE(t.local_modes() & ECHO);
}

TEST(TerminalPassword, ASignalThatEndsTheProgramAtThePromptGivesEchoBack) {
    struct Case {
        const char* what;
        int signal;
        const char* typed; // the key that sends it, or nothing: sent by kill
    } cases[] = {
        {"Ctrl-C", SIGINT, "\x03"},
        {"Ctrl-\\", SIGQUIT, "\x1c"},
        {"SIGTERM", SIGTERM, nullptr},
        {"SIGHUP", SIGHUP, nullptr},
    };
    for (const auto& c : cases) {
        Terminal t({"open", VQ_TEST_DATA "/password_abc.txt"}, Terminal::Run::AsJob);
        ASSERT_TRUE(t.wait_for("Inserisci la password: ")) << c.what;
        ASSERT_FALSE(t.local_modes() & ECHO) << c.what;
        if (c.typed != nullptr) {
            t.type(c.typed);
        } else {
            ASSERT_EQ(kill(t.foreground(), c.signal), 0) << c.what;
        }
        EXPECT_EQ(t.finish(), 128 + c.signal) << c.what << t.transcript.constData();
        EXPECT_TRUE(t.local_modes() & ECHO) << c.what;
    }
}

} // namespace
