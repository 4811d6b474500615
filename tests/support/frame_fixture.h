// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/encoder.h"
#include "cipher/fast_random.h"
#include "support/children.h"
#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"
#include "windows/frm_about.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/frm_help.h"
#include "windows/frm_main.h"
#include "windows/progress_bar.h"
#include "windows/text_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace vq::test {

// Chooses "Invia per e-mail..." in the decode window's box of the frame, the box
// holding `text`. The entry hands out only a text that may be saved, as one
// opened is: a file is opened first.
inline void send_by_mail(FrmMain& frame, ScriptedDialogs& dialogs, const QString& text) {
    const auto choose = [&](const char* name) {
        auto* action = frame.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };
    if (frame.frm_decode() == nullptr) {
        choose("decode_text");
    }
    dialogs.choose_open(QStringLiteral(VQ_TEST_DATA "/no_password.txt"));
    choose("mnuapri");
    TextBox* box = frame.frm_decode()->txt_code();
    box->set_text(text.toStdU16String());
    std::unique_ptr<QMenu> menu = box->context_menu();
    auto* entry = menu->findChild<QAction*>(QStringLiteral("send_by_mail"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
}

// A real frame, offscreen, with scripted dialogs and a fake platform.
class FrameFixture : public ::testing::Test {
protected:
    FrameFixture()
        : frame(std::make_unique<FrmMain>(dialogs, platform.services, random, verification,
                                          [this] { ++ended; })) {
        frame->resize(1100, 760);
        frame->show();
    }

    QAction* action(const char* name) const {
        auto* found = frame->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void choose(const char* name) const { action(name)->trigger(); }
    bool saving_enabled() const { return action("mnusav")->isEnabled(); }
    // The frame's controls and windows, found as the frame's own code names them.
    ProgressBar* progress_bar() const { return child<ProgressBar>(*frame, nullptr); }
    FrmHelp* help_window() const { return child<FrmHelp>(*frame, "frm_help"); }
    FrmAbout* about_window() const { return child<FrmAbout>(*frame, "frmAbout"); }
    // The encode window's button ">> Code on <<".
    static QPushButton* code_button(FrmCode& window) {
        return child<QPushButton>(window, "cmd_code");
    }
    // The decode window's button ">> Decode on <<".
    static QPushButton* decode_button(FrmDecode& window) {
        return child<QPushButton>(window, "cmd_code");
    }
    // Lets closed windows go, as the event loop would.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Types a text into a fresh encode window and presses ">> Code on <<".
    void encode(std::u16string_view text) {
        choose("code_text");
        FrmCode* window = frame->frm_code();
        ASSERT_NE(window, nullptr);
        window->txt_free()->set_text(text);
        code_button(*window)->click();
    }
    // Hands the decode window an encoding of `text`, one that no key carries, as
    // an encode window hands over its encodings: its verification gives up. The
    // encode press refuses such a text before encoding it, so this is the way to
    // the decode window's side of it.
    void hand_over_uncarried(std::u16string text) {
        choose("code_text");
        FrmCode* window = frame->frm_code();
        ASSERT_NE(window, nullptr);
        NoProgress progress;
        auto encoded = cipher_encode(text, progress, random);
        ASSERT_TRUE(encoded.has_value());
        window->hand_over(std::move(text), std::move(*encoded));
    }

    FakePlatform platform;
    ScriptedDialogs dialogs;
    // How often the program was ended.
    int ended = 0;
    FastRandom random;
    // The program's verification state, which only the frame changes.
    VerificationState verification;
    std::unique_ptr<FrmMain> frame;
};

} // namespace vq::test
