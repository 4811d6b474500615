// SPDX-License-Identifier: MIT
// The golden files, opened and decoded by the built command-line program as a
// person would: a protected file's password is typed on a terminal.
#include "support/golden_files.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

namespace {

struct Finished {
    int code = -1;
    QByteArray out; // standard output, or the whole terminal transcript
};

// Without a terminal: a file that asked for a password would fail at once.
Finished open_decode_without_terminal(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("setsid"), {QStringLiteral(VQ_CLI), "open", "--decode", path});
    EXPECT_TRUE(process.waitForStarted());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_TRUE(process.readAllStandardError().isEmpty());
    return {process.exitCode(), process.readAllStandardOutput()};
}

// Reads from the terminal until `until` has come, or the program has closed its
// side, or ten seconds have passed without output.
bool read_until(int master, QByteArray& transcript, const QByteArray& until = {}) {
    while (until.isEmpty() || !transcript.contains(until)) {
        pollfd p{master, POLLIN, 0};
        char buffer[4096];
        const ssize_t got = poll(&p, 1, 10000) > 0 ? read(master, buffer, sizeof buffer) : -1;
        if (got <= 0) {
            return until.isEmpty();
        }
        transcript.append(buffer, got);
    }
    return true;
}

// On a terminal of its own, typing the password at the prompt. The terminal
// passes the output through unchanged (no LF to CR LF), so the transcript ends
// with exactly what the program printed.
Finished open_decode_on_terminal(const QString& path, const QByteArray& password) {
    const QByteArray file = path.toLocal8Bit();
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        termios t{};
        tcgetattr(STDIN_FILENO, &t);
        t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(STDIN_FILENO, TCSANOW, &t);
        execl(VQ_CLI, VQ_CLI, "open", "--decode", file.constData(), nullptr);
        _exit(127);
    }
    Finished finished;
    if (pid < 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return finished;
    }
    if (read_until(master, finished.out, "Inserisci la password: ")) {
        const QByteArray line = password + '\n';
        EXPECT_EQ(write(master, line.constData(), line.size()), line.size());
        read_until(master, finished.out);
    } else {
        ADD_FAILURE() << "no prompt: " << finished.out.constData();
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    finished.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

TEST(GoldenFilesCli, OpenDecodePrintsExactlyTheirTexts) {
    const auto files = vq::test::golden_files();
    ASSERT_EQ(files.size(), vq::test::kGoldenFileCount);
    for (const auto& golden : files) {
        SCOPED_TRACE(golden.name.toStdString());
        // The terminal's line breaks, and the line's own end.
        const QByteArray expected =
            QString::fromStdU16String(golden.plain).replace("\r\n", "\n").toUtf8() + '\n';
        if (!golden.password) {
            const Finished r = open_decode_without_terminal(golden.path);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.out, expected);
            continue;
        }
        const QByteArray password = QString::fromStdU16String(*golden.password).toUtf8();
        const Finished r = open_decode_on_terminal(golden.path, password);
        EXPECT_EQ(r.code, 0) << r.out.constData();
        EXPECT_TRUE(r.out.endsWith(expected)) << r.out.constData();
        EXPECT_FALSE(r.out.contains(password)) << "the password was shown";
    }
}

} // namespace
