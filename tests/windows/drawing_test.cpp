// SPDX-License-Identifier: MIT
// What the screen shows while a press keeps the event loop waiting: the encoder's
// draws of random numbers happen in the middle of the press, so a check run at a
// draw sees what the user sees then.
#include "cipher/encoder.h"
#include "cipher/fast_random.h"
#include "support/children.h"
#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/frm_main.h"
#include "windows/text_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include <functional>
#include <string>

namespace vq {
namespace {

// Draws from the real generator, and runs `at_draw` before every draw.
class WatchingRandom final : public RandomSource {
public:
    double next_real() override {
        if (at_draw) {
            at_draw();
        }
        return real_.next_real();
    }
    std::function<void()> at_draw;

private:
    FastRandom real_;
};

// What a text box showed when it was last drawn, and how often it was drawn.
class DrawnText final : public QObject {
public:
    explicit DrawnText(TextBox* box) : box_(box) { box->viewport()->installEventFilter(this); }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            shown = box_->text();
        }
        return false;
    }
    int paints = 0;
    std::u16string shown;

private:
    TextBox* box_;
};

class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() {
        frame.resize(1100, 760);
        frame.show();
    }
    void choose(const char* name) {
        frame.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        QCoreApplication::processEvents(); // the screen is up to date before a press
    }

    test::FakePlatform platform;
    test::ScriptedDialogs dialogs;
    WatchingRandom random;
    VerificationState verification;
    FrmMain frame{dialogs, platform.services, random, verification, [] {}};
};

TEST_F(DrawingTest, TheTrimmedTextIsOnTheScreenBeforeTheEncodingStarts) {
    struct Case {
        std::u16string typed;
        bool drawn_again; // whether the box had anything new to show
    } cases[] = {{u"Ciao\r\n", true}, {u"Ciao", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        choose("code_text");
        FrmCode* window = frame.frm_code();
        window->txt_free()->set_text(c.typed);
        QCoreApplication::processEvents();
        DrawnText drawn(window->txt_free());
        int paints_at_start = -1;
        std::u16string shown_at_start;
        random.at_draw = [&] {
            if (paints_at_start < 0) {
                paints_at_start = drawn.paints;
                shown_at_start = drawn.shown;
            }
        };
        test::child<QPushButton>(*window, "cmd_code")->click();
        random.at_draw = nullptr;
        ASSERT_GE(paints_at_start, 0) << "the encoding drew no random number";
        EXPECT_EQ(paints_at_start > 0, c.drawn_again);
        if (c.drawn_again) {
            EXPECT_EQ(shown_at_start, u"Ciao");
        }
        EXPECT_EQ(frame.frm_decode()->txt_free()->text(), u"Ciao");
    }
}

TEST_F(DrawingTest, TheEmptiedEncodedTextIsOnTheScreenBeforeTheReencodingStarts) {
    choose("decode_text");
    FrmDecode* decode = frame.frm_decode();
    decode->txt_code()->set_text(u"vecchio"); // what the screen shows before the press
    QCoreApplication::processEvents();
    DrawnText drawn(decode->txt_code());
    bool checked = false;
    random.at_draw = [&] {
        // The draws of the re-encoding: the first verification has failed and
        // emptied the box.
        if (!checked && verification.pending() && decode->txt_code()->empty()) {
            checked = true;
            EXPECT_GT(drawn.paints, 0);
            EXPECT_EQ(drawn.shown, u"");
        }
    };
    // An encoding of a text that no key carries, handed over as an encode window
    // hands over its encodings (its own press refuses such a text): the
    // verification fails and re-encodes.
    choose("code_text");
    std::u16string text = u"a\tb";
    NoProgress progress;
    std::optional<std::u16string> encoded = cipher_encode(text, progress, random);
    ASSERT_TRUE(encoded.has_value());
    frame.frm_code()->hand_over(std::move(text), std::move(*encoded));
    random.at_draw = nullptr;
    EXPECT_TRUE(checked) << "no re-encoding happened";
}

} // namespace
} // namespace vq
