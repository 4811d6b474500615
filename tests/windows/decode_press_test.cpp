// SPDX-License-Identifier: MIT
// What a press shows while it runs and when it ends: which encodings reach the
// encoded box, the busy cursor, and the bar's last picture.
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "support/frame_fixture.h"
#include "support/scripted_dialogs.h"
#include "test_support/scripted_random.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/progress_bar.h"
#include "windows/text_box.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace vq {
namespace {

bool cursor_busy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Draws as the script says and notes, at each draw, whether the busy cursor shows.
class WatchedRandom final : public RandomSource {
public:
    explicit WatchedRandom(std::initializer_list<double> reals) : script_(reals) {
        script_.set_fallback(0.5);
    }
    double next_real() override {
        busy_at_draws.push_back(cursor_busy());
        return script_.next_real();
    }
    std::vector<bool> busy_at_draws;

private:
    test::ScriptedRandom script_;
};

// Answers every message box and notes whether the busy cursor showed over it.
class WatchedDialogs final : public Dialogs {
public:
    MessageAnswer show_message(const Message& /*message*/) override {
        busy_at_messages.push_back(cursor_busy());
        return MessageAnswer::Ok;
    }
    std::u16string input_box(std::u16string_view, std::u16string_view) override { return {}; }
    QString open_file_name() override { return {}; }
    QString save_file_name() override { return {}; }
    void file_used(const QString& /*path*/) override {}
    std::vector<bool> busy_at_messages;
};

std::u16string encode_with(std::u16string_view text, int key) {
    test::ScriptedRandom random{test::ScriptedRandom::key(key)};
    random.set_fallback(0.5);
    NoProgress progress;
    return cipher_encode(text, progress, random).value();
}

// A handed-over encoding that fails its verification is never put into the
// box: the box shows the re-encoding that passed, and only that.
TEST(DecodePress, AnEncodingThatFailsItsVerificationNeverReachesTheBox) {
    WatchedDialogs dialogs;
    ProgressBar bar;
    VerificationState state;
    state.encoding_handed_over(u"ciao");
    WatchedRandom random{test::ScriptedRandom::key(3)};
    FrmDecode decode(dialogs, bar, state, random);
    std::vector<std::u16string> given;
    QObject::connect(decode.txt_code(), &QPlainTextEdit::textChanged,
                     [&] { given.push_back(decode.txt_code()->text()); });

    const std::u16string failing = encode_with(u"addio", 4); // decodes, but not to "ciao"
    decode.verify_encoding(failing);

    for (const std::u16string& text : given) {
        EXPECT_NE(text, failing);
    }
    const std::u16string shown = decode.txt_code()->text();
    EXPECT_EQ(cipher_decode(shown), u"ciao");
    EXPECT_EQ(decode.txt_free()->text(), u"ciao");
    EXPECT_TRUE(dialogs.busy_at_messages.empty());
}

// The busy cursor shows while the cipher works, in the encode press and in a
// decode press that re-encodes, and never over a message box, which waits for
// the user.
TEST(DecodePress, TheBusyCursorShowsWhileTheCipherWorksAndNotOverAMessage) {
    WatchedDialogs dialogs;
    ProgressBar bar;
    VerificationState state;
    WatchedRandom random{test::ScriptedRandom::key(7)};
    FrmCode code(dialogs, bar, random);
    FrmDecode decode(dialogs, bar, state, random);

    code.txt_free()->set_text(u"un testo");
    code.cmd_code_Click();
    state.encoding_handed_over(u"un testo");
    decode.verify_encoding(encode_with(u"un altro", 2));
    ASSERT_EQ(decode.txt_free()->text(), u"un testo");
    decode.txt_code()->set_text(u"non decodifica");
    decode.cmd_code_Click();
    decode.txt_code()->set_text(u"");
    decode.cmd_code_Click();

    ASSERT_FALSE(random.busy_at_draws.empty());
    EXPECT_EQ(std::count(random.busy_at_draws.begin(), random.busy_at_draws.end(), false), 0);
    EXPECT_EQ(dialogs.busy_at_messages, (std::vector<bool>{false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A press reads a long encoded line where the box holds it: the line stays in
// the long view and decodes as from the document, also when a re-encoding
// replaces it during the press.
TEST(DecodePress, ALongLineIsDecodedWhereTheBoxHoldsIt) {
    std::u16string plain;
    while (plain.size() < 3000) {
        plain += u"una riga lunga da decodificare, ";
    }
    const std::u16string line = encode_with(plain, 5);
    const struct Case {
        const char* what;
        std::u16string pending, shown;
        bool kept;
    } cases[] = {
        {"nothing pending", u"", plain, true},
        {"the same text pending", plain, plain, true},
        {"another text pending: re-encoded", u"ciao", u"ciao", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchedDialogs dialogs;
        ProgressBar bar;
        VerificationState state;
        if (!c.pending.empty()) {
            state.encoding_handed_over(c.pending);
        }
        WatchedRandom random{test::ScriptedRandom::key(3)};
        FrmDecode decode(dialogs, bar, state, random);
        decode.txt_code()->set_text(line);
        ASSERT_TRUE(decode.txt_code()->in_long_view());

        decode.cmd_code_Click();

        EXPECT_EQ(decode.txt_free()->text(), c.shown);
        const std::u16string shown = decode.txt_code()->text();
        EXPECT_EQ(shown == line, c.kept);
        EXPECT_EQ(decode.txt_code()->in_long_view(), c.kept);
        EXPECT_EQ(cipher_decode(shown), c.shown);
        EXPECT_TRUE(dialogs.busy_at_messages.empty());
    }
}

using DecodePressOnTheFrame = test::FrameFixture;

// The bar's last picture before the press returns is the full bar, also when
// the decoding and its re-encodings come within the bar's paint pace.
TEST_F(DecodePressOnTheFrame, TheBarIsDrawnFullWhenThePressEnds) {
    ProgressBar* bar = progress_bar();
    std::vector<int> painted;
    struct PaintWatch final : QObject {
        std::vector<int>& painted;
        ProgressBar* bar;
        PaintWatch(std::vector<int>& p, ProgressBar* b) : painted(p), bar(b) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == bar && event->type() == QEvent::Paint) {
                painted.push_back(bar->value());
            }
            return false;
        }
    } watch(painted, bar);
    bar->installEventFilter(&watch);
    // The frame on the screen, so that the bar can be drawn at once.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));

    encode(u"un testo da verificare");

    ASSERT_EQ(frame->frm_decode()->txt_free()->text(), u"un testo da verificare");
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back(), bar->maximum());
    bar->removeEventFilter(&watch);
}

// An opened file's text goes into its box under the busy cursor, which is gone
// once the open has ended.
TEST_F(DecodePressOnTheFrame, AnOpenedFileIsShownUnderTheBusyCursor) {
    QTemporaryDir dir;
    const QString file = dir.filePath("aperto.txt");
    encode(u"da aprire");
    dialogs.answer(MessageAnswer::No).choose_save(file);
    choose("mnusav");
    const std::u16string encoded = frame->frm_decode()->txt_code()->text();
    frame->frm_decode()->txt_code()->set_text(u"");

    std::vector<bool> busy_when_shown;
    QObject::connect(frame->frm_decode()->txt_code(), &QPlainTextEdit::textChanged,
                     [&] { busy_when_shown.push_back(cursor_busy()); });
    dialogs.choose_open(file);
    choose("mnuapri");

    EXPECT_EQ(frame->frm_decode()->txt_code()->text(), encoded);
    ASSERT_FALSE(busy_when_shown.empty());
    EXPECT_EQ(std::count(busy_when_shown.begin(), busy_when_shown.end(), false), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.script_used_up());
}

} // namespace
} // namespace vq
