// SPDX-License-Identifier: MIT
#include "cipher/quoted_text.h"

#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "cipher/progress_sink.h"
#include "test_support/scripted_random.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// An encoded text as a mail program shows it: broken into lines of `width`
// characters, each line led by `lead`, with `line_break` between them.
std::u16string mailed(std::u16string_view encoded, std::size_t width, std::u16string_view lead,
                      std::u16string_view line_break) {
    std::u16string out;
    for (std::size_t at = 0; at < encoded.size(); at += width) {
        if (at != 0) {
            out += line_break;
        }
        out += lead;
        out += encoded.substr(at, width);
    }
    return out;
}

// The decode press drops every line break before decoding.
std::u16string without_line_breaks(std::u16string text) {
    std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    return text;
}

// An encoding that decodes back to the text: the first key for which it does.
std::u16string encoding_of(std::u16string_view text) {
    for (int key = 1;; ++key) {
        test::ScriptedRandom random{test::ScriptedRandom::key(key)};
        NoProgress progress;
        const auto encoded = cipher_encode(text, progress, random);
        if (encoded && cipher_decode(*encoded) == text) {
            return *encoded;
        }
    }
}

const std::u16string kPlain =
    u"Caro amico, ti scrivo così mi distraggo un po', e siccome sei molto lontano più forte "
    u"ti scriverò. Da quando sei partito c'è una grossa novità: l'anno vecchio è finito ormai.";

struct Quoting {
    const char* name;
    std::size_t width;
    std::u16string_view lead;
    std::u16string_view line_break;
};

class QuotedText : public testing::TestWithParam<Quoting> {};

// Each way a mail program lays the text out decodes to the text once the quote
// marks, if any, are gone; the lines keep their breaks for the decoding to drop.
TEST_P(QuotedText, DecodesOnceTheMarksAreTakenAway) {
    const Quoting& q = GetParam();
    const std::u16string encoded = encoding_of(kPlain);
    const std::u16string shown = mailed(encoded, q.width, q.lead, q.line_break);
    const auto unmarked = unquoted(shown);
    // A text that is only wrapped has no marks to take away.
    EXPECT_EQ(unmarked.has_value(), !q.lead.empty());
    const std::u16string plain = unmarked.value_or(shown);
    EXPECT_EQ(plain, mailed(encoded, q.width, u"", q.line_break));
    EXPECT_EQ(cipher_decode(without_line_breaks(plain)), kPlain);
}

INSTANTIATE_TEST_SUITE_P(
    MailLayouts, QuotedText,
    testing::Values(
        Quoting{"wrapped76", 76, u"", u"\n"}, Quoting{"wrapped72", 72, u"", u"\n"},
        Quoting{"quoted76", 76, u"> ", u"\n"}, Quoting{"quoted72", 72, u">", u"\n"},
        Quoting{"quotedTwice", 72, u"> > ", u"\n"}, Quoting{"quotedTwiceTight", 76, u">> ", u"\n"},
        Quoting{"indented", 72, u"    ", u"\n"}, Quoting{"indentedTab", 76, u"\t", u"\n"},
        Quoting{"quotedCrLf", 76, u"> ", u"\r\n"}, Quoting{"indentedCr", 72, u"  ", u"\r"}),
    [](const testing::TestParamInfo<Quoting>& info) { return std::string(info.param.name); });

// Texts that must reach the decoding as they are.
TEST(QuotedText, LeavesAloneWhatIsNotQuotedOnEveryLine) {
    const std::u16string_view cases[] = {
        u"> abc>def",      // one line: its marks may be characters of the text
        u"  abc def",      // likewise its blanks
        u"> abc\n",        // one line, ended by a line break
        u"> abc\ndef",     // the second line unquoted
        u"abc\n> def",     // the first line unquoted
        u"> abc\n\n> def", // an empty line between
        u"> abc\n  def",   // different marks
        u"",
    };
    for (std::u16string_view text : cases) {
        EXPECT_EQ(unquoted(text), std::nullopt) << std::string(text.begin(), text.end());
    }
}

// Only the marks that all lines share go: a line's own blank or ">" after them
// stays, and a final line break is kept.
TEST(QuotedText, TakesAwayOnlyTheSharedMarks) {
    EXPECT_EQ(unquoted(u"> >abc\n>  def\n"), u">abc\n def\n");
    EXPECT_EQ(unquoted(u"> > abc\r\n> > def\r\n"), u"abc\r\ndef\r\n");
    EXPECT_EQ(unquoted(u">abc\n> def"), u"abc\n def");
}

} // namespace
} // namespace vq
