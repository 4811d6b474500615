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
// characters, each line led by `lead`, with `line_break` between them. A
// non-empty `empty_line` is the program's quoted empty line, put before the
// text, between its first two lines (as between paragraphs) and after it.
std::u16string mailed(std::u16string_view encoded, std::size_t width, std::u16string_view lead,
                      std::u16string_view line_break, std::u16string_view empty_line = {}) {
    std::u16string out;
    if (!empty_line.empty()) {
        out.append(empty_line).append(line_break);
    }
    for (std::size_t at = 0; at < encoded.size(); at += width) {
        if (at != 0) {
            out += line_break;
        }
        if (at == width && !empty_line.empty()) {
            out.append(empty_line).append(line_break);
        }
        out += lead;
        out += encoded.substr(at, width);
    }
    if (!empty_line.empty()) {
        out.append(line_break).append(empty_line);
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
    std::u16string_view empty_line = {};
};

class QuotedText : public testing::TestWithParam<Quoting> {};

// Each way a mail program lays the text out decodes to the text once the quote
// marks, if any, and the quoted empty lines are gone; the lines keep their
// breaks for the decoding to drop (the last line's too, where a quoted empty
// line followed it).
TEST_P(QuotedText, DecodesOnceTheMarksAreTakenAway) {
    const Quoting& q = GetParam();
    const std::u16string encoded = encoding_of(kPlain);
    const std::u16string shown = mailed(encoded, q.width, q.lead, q.line_break, q.empty_line);
    const auto unmarked = unquoted(shown);
    // A text that is only wrapped has no marks to take away.
    EXPECT_EQ(unmarked.has_value(), !q.lead.empty());
    const std::u16string plain = unmarked.value_or(shown);
    std::u16string expected = mailed(encoded, q.width, u"", q.line_break);
    if (!q.empty_line.empty()) {
        expected += q.line_break;
    }
    EXPECT_EQ(plain, expected);
    EXPECT_EQ(cipher_decode(without_line_breaks(plain)), kPlain);
}

INSTANTIATE_TEST_SUITE_P(
    MailLayouts, QuotedText,
    testing::Values(
        Quoting{"wrapped76", 76, u"", u"\n"}, Quoting{"wrapped72", 72, u"", u"\n"},
        Quoting{"quoted76", 76, u"> ", u"\n"}, Quoting{"quoted72", 72, u">", u"\n"},
        Quoting{"quotedTwice", 72, u"> > ", u"\n"}, Quoting{"quotedTwiceTight", 76, u">> ", u"\n"},
        Quoting{"indented", 72, u"    ", u"\n"}, Quoting{"indentedTab", 76, u"\t", u"\n"},
        Quoting{"quotedCrLf", 76, u"> ", u"\r\n"}, Quoting{"indentedCr", 72, u"  ", u"\r"},
        // Quoted empty lines before, between and after, as replies carry them.
        Quoting{"quotedEmptyLines", 76, u"> ", u"\n", u">"},
        Quoting{"quotedEmptyLinesWithBlank", 72, u"> ", u"\r\n", u"> "},
        Quoting{"quotedEmptyLinesTight", 72, u">", u"\n", u">"},
        Quoting{"quotedTwiceEmptyLines", 76, u">> ", u"\n", u">>"},
        Quoting{"quotedTwiceEmptyLinesOuter", 72, u"> > ", u"\n", u">"},
        Quoting{"quotedTwiceEmptyLinesInner", 72, u"> > ", u"\r\n", u"> >"}),
    [](const testing::TestParamInfo<Quoting>& info) { return std::string(info.param.name); });

// Texts that must reach the decoding as they are.
TEST(QuotedText, LeavesAloneWhatIsNotQuotedOnEveryLine) {
    const std::u16string_view cases[] = {
        u"> abc>def",      // one line: its marks may be characters of the text
        u"  abc def",      // likewise its blanks
        u"> abc\n",        // one line, ended by a line break
        u"> abc\ndef",     // the second line unquoted
        u"abc\n> def",     // the first line unquoted
        u"\n> abc\n> def", // the first line empty
        u"\r\n> abc\r\n> def",
        u"> abc\n\n> def", // an empty line between
        u"> abc\n  def",   // different marks
        u"",
        // One line with text, however many quoted empty lines surround it.
        u">\n> abc>def\n>",
        u"> \r\n>> abc\r\n>>\r\n",
        // Quoted empty lines do not make up for a line with text that lacks the
        // marks.
        u">\n> abc\ndef\n>",
        u"> abc\n>\n  def",
        // A line of marks alone that starts differently.
        u"> > abc\n> > def\n>>",
        // Nothing but quote marks.
        u">\n>>\n> ",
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

// A line of quote marks alone goes only where it is no longer than the marks
// the lines with text share: a short last line of ">" or blanks is the text's
// own, after the marks.
TEST(QuotedText, KeepsTheTextsOwnMarksOnALineOfMarksAlone) {
    const struct {
        std::u16string_view text, plain;
    } cases[] = {
        {u"> abc\n>\n> def\n> ", u"abc\ndef\n"},       {u"> abc\n> def\n> >", u"abc\ndef\n>"},
        {u"> abc\n> def\n>  ", u"abc\ndef\n "},        {u"> abc\n> >", u"abc\n>"},
        {u">> abc\n>\n>> def\n> \n>>", u"abc\ndef\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unquoted(c.text), std::optional<std::u16string>(c.plain))
            << std::string(c.text.begin(), c.text.end());
    }
}

} // namespace
} // namespace vq
