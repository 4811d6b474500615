// SPDX-License-Identifier: MIT
#include "cipher/line_breaks.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(LineBreaks, EveryKindOfLineBreakBecomesOnePairAndComesBackAsOneLf) {
    struct Case {
        std::u16string lf, cipher, back;
    } cases[] = {
        {u"", u"", u""},
        {u"no break", u"no break", u"no break"},
        {u"a\nb\n", u"a\r\nb\r\n", u"a\nb\n"},
        {u"a\r\nb", u"a\r\nb", u"a\nb"},         // a file written on another system
        {u"a\rb", u"a\r\nb", u"a\nb"},           // a lone CR, as a text box shows it
        {u"\n\n", u"\r\n\r\n", u"\n\n"},         // empty lines stay lines
        {u"a\r\r\nb", u"a\r\n\r\nb", u"a\n\nb"}, // CR then CR LF: two breaks
        {u"§ã", u"§ã", u"§ã"},                   // the cipher's markers are plain text here
        {u"\r", u"\r\n", u"\n"},                 // the last character a lone CR
        {u"\n\r\r\nx\r", u"\r\n\r\n\r\nx\r\n", u"\n\n\nx\n"}, // breaks first and last
    };
    for (const auto& c : cases) {
        std::u16string text = c.lf;
        to_cipher_line_breaks(text);
        EXPECT_EQ(text, c.cipher);

        // Copied into room of the cipher text's size exactly, with a guard after
        // it that no write may reach.
        std::u16string room(c.cipher.size() + 1, u'#');
        const std::size_t written = to_lf_line_breaks(c.cipher, room.data());
        EXPECT_EQ(room.substr(0, written), c.back);
        EXPECT_EQ(room.back(), u'#');

        // The copy in place, over the text it reads.
        std::u16string over = c.cipher;
        over.resize(to_lf_line_breaks(over, over.data()));
        EXPECT_EQ(over, c.back);

        to_lf_line_breaks(text);
        EXPECT_EQ(text, c.back);
    }
}

// The text grows once, within the capacity it already has where that is enough,
// so that a caller who reserved room for the added CRs gets no copy.
TEST(LineBreaks, TheCipherFormGrowsWithinRoomAlreadyThere) {
    std::u16string text;
    text.reserve(64);
    text = u"a\nb\rc\r\nd\n";
    const char16_t* const before = text.data();
    to_cipher_line_breaks(text);
    EXPECT_EQ(text, u"a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(text.data(), before);
}

} // namespace
} // namespace vq
