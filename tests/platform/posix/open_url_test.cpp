// SPDX-License-Identifier: MIT
#include "platform/open_url.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Puts a stand-in for the desktop's opener, xdg-open, first on PATH for as long
// as it lives. The stand-in keeps the address it was given and ends with `code`.
class StandInOpener {
public:
    explicit StandInOpener(int code) : path_(qgetenv("PATH")) {
        QFile script(dir_.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                         .arg(dir_.filePath(QStringLiteral("given")))
                         .arg(code)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + path_);
    }
    ~StandInOpener() { qputenv("PATH", path_); }

    QByteArray given() const {
        QFile file(dir_.filePath(QStringLiteral("given")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not run)");
    }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

const QUrl kMessage = QUrl::fromEncoded("mailto:?body=DB0r%C3%B2pg");

// xdg-open ends with 3 when no program handles the address, with 4 when the
// handler it found failed; either is no program for it.
TEST(OpenUrl, AnOpenerThatFailsStartedNoProgram) {
    for (int code : {1, 3, 4}) {
        StandInOpener opener(code);
        EXPECT_FALSE(vq::open_url(kMessage)) << code;
        EXPECT_EQ(opener.given(), kMessage.toEncoded()) << code;
    }
}

TEST(OpenUrl, AnOpenerThatSucceedsStartedTheProgram) {
    StandInOpener opener(0);
    EXPECT_TRUE(vq::open_url(kMessage));
    EXPECT_EQ(opener.given(), kMessage.toEncoded());
}

} // namespace
