// SPDX-License-Identifier: MIT
#include "platform/program_starter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A program that writes into the file named by its first argument its session,
// then its other arguments, each closed by a zero byte; written aside and then
// renamed, so that the report is there whole or not at all.
constexpr const char* kProbe = R"(#!/bin/sh
out=$1
shift
{ cut -d' ' -f6 /proc/$$/stat; printf '%s\0' "$@"; } > "$out.part" && mv "$out.part" "$out"
)";

void write_program(const QString& path, QFile::Permissions permissions) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kProbe);
    file.close();
    file.setPermissions(permissions);
}

constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The report's lines: the probe's session, then its arguments; empty when no
// report came within 20 seconds.
QList<QByteArray> wait_for_report(const QString& path) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!QFileInfo::exists(path) && std::chrono::steady_clock::now() < end) {
        QThread::msleep(20);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray text = file.readAll();
    const qsizetype line_end = text.indexOf('\n');
    QList<QByteArray> report{text.left(line_end)};
    report += text.mid(line_end + 1).split('\0');
    report.removeLast(); // after the last argument's zero byte
    return report;
}

class ProgramStarterTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("Program Files"));
        program_ = dir_.filePath("Program Files/probe");
        write_program(program_, kExecutable);
        // Where a path split at its blank would lead.
        write_program(dir_.filePath("Program"), kExecutable);
    }

    QTemporaryDir dir_;
    QString program_;
    vq::QtProgramStarter starter_;
};

// The program runs whole from its path with a blank, gets its arguments as
// given, runs in a session of its own, and leaves no child to wait for.
TEST_F(ProgramStarterTest, StartsThePathWithABlankDetachedWithItsArguments) {
    const QString marker = dir_.filePath("ran");
    const QStringList arguments = {
        "plain", "two words", "", "tab\there", R"(say "hi")", R"(ends in\)", "$HOME", "a&b|c;d",
    };
    ASSERT_TRUE(
        starter_.start(program_, QStringList{marker} + arguments, vq::WindowStyle::NormalFocus));

    const QList<QByteArray> report = wait_for_report(marker);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_NE(report[0].toLong(), static_cast<long>(::getsid(0)));
    QStringList given;
    for (const QByteArray& argument : report.mid(1)) {
        given.append(QString::fromUtf8(argument));
    }
    EXPECT_EQ(given, arguments);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProgramStarterTest, RefusesWhatCannotBeStarted) {
    write_program(dir_.filePath("not-executable"), QFile::ReadOwner | QFile::WriteOwner);
    const QString marker = dir_.filePath("ran");
    const QString cases[] = {
        "",
        // A bare name or a relative path would be looked for along PATH or in
        // the current folder.
        "sh",
        "./probe",
        "Program Files/probe",
        "C:\\Program Files\\Internet Explorer\\iexplore.exe",
        dir_.filePath("missing"),
        dir_.filePath("Program Files"),
        dir_.filePath("not-executable"),
        // A zero byte would cut the path short of what the caller named.
        dir_.filePath("Program") + QChar(u'\0') + " Files/probe",
    };
    for (const QString& program : cases) {
        EXPECT_FALSE(starter_.start(program, {marker}, vq::WindowStyle::NormalFocus))
            << program.toStdString();
    }
    QThread::msleep(200);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

} // namespace
