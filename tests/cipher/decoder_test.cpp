// SPDX-License-Identifier: MIT
#include "cipher/decoder.h"

#include "cipher/cipher_alphabet.h"
#include "cipher/encoder.h"
#include "test_support/scripted_random.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::ScriptedRandom;

const CipherAlphabet& table() {
    return CipherAlphabet::shared();
}

std::u16string key_chars(int key) {
    std::u16string out;
    append_key(out, key);
    return out;
}

std::u16string with_key(std::u16string body, int key) {
    append_key(body, key);
    return body;
}

// The written form of a key character that carries this (possibly non-digit)
// character.
char16_t carrier(char16_t c) {
    return table().entry(table().scan(c) + 5);
}

// Whether an encoding under this key lands some character of the text on the
// higher of a doubled entry, which reads back as another character.
bool hits_a_double(std::u16string_view text, int key) {
    for (char16_t c : text) {
        const int p = table().scan(c);
        if (p <= 99) {
            const char16_t head = table().entry(CipherAlphabet::step_forward(p, key));
            if (CipherAlphabet::step_forward(p, key) != table().scan(head)) {
                return true;
            }
        }
    }
    return false;
}

TEST(CipherDecode, ReadsBackWhatTheEncoderWrote) {
    const std::u16string texts[] = {
        u"Ciao, come stai? Tutto bene: è già l'una!",
        u"\"virgolette\" e\r\nrighe\r\nnuove",
        u"£ 100 = 20° più ù, ò, ì, é, è, à; Über [x] {y} _z_ @#$%*+/<=>",
        u"&-&-",
        u"x",
    };
    for (const auto& text : texts) {
        for (int key = 1; key <= 99; ++key) {
            ScriptedRandom random{ScriptedRandom::key(key)};
            random.set_fallback(0.37);
            NoProgress progress;
            const auto encoded = cipher_encode(text, progress, random);
            ASSERT_TRUE(encoded);
            const auto decoded = cipher_decode(*encoded);
            ASSERT_TRUE(decoded);
            if (hits_a_double(text, key)) {
                EXPECT_NE(*decoded, text) << key;
            } else {
                EXPECT_EQ(*decoded, text) << key;
            }
        }
    }
}

TEST(CipherDecode, KeepsOneCharacterOfEveryGroup) {
    // Key 43: three fillers after every head, which must be dropped.
    const char16_t a = table().entry(CipherAlphabet::step_forward(table().scan(u'a'), 43));
    const char16_t b = table().entry(CipherAlphabet::step_forward(table().scan(u'b'), 43));
    const std::u16string encoded =
        std::u16string{a, u'1', u'2', u'3', b, u'"', u'\t', u'x'} + key_chars(43);
    EXPECT_EQ(cipher_decode(encoded), u"ab");
    // Key 40: no fillers, every body character is a group character.
    EXPECT_EQ(cipher_decode(with_key(u"ããã", 40)), u"\"\"\"");
}

TEST(CipherDecode, RestoresMarkersUnderAnyKey) {
    EXPECT_EQ(cipher_decode(with_key(u"§ã", 30)), u"\r\n\"");
    EXPECT_EQ(cipher_decode(with_key(u"§ã", 70)), u"\r\n\"");
}

TEST(CipherDecode, AnAbsentBodyCharacterStandsAt101MinusTheKey) {
    EXPECT_EQ(cipher_decode(with_key(u"\u20AC", 10)), std::u16string(1, table().entry(91)));
    EXPECT_EQ(cipher_decode(with_key(u"\t", 1)), std::u16string(1, table().entry(100)));
}

TEST(CipherDecode, TwoCharactersDecodeToTheEmptyText) {
    EXPECT_EQ(cipher_decode(key_chars(55)), u"");
    // Absent characters stand for a non-digit, which is never used here.
    EXPECT_EQ(cipher_decode(u"\u20AC\u20AC"), u"");
}

TEST(CipherDecode, FailsWhereTheKeyCannotBeRead) {
    const char16_t low = table().entry(4); // found below position 5
    struct Case {
        const char* what;
        std::u16string encoded;
    } cases[] = {
        {"one character", u"q"},
        {"empty", u""},
        {"tens key character below 5", std::u16string{u'a', low, carrier(u'3')}},
        {"units key character below 5", std::u16string{u'a', carrier(u'3'), low}},
        {"units not a digit, body not empty", std::u16string{u'a', carrier(u'3'), carrier(u'x')}},
        {"tens not a digit, character to shift",
         std::u16string{u'a', carrier(u'x'), carrier(u'3')}},
        {"absent units character", u"ab\u20AC"},
        {"absent character under key 0", with_key(u"\t", 0)},
        {"a blank in the key", std::u16string{u'a', carrier(u' '), carrier(u'3')}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(cipher_decode(c.encoded).has_value()) << c.what;
    }
}

TEST(CipherDecode, AnUnreadableKeyFailsOnlyAtItsFirstUse) {
    // The tens digit is only needed for a character that is not a marker.
    EXPECT_EQ(cipher_decode(std::u16string{u'ã', u'§', carrier(u'x'), carrier(u'0')}), u"\"\r\n");
    // Key 00 leaves characters of the table where they are.
    EXPECT_EQ(cipher_decode(with_key(u"Ab", 0)), u"Ab");
}

TEST(CipherDecode, TrailingCharactersAfterTheKeyBreakTheDecoding) {
    ScriptedRandom random{ScriptedRandom::key(20)};
    NoProgress progress;
    const auto encoded = cipher_encode(u"ciao", progress, random);
    ASSERT_TRUE(encoded);
    const auto decoded = cipher_decode(*encoded + u"\r\n");
    EXPECT_NE(decoded, std::optional<std::u16string>(u"ciao"));
}

} // namespace
} // namespace vq
