// SPDX-License-Identifier: MIT
#include "support/frame_fixture.h"
#include "windows/frm_about.h"
#include "windows/frm_help.h"

#include <QTest>

#include <functional>

namespace vq {
namespace {

using test::child;
using test::FrameFixture;

class KeyboardTest : public FrameFixture {};

// Enter, Return and Space each press the command button that has the focus, in
// every window.
TEST_F(KeyboardTest, EnterReturnAndSpacePressTheFocusedButton) {
    struct Case {
        const char* what;
        std::function<QPushButton*()> open; // opens the window, returns its button
        std::function<bool()> pressed;      // whether the button's handler ran
    } cases[] = {
        {"encode",
         [&] {
             choose("code_text");
             frame->frm_code()->txt_free()->set_text(u"ciao");
             return code_button(*frame->frm_code());
         },
         [&] {
             return frame->frm_decode() != nullptr &&
                    frame->frm_decode()->txt_free()->text() == u"ciao";
         }},
        {"decode",
         [&] {
             choose("decode_text");
             frame->frm_decode()->txt_code()->set_text(u"ãã&q"); // two quotes, key 10
             return decode_button(*frame->frm_decode());
         },
         [&] { return frame->frm_decode()->txt_free()->text() == u"\"\""; }},
        {"help",
         [&] {
             choose("isruz");
             return child<QPushButton>(*help_window(), "Command1");
         },
         [&] { return dialogs.messages.size() == 1; }},
        {"about",
         [&] {
             choose("inf");
             return child<QPushButton>(*about_window(), "cmdSysInfo");
         },
         [&] { return dialogs.messages.size() == 1; }}, // no tool here: its message
    };
    for (const Case& c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            QPushButton* button = c.open();
            button->setFocus();
            EXPECT_FALSE(c.pressed()) << c.what;
            QTest::keyClick(button, key);
            EXPECT_TRUE(c.pressed()) << c.what << " " << key;
            for (auto* child : frame->findChildren<ChildWindow*>()) {
                child->close();
            }
            settle();
            dialogs.messages.clear();
        }
    }
}

TEST_F(KeyboardTest, TheFocusedButtonShowsAFocusFrame) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    choose("decode_text");
    QPushButton* button = decode_button(*frame->frm_decode());
    button->clearFocus();
    const QImage without = button->grab().toImage();
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage with = button->grab().toImage();
    // The frame is drawn inside the edge, along the whole width of the wide button.
    const int y = 4;
    int changed = 0;
    for (int x = 0; x < without.width(); ++x) {
        changed += without.pixel(x, y) != with.pixel(x, y);
    }
    EXPECT_GT(changed, without.width() / 4);
}

} // namespace
} // namespace vq
