// SPDX-License-Identifier: MIT
#include "cipher/stand_ins.h"

#include "cipher/carrying_keys.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "cipher/fast_random.h"
#include "cipher/refused_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

// Encodes a code point as UTF-16. Above U+FFFF, the value minus 0x10000 is split into its high ten
// bits, added to 0xD800, and its low ten bits, added to 0xDC00. For example, U+1F600 leaves
// 0xF600, giving D83D and DE00.
std::u16string as_text(char32_t c) {
    if (c > 0xFFFF) {
        return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
    }
    return std::u16string(1, static_cast<char16_t>(c));
}

TEST(StandIns, EachRefusedCharacterOfItalianProseHasItsOwn) {
    const struct Case {
        char32_t refused;
        std::u16string_view stand_in;
    } cases[] = {
        {U'‘', u"'"},
        {U'’', u"'"},
        {U'‚', u"'"},
        {U'‛', u"'"},
        {U'“', u"\""},
        {U'”', u"\""},
        {U'„', u"\""},
        {U'«', u"\""},
        {U'»', u"\""},
        {U'–', u"-"},
        {U'—', u"-"},
        {U'‒', u"-"},
        {U'―', u"-"},
        {U'−', u"-"},
        {U'…', u"..."},
        {U'\u00A0', u" "},
        {U'\u202F', u" "},
        {U'È', u"E'"},
        {U'É', u"E'"},
        {U'À', u"A'"},
        {U'Ì', u"I'"},
        {U'Ò', u"O'"},
        {U'Ù', u"U'"},
        // None: only the user can say what a tab or a euro should become.
        {U'\t', u""},
        {U'€', u""},
        {U'^', u""},
        {U'\U0001F600', u""},
        // Carried, so never replaced.
        {U'"', u""},
        {U'\'', u""},
        {U'è', u""},
        {U'-', u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.refused));
        EXPECT_EQ(stand_in(c.refused), c.stand_in);
    }
}

// Whatever the table holds: only refused characters, each replaced by characters
// that a key carries, so that a replaced text always encodes and verifies.
TEST(StandIns, ReplaceOnlyRefusedCharactersByCarriedOnes) {
    int found = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const std::u16string_view by = stand_in(c);
        if (by.empty()) {
            continue;
        }
        ++found;
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_FALSE(refused_characters(as_text(c), 1).first.empty());
        EXPECT_TRUE(refused_characters(by, 1).first.empty());
        EXPECT_FALSE(carrying_keys(u"a" + std::u16string(by) + u"b").empty());
    }
    EXPECT_GE(found, 23);
}

TEST(StandIns, GoIntoATextOnlyWhereEveryRefusedCharacterHasOne) {
    const struct Case {
        const char* what;
        std::u16string_view text;
        std::optional<std::u16string_view> replaced;
    } cases[] = {
        {"a capital accented vowel beside a double quote", u"È vero: disse \"ciao\" a tutti.",
         u"E' vero: disse \"ciao\" a tutti."},
        {"several, across lines", u"L’anno scorso – disse – «andò così…»\r\nÀ domani",
         u"L'anno scorso - disse - \"andò così...\"\r\nA' domani"},
        {"spaces that do not break", u"10\u00A0km e 5\u202F%", u"10 km e 5 %"},
        {"nothing refused", u"già fatto", u"già fatto"},
        {"the empty text", u"", u""},
        {"a euro among them", u"È costato 5 €", std::nullopt},
        {"a tab among them", u"’\t’", std::nullopt},
        {"a character above U+FFFF", u"ciao \U0001F600", std::nullopt},
        {"a lone line feed", u"È\nb", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto replaced = with_stand_ins(c.text);
        ASSERT_EQ(replaced.has_value(), c.replaced.has_value());
        if (replaced) {
            EXPECT_EQ(*replaced, *c.replaced);
        }
    }
}

// The point of a stand-in: the replaced text goes through the cipher whole.
TEST(StandIns, AReplacedTextEncodesAndDecodesBack) {
    const auto replaced = with_stand_ins(u"«È l’una — disse — e poi…»\r\nÒ, Ù, Ì, É");
    ASSERT_TRUE(replaced.has_value());
    // The keys that carry the replaced text are passed to the encoder with kEncodeFillerRange.
    // Encoding must succeed with them, and decoding must give the replaced text back unchanged.
    const std::vector<int> keys = carrying_keys(*replaced);
    ASSERT_FALSE(keys.empty());
    FastRandom random;
    NoProgress progress;
    const auto encoded = cipher_encode(*replaced, progress, random, kEncodeFillerRange, keys);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(cipher_decode(*encoded), *replaced);
}

} // namespace
} // namespace vq
