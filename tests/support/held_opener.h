// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace vq::test {

// Runs the event loop, as the program's would run, until `done` holds; false
// when it still does not after 20 seconds, so that an answer that never comes
// fails the test instead of hanging it.
inline bool run_events_until(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(20000);
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired()) {
            loop.quit();
        }
    });
    look.start(10);
    if (!done()) {
        loop.exec();
    }
    return done();
}

// A stand-in for the desktop's opener, xdg-open, first on PATH for as long as it
// lives. Run, it keeps the address it was given and its process id, then waits
// until the test lets it go with an exit code, as an opener that runs the
// program for the address itself waits for that program to end.
class HeldOpener {
public:
    HeldOpener() : path_(qgetenv("PATH")) {
        const QByteArray release = QFile::encodeName(file("release"));
        EXPECT_EQ(::mkfifo(release.constData(), 0600), 0);
        QFile script(file("xdg-open"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "echo $$ > '%1'\n"
                                    "printf '%s' \"$1\" > '%2.part' && mv '%2.part' '%2'\n"
                                    "read code < '%3'\n"
                                    "exit \"$code\"\n")
                         .arg(file("pid"), file("given"), file("release"))
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + path_);
    }
    ~HeldOpener() {
        // An opener that a failed test never let go ends now, where it waits.
        if (started() && !released_) {
            const int fd =
                ::open(QFile::encodeName(file("release")).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(fd, "0\n", 2);
                ::close(fd);
            }
        }
        qputenv("PATH", path_);
    }
    HeldOpener(const HeldOpener&) = delete;
    HeldOpener& operator=(const HeldOpener&) = delete;

    // Whether the opener has been run and given its address.
    bool started() const { return QFileInfo::exists(file("given")); }
    QByteArray given() const {
        QFile given(file("given"));
        return given.open(QIODevice::ReadOnly) ? given.readAll() : QByteArray("(not run)");
    }
    // Lets the opener, once started, end with `code`.
    void release(int code) {
        ASSERT_TRUE(started());
        const int fd = ::open(QFile::encodeName(file("release")).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const QByteArray line = QByteArray::number(code) + '\n';
        EXPECT_EQ(::write(fd, line.constData(), static_cast<size_t>(line.size())), line.size());
        ::close(fd);
        released_ = true;
    }
    // Whether the opener's process is gone from the system: it has ended and
    // the one that ran it has taken its exit code.
    bool reaped() const {
        QFile pid(file("pid"));
        return pid.open(QIODevice::ReadOnly) &&
               !QFileInfo::exists(QStringLiteral("/proc/") +
                                  QString::fromLatin1(pid.readAll().trimmed()));
    }

private:
    QString file(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
    QByteArray path_;
    bool released_ = false;
};

} // namespace vq::test
