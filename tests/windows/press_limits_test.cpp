// SPDX-License-Identifier: MIT
#include "files/limits.h"
#include "messages/code_messages.h"
#include "support/frame_fixture.h"

namespace vq {
namespace {

using test::FrameFixture;

// Both presses refuse what could not be saved, before any encoding or decoding:
// the boxes keep their texts and the bar stays where it was.
class PressLimitsTest : public FrameFixture {};

TEST_F(PressLimitsTest, TheEncodePressRefusesATextWhoseEncodingMightNotBeSaved) {
    // Counted as the command line counts a text file: "€" three bytes, "é" two,
    // a line break one.
    const std::u16string at_limit =
        std::u16string(139808, u'€') + u"é\r\nab"; // 419424 + 2 + 1 + 2 = 419429
    ASSERT_EQ(plain_text_bytes(at_limit), 419429);
    ASSERT_EQ(plain_text_bytes(at_limit + u"x"), 419430);
    ASSERT_EQ(plain_text_bytes(u"\U0001F600\r\r\n"), 4 + 1 + 1);

    choose("code_text");
    FrmCode* window = frame->frm_code();
    window->txt_free()->set_text(at_limit + u"x");
    code_button(*window)->click();
    EXPECT_EQ(dialogs.messages, std::vector<Message>{code_messages::text_too_long(419429)});
    EXPECT_EQ(frame->frm_decode(), nullptr);
    EXPECT_EQ(frame->frm_code(), window);
    EXPECT_EQ(window->txt_free()->text(), at_limit + u"x");
}

TEST_F(PressLimitsTest, TheDecodePressRefusesATextLongerThanAFileHolds) {
    choose("decode_text");
    FrmDecode* window = frame->frm_decode();
    window->txt_free()->set_text(u"prima");
    const std::u16string longest(static_cast<std::size_t>(kMaxEncodedTextLength) + 1, u'q');
    window->txt_code()->set_text(longest);
    decode_button(*window)->click();
    EXPECT_EQ(dialogs.messages,
              std::vector<Message>{code_messages::text_too_long(kMaxEncodedTextLength)});
    EXPECT_EQ(window->txt_free()->text(), u"prima");
    EXPECT_EQ(window->txt_code()->text().size(), longest.size());
}

// A text pasted from a mail reply decodes, and the box keeps the encoded text
// alone, which is what a save then writes.
TEST_F(PressLimitsTest, TheDecodePressTakesAReplysQuoteMarksAway) {
    encode(u"Ci vediamo domani alle nove, davanti alla stazione; porta l'ombrello!");
    FrmDecode* window = frame->frm_decode();
    const std::u16string line = window->txt_code()->text();
    ASSERT_GT(line.size(), 60u); // at least a character for each one of the text
    const std::u16string quoted =
        u"> " + line.substr(0, 30) + u"\r\n> " + line.substr(30, 30) + u"\r\n> " + line.substr(60);
    window->txt_code()->set_text(quoted);
    window->txt_free()->set_text(u"");
    decode_button(*window)->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(window->txt_free()->text(),
              u"Ci vediamo domani alle nove, davanti alla stazione; porta l'ombrello!");
    EXPECT_EQ(window->txt_code()->text(),
              line.substr(0, 30) + u"\r\n" + line.substr(30, 30) + u"\r\n" + line.substr(60));
}

} // namespace
} // namespace vq
