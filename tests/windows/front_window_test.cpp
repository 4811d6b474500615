// SPDX-License-Identifier: MIT
// Which window is in front after an encoding and after "Apri un file": an
// encoding shows the decode window with its result; an open fills the decode
// window's box where it stands, and brings it forward only when it opens it.
#include "support/frame_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace vq {
namespace {

using test::FrameFixture;

class FrontWindowTest : public FrameFixture {
protected:
    QMdiArea* area() const { return frame->findChild<QMdiArea*>(); }
    QMdiSubWindow* child(const char* name) const {
        return frame->findChild<QMdiSubWindow*>(QString::fromLatin1(name));
    }
    // The window on top of the others, which is also the active one.
    std::string front() const {
        const auto stacked = area()->subWindowList(QMdiArea::StackingOrder);
        QMdiSubWindow* active = area()->activeSubWindow();
        EXPECT_EQ(active, stacked.isEmpty() ? nullptr : stacked.back());
        return active != nullptr ? active->objectName().toStdString() : "(none)";
    }
    void encode_in_new_window(std::u16string_view text) {
        choose("code_text");
        QMdiSubWindow* window = area()->activeSubWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->objectName(), "frm_code");
        window->findChild<TextBox*>("txt_free")->set_text(text);
        window->findChild<QPushButton*>("cmd_code")->click();
    }
    void open_file() {
        dialogs.choose_open(VQ_TEST_DATA "/golden/chiave07_breve.vq");
        choose("mnuapri");
    }
};

TEST_F(FrontWindowTest, AnEncodingShowsTheDecodeWindowAndAnOpenLeavesItWhereItStands) {
    const struct {
        const char* what;
        bool decode_open; // the decode window is open, behind the help window
        std::function<void()> act;
        const char* front;
    } cases[] = {
        {"encoding", true, [this] { encode_in_new_window(u"ciao"); }, "frm_decode"},
        {"encoding", false, [this] { encode_in_new_window(u"ciao"); }, "frm_decode"},
        {"open", true, [this] { open_file(); }, "frm_help"},
        {"open", false, [this] { open_file(); }, "frm_decode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.decode_open ? ", decode window open" : ""));
        if (c.decode_open) {
            choose("decode_text");
        }
        choose("isruz");
        ASSERT_EQ(front(), "frm_help");
        c.act();
        QMdiSubWindow* decode = child("frm_decode");
        ASSERT_NE(decode, nullptr);
        EXPECT_TRUE(decode->isVisible());
        EXPECT_FALSE(decode->findChild<TextBox*>("txt_code")->empty());
        EXPECT_EQ(front(), c.front);
        for (QMdiSubWindow* window : area()->subWindowList()) {
            window->close();
        }
        settle();
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.script_used_up());
}

} // namespace
} // namespace vq
