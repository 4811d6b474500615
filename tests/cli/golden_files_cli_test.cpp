// SPDX-License-Identifier: MIT
// The golden files, opened and decoded by the built command-line program as a
// person would: a protected file's password is typed on a terminal.
#include "support/cli_terminal.h"
#include "support/golden_files.h"

#include <gtest/gtest.h>

#include <QProcess>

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

// On a terminal of its own, typing the password at the prompt. The terminal
// passes the output through unchanged, so the transcript ends with exactly what
// the program printed.
Finished open_decode_on_terminal(const QString& path, const QByteArray& password) {
    vq::test::Terminal t({"open", "--decode", path.toLocal8Bit().toStdString()},
                         vq::test::Terminal::Run::Alone, vq::test::Terminal::Output::Raw);
    Finished finished;
    if (!t.started()) {
        ADD_FAILURE() << "no pseudo-terminal";
        return finished;
    }
    if (t.wait_for("Inserisci la password: ")) {
        t.type((password + '\n').constData());
        finished.code = t.finish();
    } else {
        ADD_FAILURE() << "no prompt: " << t.transcript.constData();
    }
    finished.out = t.transcript;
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
