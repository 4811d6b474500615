// SPDX-License-Identifier: MIT
#include "product_info.h"
#include "support/frame_fixture.h"
#include "windows/frm_about.h"
#include "windows/window_texts.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace vq {
namespace {

using test::child;
using test::FrameFixture;

class FrmAboutTest : public FrameFixture {
protected:
    // The desktop's browser opens the page, unless a test says otherwise.
    FrmAboutTest() { platform.programs.opens = true; }
    // Triggers the "inf" menu action and returns whatever window the fixture then reports, which
    // can be null if nothing opened; that is why the first test asserts on it before using it.
    FrmAbout* open_about() {
        choose("inf");
        return about_window();
    }
    static QPushButton* button(FrmAbout* about, const char* name) {
        return child<QPushButton>(*about, name);
    }
    // Returns "(missing)" rather than null when no label has that object name, so a missing label
    // fails as a text mismatch in EXPECT_EQ instead of crashing on a dereference.
    QString label(FrmAbout* about, const char* name) {
        auto* found = about->findChild<QLabel*>(QString::fromLatin1(name));
        return found != nullptr ? found->text() : QString("(missing)");
    }
};

TEST_F(FrmAboutTest, ShowsNameVersionAndNotices) {
    FrmAbout* about = open_about();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), texts::about_title());
    EXPECT_EQ(label(about, "lblVersion"), texts::about_version());
    EXPECT_EQ(label(about, "Label1"), texts::about_name());
    EXPECT_EQ(label(about, "Label2"), texts::about_name_highlight());
    EXPECT_EQ(label(about, "lblDescription"), texts::about_description());
    EXPECT_EQ(label(about, "lblDisclaimer"), texts::about_disclaimer());
    EXPECT_EQ(label(about, "Label3"), texts::about_contacts());
    EXPECT_EQ(button(about, "cmdSysInfo")->text(), texts::about_sys_info_button());
    // Three separator frames share the object name "Line1", so the test counts them rather than
    // looking one up.
    EXPECT_EQ(about->findChildren<QFrame*>("Line1").size(), 3);
}

// Each key gets a freshly opened window. The QPointer turns null when the window is deleted, so
// the check after settling never touches a dangling pointer.
TEST_F(FrmAboutTest, EscAndEnterPressOk) {
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        const QPointer<FrmAbout> about = open_about();
        QTest::keyClick(button(about, "cmdOK"), Qt::Key(key));
        // The window is hidden at once but destroyed only once the fixture settles the event
        // queue, hence one check before settle() and one after.
        EXPECT_FALSE(about->isVisible()) << key;
        settle();
        EXPECT_TRUE(about.isNull()) << key;
    }
}

// Return goes to the focused visit button, not to OK. The window stays open and exactly one URL
// reaches the desktop opener.
TEST_F(FrmAboutTest, EnterPressesTheFocusedButton) {
    FrmAbout* about = open_about();
    button(about, "Command1")->setFocus();
    QTest::keyClick(button(about, "Command1"), Qt::Key_Return);
    EXPECT_EQ(about_window(), about);
    EXPECT_EQ(platform.programs.opened, std::vector{QUrl(QString::fromUtf8(product::kWebPage))});
}

TEST_F(FrmAboutTest, VisitStartsTheBrowserOrTheDesktopOneOrTellsTheAddress) {
    FrmAbout* about = open_about();
    // Started programs are recorded as the program and its argument joined by '|'.
    const QString browser_and_page =
        FrmAbout::kBrowser + '|' + QString::fromUtf8(product::kWebPage);
    button(about, "Command1")->click();
    EXPECT_EQ(platform.programs.started, QStringList{browser_and_page});
    EXPECT_EQ(platform.programs.styles.back(), WindowStyle::MaximizedFocus);
    EXPECT_EQ(platform.programs.opened, std::vector{QUrl(QString::fromUtf8(product::kWebPage))});
    EXPECT_TRUE(dialogs.messages.empty());

    // With the browser marked startable, the desktop opener is not called at all.
    platform.programs.startable = {FrmAbout::kBrowser};
    platform.programs.opened.clear();
    button(about, "Command1")->click();
    EXPECT_TRUE(platform.programs.opened.empty());
    EXPECT_TRUE(dialogs.messages.empty());

    // Only when the browser cannot start and the opener fails does exactly one message appear.
    platform.programs.startable.clear();
    platform.programs.opens = false;
    button(about, "Command1")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], texts::browser_not_started());
}

TEST_F(FrmAboutTest, TheContactLinesStayInsideTheirBoxClearOfTheButton) {
    FrmAbout* about = open_about();
    auto* contacts = about->findChild<QLabel*>("Label3");
    ASSERT_NE(contacts, nullptr);
    const QRect box = contacts->geometry();
    // A height of 10000 leaves the measuring box open downward, so the wrapped text's real extent
    // is measured and can be checked against the label's own geometry.
    const QRect drawn = contacts->fontMetrics().boundingRect(
        QRect(box.topLeft(), QSize(box.width(), 10000)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, contacts->text());
    // Three newlines means four contact lines.
    EXPECT_EQ(contacts->text().count('\n'), 3);
    EXPECT_TRUE(box.contains(drawn)) << drawn.right() << "," << drawn.bottom() << " outside "
                                     << box.right() << "," << box.bottom();
    EXPECT_FALSE(box.intersects(button(about, "Command1")->geometry()));
}

// Choosing "inf" while the window is open must keep the changed title, so the window is not
// rebuilt. After OK and settling, a new window comes back with the original title.
TEST_F(FrmAboutTest, ReopeningDoesNotReloadAnOpenWindow) {
    FrmAbout* about = open_about();
    about->setWindowTitle("changed");
    choose("inf");
    EXPECT_EQ(about_window()->windowTitle(), "changed");
    button(about, "cmdOK")->click();
    settle();
    EXPECT_EQ(open_about()->windowTitle(), texts::about_title());
}

} // namespace
} // namespace vq
