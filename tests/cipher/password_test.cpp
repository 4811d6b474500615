// SPDX-License-Identifier: MIT
#include "cipher/password.h"

#include "cipher/cipher_alphabet.h"
#include "test_support/scripted_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::ScriptedRandom;

// Every expected value below is built from the one shared alphabet, so the cases hold for whatever
// entries the table contains.
const CipherAlphabet& table() {
    return CipherAlphabet::shared();
}
// The expected scrambled form: find the character's position with scan, move five places on, and
// read the entry there. A character at position 10 becomes the entry at 15.
char16_t scrambled(char16_t c) {
    return table().entry(table().scan(c) + 5);
}

// With every draw just under 1, each padding place gets the highest entry the test name allows,
// position 95. So "abc" becomes the end mark plus one such entry, and the empty password becomes
// the end mark plus four. A five-character password is left as it is.
TEST(PadPass, PadsWithTheEndMarkAndEntriesUpTo95) {
    ScriptedRandom random;
    random.set_fallback(0.9999999);
    struct Case {
        std::u16string_view password;
        std::u16string padded;
    } cases[] = {
        {u"abcde", u"abcde"},
        {u"abcd", u"abcd×"},
        {u"abc", std::u16string(u"abc×") + table().entry(95)},
        {u"", std::u16string(u"×") + std::u16string(4, table().entry(95))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pad_pass(c.password, random), c.padded);
    }
}

// The end mark is not shifted: in the second case it stands unchanged among the scrambled
// characters.
TEST(CodePass, ScramblesEachCharacterFivePlacesOn) {
    EXPECT_EQ(code_pass(u"abcde"),
              (std::u16string{scrambled(u'a'), scrambled(u'b'), scrambled(u'c'), scrambled(u'd'),
                              scrambled(u'e')}));
    EXPECT_EQ(code_pass(u"aa×bb"), (std::u16string{scrambled(u'a'), scrambled(u'a'), u'×',
                                                   scrambled(u'b'), scrambled(u'b')}));
}

// Each of these fails: a double quote, a backslash, the entry at position 96, and a padded text of
// four or six characters instead of five.
TEST(CodePass, FailsWithoutAScrambledForm) {
    const std::u16string top(1, table().entry(96));
    for (const std::u16string& padded :
         std::vector<std::u16string>{u"ab\"de", u"ab\\de", u"abcd" + top, std::u16string(u"abcd"),
                                     std::u16string(u"abcdef")}) {
        EXPECT_FALSE(code_pass(padded).has_value()) << padded.size();
    }
}

// Decoding reads up to the first end mark. A field that begins with the mark counts as having no
// password, and the characters after it are not checked, which is why a euro, a quote and a tab
// pass here.
TEST(DecodePass, ReadsBackUpToTheEndMark) {
    struct Case {
        std::u16string field;
        std::u16string password;
        bool no_pass;
    } cases[] = {
        {*code_pass(u"Ab3;9"), u"Ab3;9", false},
        {*code_pass(u"Ab3×x"), u"Ab3", false},
        {*code_pass(u"A×xyz"), u"A", false},
        {u"×\u20AC\"\t~", u"", true}, // nothing after a leading end mark is looked at
        {u"×", u"", true},
    };
    for (const auto& c : cases) {
        const auto result = decode_pass(c.field);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->password, c.password);
        EXPECT_EQ(result->no_pass, c.no_pass);
    }
}

// Refused fields are ones with a quote, the entry at position 3, a euro, or a length other than
// five; the empty field is one of these.
TEST(DecodePass, FailsOnFieldsThisProgramNeverWrites) {
    const std::u16string low(1, table().entry(3));
    for (const std::u16string& field :
         std::vector<std::u16string>{u"ab\"cd", u"abcd" + low, std::u16string(u"abc"),
                                     std::u16string(u""), std::u16string(u"a\u20ACcde")}) {
        EXPECT_FALSE(decode_pass(field).has_value()) << field.size();
    }
}

// The four entries after the mark are drawn from positions 0 to 30. A draw of 0 gives 0, one just
// under 1 gives 30, position(7, 31) gives 7, and 0.5 gives 15, that is 0.5 × 31 rounded down.
TEST(FieldWithoutPassword, IsTheEndMarkAndFourLowEntries) {
    ScriptedRandom random{0.0, 0.9999999, ScriptedRandom::position(7, 31), 0.5};
    EXPECT_EQ(field_without_password(random),
              (std::u16string{u'×', table().entry(0), table().entry(30), table().entry(7),
                              table().entry(15)}));
}

TEST(PasswordReopens, RefusesWhatCouldNotOpenAgain) {
    // What scrambles onto the higher "-" or "&" reads back as something else.
    std::u16string onto_double;
    // Collects each character whose entry five places on is found by scan at some other position,
    // so its scrambled form would not read back. The assert pins that there are exactly two.
    for (int p = 0; p + 5 <= 100; ++p) {
        if (table().scan(table().entry(p + 5)) != p + 5) {
            onto_double.push_back(table().entry(p));
        }
    }
    ASSERT_EQ(onto_double.size(), 2u);
    EXPECT_TRUE(password_reopens(u""));
    EXPECT_TRUE(password_reopens(u"Ab3;9"));
    EXPECT_TRUE(password_reopens(u"èé £°"));
    // Each of these must be refused: a password holding the end mark, a quote or a backslash; the
    // entries at 96 and 100; and the two characters that scramble onto a repeated entry.
    for (const std::u16string& pw : std::vector<std::u16string>{
             u"×ab", u"ab×", u"a\"b", u"a\\", std::u16string(1, table().entry(96)),
             std::u16string(1, table().entry(100)), std::u16string(1, onto_double[0]),
             std::u16string(1, onto_double[1])}) {
        EXPECT_FALSE(password_reopens(pw)) << pw.size();
    }
}

// For every character from 32 to 255, a password of two copies is padded, coded and decoded.
// password_reopens must be true exactly when this gives the same password back and the result is
// not flagged as having none.
TEST(PasswordReopens, AgreesWithARealRoundTrip) {
    ScriptedRandom random;
    random.set_fallback(0.3);
    for (char16_t c = 32; c < 256; ++c) {
        const std::u16string password(2, c);
        const auto field = code_pass(pad_pass(password, random));
        // The && chain stops at the first failure, so *field is dereferenced only when coding
        // succeeded, and ->password only when decoding did.
        const bool reopens = field && decode_pass(*field) &&
                             decode_pass(*field)->password == password &&
                             !decode_pass(*field)->no_pass;
        EXPECT_EQ(password_reopens(password), reopens) << int(c);
    }
}

} // namespace
} // namespace vq
