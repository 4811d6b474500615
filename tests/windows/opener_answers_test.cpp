// SPDX-License-Identifier: MIT
// "Invia per e-mail..." and "Visita il sito!!" when the desktop answers later
// whether a program took the address.
#include "support/frame_fixture.h"
#include "windows/mail_hand_over.h"
#include "windows/window_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace vq {
namespace {

using test::FrameFixture;

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

class OpenerAnswersTest : public FrameFixture {
protected:
    OpenerAnswersTest() {
        platform.programs.answers_later = true;
        clipboard().setText(QStringLiteral("prima"));
    }

    // Chooses "Invia per e-mail..." in the decode window's box holding `text`.
    void send_by_mail(const QString& text) { test::send_by_mail(*frame, dialogs, text); }
};

// The mail entry returns before the desktop answers. A short text went into the
// message's body: a later failure puts it on the clipboard with its message, a
// later success shows nothing. A long text is on the clipboard with the message
// to paste it at once; a later failure adds that no mail program started.
TEST_F(OpenerAnswersTest, TheMailEntryTakesTheDesktopsAnswerWhenItComes) {
    const struct {
        const char* what;
        QString text;
        std::vector<Message> at_once;
        QString clipboard_at_once;
    } cases[] = {
        {"short", QStringLiteral("DB0ròpgrYur&q"), {}, QStringLiteral("prima")},
        {"long", QString(3000, u'a'), {texts::mail_text_copied()}, QString(3000, u'a')},
    };
    for (const auto& c : cases) {
        for (bool started : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (started ? ", started" : ", not started"));
            dialogs.messages.clear();
            clipboard().setText(QStringLiteral("prima"));
            send_by_mail(c.text);
            ASSERT_EQ(platform.programs.waiting.size(), 1u);
            EXPECT_EQ(dialogs.messages, c.at_once);
            EXPECT_EQ(clipboard().text(), c.clipboard_at_once);

            platform.programs.answer_waiting(started);
            std::vector<Message> expected = c.at_once;
            if (!started) {
                expected.push_back(texts::mail_not_started());
            }
            EXPECT_EQ(dialogs.messages, expected);
            EXPECT_EQ(clipboard().text(), started ? c.clipboard_at_once : c.text);
        }
    }
}

// "Visita il sito!!" returns before the desktop answers; a later failure tells
// the address while the about window is open, a later success shows nothing.
TEST_F(OpenerAnswersTest, VisitTakesTheDesktopsAnswerWhileTheWindowIsOpen) {
    choose("inf");
    QPointer<FrmAbout> about = about_window();
    ASSERT_NE(about, nullptr);
    auto* visit = about->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(visit, nullptr);

    visit->click();
    ASSERT_EQ(platform.programs.waiting.size(), 1u);
    EXPECT_TRUE(dialogs.messages.empty());
    platform.programs.answer_waiting(true);
    EXPECT_TRUE(dialogs.messages.empty());

    visit->click();
    platform.programs.answer_waiting(false);
    EXPECT_EQ(dialogs.messages, std::vector<Message>{texts::browser_not_started()});

    dialogs.messages.clear();
    visit->click();
    about->close();
    settle();
    ASSERT_EQ(about, nullptr);
    platform.programs.answer_waiting(false);
    EXPECT_TRUE(dialogs.messages.empty());
}

// An answer that comes after the hand-over has gone reaches nothing.
TEST(MailHandOverAnswers, EndWithTheHandOver) {
    test::ScriptedDialogs dialogs;
    test::RecordingStarter programs;
    programs.answers_later = true;
    clipboard().setText(QStringLiteral("prima"));
    {
        MailHandOver mail(dialogs, programs);
        mail.send(QStringLiteral("DB0ròpgrYur&q"));
    }
    ASSERT_EQ(programs.waiting.size(), 1u);
    programs.answer_waiting(false);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(clipboard().text(), "prima");
}

} // namespace
} // namespace vq
