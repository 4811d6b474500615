// SPDX-License-Identifier: MIT
#include "support/frame_fixture.h"
#include "windows/frm_about.h"
#include "windows/frm_code.h"
#include "windows/frm_help.h"
#include "windows/progress_bar.h"
#include "windows/window_texts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <optional>
#include <string>

namespace vq {
namespace {

using test::FrameFixture;

// No members of its own; it relies on the frame fixture's frame, menu actions and settle().
class FrmMainTest : public FrameFixture {};

TEST_F(FrmMainTest, StartsWithMenusAndNoChildWindow) {
    EXPECT_EQ(frame->objectName(), "frm_main");
    EXPECT_EQ(frame->windowTitle(), texts::frame_title());
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_TRUE(frame->findChild<QMdiArea*>()->subWindowList().isEmpty());
    // Fresh state: saving greyed, the progress bar at 0 of 100 and no verification pending.
    EXPECT_FALSE(saving_enabled());
    EXPECT_EQ(progress_bar()->maximum(), 100);
    EXPECT_EQ(progress_bar()->value(), 0);
    EXPECT_FALSE(verification.pending());

    // The expected menu bar, in order: each menu's object name and caption, then each item's
    // object name and caption.
    struct Menu {
        const char* name;
        QString caption;
        std::vector<std::pair<const char*, QString>> items;
    } menus[] = {
        {"endprog",
         texts::menu_file(),
         {{"mnuapri", texts::menu_open()},
          {"mnusav", texts::menu_save()},
          {"end_prog", texts::menu_exit()}}},
        {"opz_mnu",
         texts::menu_options(),
         {{"code_text", texts::menu_encode()}, {"decode_text", texts::menu_decode()}}},
        {"info",
         texts::menu_info(),
         {{"isruz", texts::menu_guide()}, {"inf", texts::menu_about()}}},
    };
    const QList<QAction*> bar = frame->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(bar[m]->text(), menus[m].caption);
        QMenu* menu = bar[m]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), menus[m].name);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), qsizetype(menus[m].items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->objectName(), menus[m].items[i].first);
            EXPECT_EQ(items[i]->text(), menus[m].items[i].second);
            // No item may carry a keyboard shortcut or be a separator.
            EXPECT_TRUE(items[i]->shortcut().isEmpty());
            EXPECT_FALSE(items[i]->isSeparator());
        }
    }
}

// Choosing an open window again returns the same instance and makes it active. Only two subwindows
// exist because decode was opened once.
TEST_F(FrmMainTest, ShowingAnOpenWindowBringsItToTheFront) {
    choose("code_text");
    FrmCode* first = frame->frm_code();
    ASSERT_NE(first, nullptr);
    choose("decode_text");
    choose("code_text");
    EXPECT_EQ(frame->frm_code(), first);
    EXPECT_EQ(frame->findChild<QMdiArea*>()->activeSubWindow(), first);
    EXPECT_EQ(frame->findChild<QMdiArea*>()->subWindowList().size(), 2);
}

// settle() lets the windows finish laying out before their flags, fixed sizes (minimum equal to
// maximum), client sizes and positions are compared with exact values.
TEST_F(FrmMainTest, ChildWindowsHaveAFixedBorderAndTheirFixedSize) {
    choose("code_text");
    choose("decode_text");
    FrmCode* code = frame->frm_code();
    FrmDecode* decode = frame->frm_decode();
    settle();
    for (ChildWindow* w : std::initializer_list<ChildWindow*>{code, decode}) {
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->windowTitle(), texts::code_decode_caption());
    }
    EXPECT_EQ(code->client()->size(), QSize(472, 284));
    EXPECT_EQ(decode->client()->size(), QSize(469, 539));
    EXPECT_EQ(code->pos(), QPoint(14, 77));
    EXPECT_EQ(decode->pos(), QPoint(515, 71));
}

// Closing the decode window greys saving, and frm_decode() reports null at once, before settling.
// A reopened decode window has both boxes empty and saving stays off.
TEST_F(FrmMainTest, ClosingTheDecodeWindowGreysSaving) {
    encode(u"ciao");
    ASSERT_TRUE(saving_enabled());
    frame->frm_decode()->close();
    EXPECT_FALSE(saving_enabled());
    EXPECT_EQ(frame->frm_decode(), nullptr);
    settle();
    choose("decode_text");
    EXPECT_TRUE(frame->frm_decode()->txt_code()->empty());
    EXPECT_TRUE(frame->frm_decode()->txt_free()->empty());
    EXPECT_FALSE(saving_enabled());
}

// "end_prog" runs the end callback exactly once. Saving still being enabled shows that the decode
// window's unload step was skipped.
TEST_F(FrmMainTest, ExitEndsAtOnceWithoutUnloading) {
    encode(u"ciao");
    choose("end_prog");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(saving_enabled()); // the decode window's unload did not run
}

// close() returns true and unloads the child windows, greying saving, before the frame object is
// destroyed.
TEST_F(FrmMainTest, ClosingTheFrameUnloadsTheChildWindowsFirst) {
    encode(u"ciao");
    ASSERT_TRUE(saving_enabled());
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(saving_enabled());
    frame.reset(); // destroying the frame with its windows must not crash
}

// Under the sanitizers this also shows that no child touches the frame on its
// way out.
TEST_F(FrmMainTest, DestroyingTheFrameWithOpenWindowsTakesThemAlong) {
    encode(u"ciao");
    choose("isruz");
    choose("inf");
    // Guarded pointers become null when their subwindow is deleted, which lets the loop below
    // observe destruction. Four are expected: the encoding's two windows plus help and about.
    const QList<QPointer<QMdiSubWindow>> children = [this] {
        QList<QPointer<QMdiSubWindow>> open;
        for (QMdiSubWindow* child : frame->findChildren<QMdiSubWindow*>()) {
            open.append(child);
        }
        return open;
    }();
    ASSERT_EQ(children.size(), 4);
    frame.reset();
    for (const auto& child : children) {
        EXPECT_TRUE(child.isNull());
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// An encoding may be megabytes: from the encode window to the verification it
// travels by moves alone, so the buffers that arrive are those handed over.
TEST_F(FrmMainTest, AHandOverMovesTheTextsAndCopiesNeither) {
    // The 23-unit phrase is appended 44 times, giving 1012 units, which is long enough to live in
    // a heap buffer rather than inside the string object. That way equal data() pointers can only
    // mean the buffer was moved.
    std::u16string text;
    while (text.size() < 1000) {
        text += u"una riga da verificare ";
    }
    NoProgress progress;
    const std::optional<std::u16string> encoded = cipher_encode(text, progress, random);
    ASSERT_TRUE(encoded.has_value());

    // The encode window's side, to any receiver.
    {
        ProgressBar bar;
        FrmCode window(dialogs, bar, random);
        std::u16string reference = text;
        std::u16string encoding = *encoded;
        // The buffer addresses are recorded before the moves, so the receiver, which takes both
        // strings by value, can prove it received the same buffers.
        const char16_t* const sent[] = {reference.data(), encoding.data()};
        int received = 0;
        window.set_receiver([&](std::u16string r, std::u16string e) {
            ++received;
            EXPECT_EQ(r.data(), sent[0]);
            EXPECT_EQ(e.data(), sent[1]);
        });
        // A single hand-over must call the receiver exactly once.
        window.hand_over(std::move(reference), std::move(encoding));
        EXPECT_EQ(received, 1);
    }

    // The frame's side: the verification keeps the very reference handed over.
    choose("code_text");
    std::u16string reference = text;
    const char16_t* const sent = reference.data();
    // The encoding is passed as a copy here. Only the reference's buffer is followed into the
    // verification state, and the decode window's plain box must show the original text.
    frame->frm_code()->hand_over(std::move(reference), *encoded);
    EXPECT_EQ(verification.reference_text().data(), sent);
    EXPECT_EQ(frame->frm_decode()->txt_free()->text(), text);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Choosing help and about a second time must return the same two windows rather than new ones.
TEST_F(FrmMainTest, HelpAndAboutOpenOnceEach) {
    choose("isruz");
    choose("inf");
    FrmHelp* help = help_window();
    FrmAbout* about = about_window();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(about, nullptr);
    choose("isruz");
    choose("inf");
    EXPECT_EQ(help_window(), help);
    EXPECT_EQ(about_window(), about);
}

} // namespace
} // namespace vq
