// SPDX-License-Identifier: MIT
#include "cli/line_breaks.h"

#include <gtest/gtest.h>

namespace vq::cli {
namespace {

TEST(LineBreaks, EveryKindOfLineBreakBecomesOnePairAndComesBackAsOneLf) {
    struct Case {
        std::u16string terminal, cipher, back;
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
        std::u16string text = c.terminal;
        to_cipher_line_breaks(text);
        EXPECT_EQ(text, c.cipher);
        to_terminal_line_breaks(text);
        EXPECT_EQ(text, c.back);
    }
}

} // namespace
} // namespace vq::cli
