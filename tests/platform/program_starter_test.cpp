// SPDX-License-Identifier: MIT
#include "platform/program_starter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Writes an executable shell script that leaves `marker` behind when it runs.
void write_program(const QString& path, const QString& marker) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(marker).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool appears_within_seconds(const QString& path, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (QFileInfo::exists(path)) {
            return true;
        }
        QThread::msleep(20);
    }
    return QFileInfo::exists(path);
}

// A program inside a folder with a blank in its name starts as itself; the
// program whose path is the part before the blank is never started instead.
TEST(ProgramStarterTest, StartsAPathWithABlankAsOnePath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString intended_marker = dir.filePath("intended-ran");
    const QString prefix_marker = dir.filePath("prefix-ran");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Program Files"));
    const QString intended = dir.filePath("Program Files/info");
    write_program(intended, intended_marker);
    write_program(dir.filePath("Program"), prefix_marker);

    vq::QtProgramStarter starter;
    ASSERT_TRUE(starter.start(intended, {}, vq::WindowStyle::NormalFocus));

    EXPECT_TRUE(appears_within_seconds(intended_marker, 10));
    EXPECT_FALSE(QFileInfo::exists(prefix_marker));
}

TEST(ProgramStarterTest, RefusesWhatIsNoAbsolutePathOfThisSystem) {
    vq::QtProgramStarter starter;
    for (const char* program :
         {"", "sh", "./sh", "C:\\Program Files\\Internet Explorer\\iexplore.exe"}) {
        EXPECT_FALSE(starter.start(QString::fromUtf8(program), {}, vq::WindowStyle::NormalFocus))
            << program;
    }
}

TEST(ProgramStarterTest, ReportsAProgramThatDoesNotExist) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    vq::QtProgramStarter starter;
    EXPECT_FALSE(starter.start(dir.filePath("missing"), {}, vq::WindowStyle::NormalFocus));
}

} // namespace
