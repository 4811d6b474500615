// SPDX-License-Identifier: MIT
// The frame with the real program starter, against a stand-in for xdg-open that
// runs until the test lets it go, as an opener that runs the mail program or the
// browser itself runs until that program ends.
#include "cipher/fast_random.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"
#include "support/frame_fixture.h"
#include "support/held_opener.h"
#include "support/scripted_dialogs.h"
#include "windows/frm_about.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/frm_main.h"
#include "windows/text_box.h"
#include "windows/window_texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace vq {
namespace {

using test::run_events_until;

class HeldOpenerTest : public testing::Test {
protected:
    HeldOpenerTest()
        : frame(std::make_unique<FrmMain>(dialogs, services, random, verification, [] {})) {
        frame->resize(1100, 760);
        frame->show();
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    }

    void choose(const char* name) {
        auto* action = frame->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void send_by_mail(const QString& text) { test::send_by_mail(*frame, dialogs, text); }
    void visit_the_site() {
        choose("inf");
        auto* about = frame->findChild<FrmAbout*>(QStringLiteral("frmAbout"));
        ASSERT_NE(about, nullptr);
        auto* visit = about->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(visit, nullptr);
        visit->click();
    }
    // While the opener runs, the window takes what the user types: a key sent
    // to the encode box through the event loop, as the system sends it.
    void expect_the_window_answers() {
        choose("code_text");
        TextBox* box = frame->frm_code()->txt_free();
        box->set_text(u"");
        QCoreApplication::postEvent(
            box, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        EXPECT_TRUE(run_events_until([box] { return box->text() == u"x"; }));
    }

    QtProgramStarter programs;
    PlatformServices services{read_machine_value, programs};
    test::ScriptedDialogs dialogs;
    FastRandom random;
    VerificationState verification;
    std::unique_ptr<FrmMain> frame;
};

// The entry returns at once while the mail program runs; when the opener ends
// with a failure, the text goes to the clipboard with its message then, and an
// opener that ends well shows nothing.
TEST_F(HeldOpenerTest, TheMailEntryWaitsForNoOpener) {
    const QString text = QStringLiteral("DB0ròpgrYur&q");
    for (int code : {4, 0}) {
        SCOPED_TRACE(code);
        test::HeldOpener opener;
        dialogs.messages.clear();
        send_by_mail(text);
        ASSERT_TRUE(run_events_until([&] { return opener.started(); }));
        EXPECT_EQ(opener.given(), "mailto:?body=DB0r%C3%B2pgrYur%26q");
        expect_the_window_answers();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "prima");

        opener.release(code);
        if (code != 0) {
            ASSERT_TRUE(run_events_until([&] { return !dialogs.messages.empty(); }));
            EXPECT_EQ(dialogs.messages, std::vector<Message>{texts::mail_not_started()});
            EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
        } else {
            ASSERT_TRUE(run_events_until([&] { return opener.reaped(); }));
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "prima");
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    }
}

TEST_F(HeldOpenerTest, VisitWaitsForNoOpener) {
    for (int code : {3, 0}) {
        SCOPED_TRACE(code);
        test::HeldOpener opener;
        dialogs.messages.clear();
        visit_the_site();
        ASSERT_TRUE(run_events_until([&] { return opener.started(); }));
        expect_the_window_answers();
        EXPECT_TRUE(dialogs.messages.empty());

        opener.release(code);
        if (code != 0) {
            ASSERT_TRUE(run_events_until([&] { return !dialogs.messages.empty(); }));
            EXPECT_EQ(dialogs.messages, std::vector<Message>{texts::browser_not_started()});
        } else {
            ASSERT_TRUE(run_events_until([&] { return opener.reaped(); }));
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialogs.messages.empty());
        }
    }
}

} // namespace
} // namespace vq
