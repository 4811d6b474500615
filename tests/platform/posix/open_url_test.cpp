// SPDX-License-Identifier: MIT
// QtProgramStarter::open_url on Linux, against stand-ins for xdg-open.
#include "platform/program_starter.h"
#include "support/held_opener.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vq::test::run_events_until;

// The answers come from the event loop, which needs an application.
void ensure_application() {
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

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

// One opening's answer as the caller sees it: how often `failed` ran, and
// whether the starter still holds `failed`, that is whether an answer may
// still come.
class Answer {
public:
    std::function<void()> failed() {
        return [this, token = token_] { ++failures; };
    }
    // Called once the opening has its `failed`, which then holds the only token.
    void handed_over() {
        held_ = token_;
        token_.reset();
    }
    bool settled() const { return held_.expired(); }

    int failures = 0;

private:
    std::shared_ptr<int> token_ = std::make_shared<int>();
    std::weak_ptr<int> held_;
};

class OpenUrl : public testing::Test {
protected:
    OpenUrl() { ensure_application(); }

    vq::QtProgramStarter starter_;
    QObject context_;
};

// xdg-open ends with 3 when no program handles the address, with 4 when the
// handler it found failed; either is no program for it, said from the event loop.
TEST_F(OpenUrl, AnOpenerThatFailsStartedNoProgram) {
    for (int code : {1, 3, 4}) {
        StandInOpener opener(code);
        Answer answer;
        ASSERT_TRUE(starter_.open_url(kMessage, context_, answer.failed())) << code;
        answer.handed_over();
        EXPECT_EQ(answer.failures, 0) << "answered inside the call";
        ASSERT_TRUE(run_events_until([&] { return answer.settled(); })) << code;
        EXPECT_EQ(answer.failures, 1) << code;
        EXPECT_EQ(opener.given(), kMessage.toEncoded()) << code;
    }
}

TEST_F(OpenUrl, AnOpenerThatSucceedsStartedTheProgram) {
    StandInOpener opener(0);
    Answer answer;
    ASSERT_TRUE(starter_.open_url(kMessage, context_, answer.failed()));
    answer.handed_over();
    ASSERT_TRUE(run_events_until([&] { return answer.settled(); }));
    EXPECT_EQ(answer.failures, 0);
    EXPECT_EQ(opener.given(), kMessage.toEncoded());
}

// An opener that runs the program itself ends only with it: the call returns
// while it runs, the event loop goes on, and its answer counts whenever it comes.
TEST_F(OpenUrl, TheCallReturnsWhileTheOpenerRunsAndItsAnswerCountsLater) {
    for (int code : {4, 0}) {
        vq::test::HeldOpener opener;
        Answer answer;
        ASSERT_TRUE(starter_.open_url(kMessage, context_, answer.failed())) << code;
        answer.handed_over();
        ASSERT_TRUE(run_events_until([&] { return opener.started(); }));
        bool ticked = false;
        QTimer::singleShot(0, &context_, [&] { ticked = true; });
        ASSERT_TRUE(run_events_until([&] { return ticked; }));
        EXPECT_FALSE(answer.settled()) << "the opener has not ended";
        EXPECT_EQ(answer.failures, 0);

        opener.release(code);
        ASSERT_TRUE(run_events_until([&] { return answer.settled(); })) << code;
        EXPECT_EQ(answer.failures, code == 0 ? 0 : 1) << code;
        EXPECT_EQ(opener.given(), kMessage.toEncoded());
    }
}

// Once the context is gone, a later answer runs nothing.
TEST_F(OpenUrl, NoAnswerOnceTheContextIsGone) {
    vq::test::HeldOpener opener;
    Answer answer;
    auto context = std::make_unique<QObject>();
    ASSERT_TRUE(starter_.open_url(kMessage, *context, answer.failed()));
    answer.handed_over();
    ASSERT_TRUE(run_events_until([&] { return opener.started(); }));
    context.reset();
    opener.release(4);
    ASSERT_TRUE(run_events_until([&] { return opener.reaped(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(answer.failures, 0);
}

} // namespace
