// SPDX-License-Identifier: MIT
#include "cipher/refused_characters.h"

#include "cipher/carrying_keys.h"
#include "cipher/cipher_alphabet.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

std::string shown(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 && c >= 0x20 ? std::string(1, static_cast<char>(c))
                                     : "\\u" + std::to_string(static_cast<int>(c));
    }
    return out;
}

// The rule agrees with the encoder: between two letters, a unit is refused
// exactly where no key brings the text back.
TEST(RefusedCharacters, AreThoseNoKeyCarries) {
    // Tries every unit of the basic plane between two letters; lone surrogates are skipped here
    // and are covered by cases in the next test.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000) {
            continue; // surrogates: below
        }
        const std::u16string text = u"a" + std::u16string(1, static_cast<char16_t>(c)) + u"b";
        const bool refused = !refused_characters(text, 1).first.empty();
        // The character is refused exactly when carrying_keys finds no key for the three-unit
        // text; the rule and the key search must agree for every unit.
        ASSERT_EQ(refused, carrying_keys(text).empty()) << shown(text);
    }
}

// Each case holds at most one refused character. A value of 0 means none is expected: the double
// quote, the lower-case accented vowels, - and &, and a CR LF pair all pass.
TEST(RefusedCharacters, EachOneIsNamedByItsCodePoint) {
    struct Case {
        const char* what;
        std::u16string text;
        char32_t refused; // 0 for none
    } cases[] = {
        {"capital E grave", u"È vero", U'È'},
        {"capital E acute", u"É", U'É'},
        {"capital A grave", u"À", U'À'},
        {"capital I grave", u"Ì", U'Ì'},
        {"capital O grave", u"Ò", U'Ò'},
        {"capital U grave", u"Ù", U'Ù'},
        {"typographic apostrophe", u"l’anno", U'’'},
        {"opening single quote", u"‘a", U'‘'},
        {"low single quote", u"‚a", U'‚'},
        {"reversed single quote", u"‛a", U'‛'},
        {"opening double quote", u"“a", U'“'},
        {"closing double quote", u"a”", U'”'},
        {"low double quote", u"„a", U'„'},
        {"guillemets", u"«a", U'«'},
        {"closing guillemet", u"a»", U'»'},
        {"en dash", u"a – b", U'–'},
        {"em dash", u"a—b", U'—'},
        {"figure dash", u"1‒2", U'‒'},
        {"horizontal bar", u"―", U'―'},
        {"minus sign", u"−5", U'−'},
        {"ellipsis", u"e poi…", U'…'},
        {"no-break space", u"a\u00A0b", U'\u00A0'},
        {"narrow no-break space", u"a\u202Fb", U'\u202F'},
        {"euro", u"5 €", U'€'},
        {"tab", u"a\tb", U'\t'},
        {"the entry at the table's last position", u"2^3", U'^'},
        {"lone carriage return", u"a\rb", U'\r'},
        {"lone line feed", u"a\nb", U'\n'},
        {"a character above U+FFFF", u"ok \U0001F600", U'\U0001F600'},
        {"a lone high surrogate", std::u16string(u"a") + char16_t(0xD83D) + u"b", 0xD83D},
        {"a lone low surrogate", std::u16string(u"a") + char16_t(0xDE00), 0xDE00},
        {"the double quote, which has its marker", u"disse \"ciao\"", 0},
        {"lower-case accented vowels", u"àèéìòù Ü £ °", 0},
        {"both occurrences of - and &", u"-&", 0},
        {"a CR LF line break", u"a\r\nb", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Five is more than any case holds, so found.more must stay false in every case.
        const RefusedCharacters found = refused_characters(c.text, 5);
        if (c.refused == 0) {
            EXPECT_TRUE(found.first.empty());
        } else {
            ASSERT_EQ(found.first.size(), 1u);
            EXPECT_EQ(found.first[0].character, c.refused);
        }
        EXPECT_FALSE(found.more);
    }
}

// Lines are counted at CR LF and columns in characters, a surrogate pair as one,
// as an editor shows them; the offset is in UTF-16 units, where the box's text
// has the character.
TEST(RefusedCharacters, StandWhereAnEditorShowsThem) {
    const std::u16string text = u"Primo rigo\r\n"
                                u"È vero: disse “ciao” a tutti.\r\n"
                                u"\U0001F600\t€ È\r\n"
                                u"\r\n"
                                u"fine…";
    const RefusedCharacters found = refused_characters(text, 10);
    const std::vector<RefusedCharacter> expected = {
        {U'È', {12, 2, 1}},  {U'“', {26, 2, 15}}, {U'”', {31, 2, 20}}, {U'\U0001F600', {43, 3, 1}},
        {U'\t', {45, 3, 2}}, {U'€', {46, 3, 3}},  {U'…', {57, 5, 5}},
    };
    EXPECT_EQ(found.first, expected);
    EXPECT_FALSE(found.more);
    // utf16_units gives the emoji's width in units, here two, so the substring at its offset is
    // the whole surrogate pair.
    EXPECT_EQ(text.substr(43, utf16_units(U'\U0001F600')), u"\U0001F600");
    EXPECT_EQ(text[57], u'…');
}

TEST(RefusedCharacters, LoneLineEndsEndALineToo) {
    const RefusedCharacters found = refused_characters(u"a\nÈ\rb€", 5);
    const std::vector<RefusedCharacter> expected = {
        {U'\n', {1, 1, 2}},
        {U'È', {2, 2, 1}},
        {U'\r', {3, 2, 2}},
        {U'€', {5, 3, 2}},
    };
    EXPECT_EQ(found.first, expected);
}

// Only distinct characters count, each where it first stands, and the count
// asked for is kept.
TEST(RefusedCharacters, NameAtMostTheDistinctOnesAskedFor) {
    const std::u16string text = u"ÈÈ’È’€";
    struct Case {
        std::size_t most;
        std::size_t named;
        bool more;
    } cases[] = {{0, 0, true}, {1, 1, true}, {2, 2, true}, {3, 3, false}, {9, 3, false}};
    const std::vector<RefusedCharacter> all = {
        {U'È', {0, 1, 1}}, {U'’', {2, 1, 3}}, {U'€', {5, 1, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.most);
        const RefusedCharacters found = refused_characters(text, c.most);
        EXPECT_EQ(found.first, std::vector<RefusedCharacter>(all.begin(), all.begin() + c.named));
        EXPECT_EQ(found.more, c.more);
    }
    // The empty text has nothing refused, so more stays false.
    EXPECT_FALSE(refused_characters(u"", 5).more);
}

// carries holds for every table entry below kLast and for the double quote. It fails for the entry
// at kLast itself and for a lone CR or LF.
TEST(RefusedCharacters, CarriesIsTheTableBelowItsLastPositionAndTheQuote) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    for (int p = 0; p < CipherAlphabet::kLast; ++p) {
        EXPECT_TRUE(carries(alphabet.entry(p))) << p;
    }
    EXPECT_FALSE(carries(alphabet.entry(CipherAlphabet::kLast)));
    EXPECT_TRUE(carries(u'"'));
    EXPECT_FALSE(carries(u'\r'));
    EXPECT_FALSE(carries(u'\n'));
}

} // namespace
} // namespace vq
