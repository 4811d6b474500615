// SPDX-License-Identifier: MIT
#include "cipher/cipher_alphabet.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace vq {
namespace {

const CipherAlphabet& table() {
    return CipherAlphabet::shared();
}

// Counts how many of the table's entries equal c: 2 for '-' and '&', 1 for any other character of
// the table, 0 for one outside it.
int count_of(char16_t c) {
    int n = 0;
    for (char16_t e : table().entries()) {
        n += e == c;
    }
    return n;
}

// The expected set is letters, digits, the blank, printable ASCII punctuation except the five
// characters in the string below, and nine more characters. That gives 26 + 26 + 10 + 1 + 27 + 9 =
// 99, since 94 codes from 33 to 126 minus 62 alphanumerics minus 5 leaves 27.
TEST(CipherAlphabet, HoldsExactlyTheRepertoireWithTwoDoubles) {
    std::set<char16_t> expected;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        expected.insert(c);
    for (char16_t c = u'a'; c <= u'z'; ++c)
        expected.insert(c);
    for (char16_t c = u'0'; c <= u'9'; ++c)
        expected.insert(c);
    expected.insert(u' ');
    for (char16_t c = 33; c <= 126; ++c) {
        const bool alnum =
            (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!alnum && std::u16string_view(u"\"\\|~`").find(c) == std::u16string_view::npos) {
            expected.insert(c);
        }
    }
    for (char16_t c : std::u16string_view(u"£°Üàèéìòù"))
        expected.insert(c);
    ASSERT_EQ(expected.size(), 99u);

    // 101 entries but only 99 distinct characters: the two extra entries are the second '-' and
    // the second '&'.
    ASSERT_EQ(table().entries().size(), 101u);
    const std::set<char16_t> actual(table().entries().begin(), table().entries().end());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(count_of(u'-'), 2);
    EXPECT_EQ(count_of(u'&'), 2);
}

TEST(CipherAlphabet, DoublesAreFoundAtTheirLowerPosition) {
    for (char16_t c : {u'-', u'&'}) {
        const auto entries = table().entries();
        // find returns the first, lower index; both lookups must give it, and a second copy must
        // still exist above it.
        const auto lower = static_cast<int>(entries.find(c));
        EXPECT_EQ(table().first_position(c), lower);
        EXPECT_EQ(table().scan(c), lower);
        EXPECT_NE(entries.find(c, lower + 1), std::u16string_view::npos);
    }
}

TEST(CipherAlphabet, FindsNothingOutsideTheRepertoire) {
    // Control characters, excluded ASCII, characters not in the table and the euro sign all miss.
    // scan reports them as kAbsent, while first_position returns an empty optional.
    for (char16_t c : std::u16string_view(u"\"\t\n\r\\|~`ãÀ§×\u20AC")) {
        EXPECT_FALSE(table().first_position(c).has_value()) << int(c);
        EXPECT_EQ(table().scan(c), CipherAlphabet::kAbsent) << int(c);
    }
    EXPECT_FALSE(table().first_position(u'\u4E2D').has_value());
}

TEST(CipherAlphabet, ComparesExactly) {
    // Lookup tells case apart: 'a' and 'A' sit at different positions.
    const auto a = table().first_position(u'a');
    const auto A = table().first_position(u'A');
    ASSERT_TRUE(a && A);
    EXPECT_NE(*a, *A);
    EXPECT_EQ(table().entry(*a), u'a');
}

TEST(CipherAlphabet, RangeStopsTheSearch) {
    // A limit of 99 stops the search before position 100, while a limit of 0 still finds position
    // 0.
    const char16_t top = table().entry(100);
    EXPECT_EQ(table().first_position(top), 100);
    EXPECT_FALSE(table().first_position(top, 99).has_value());
    const char16_t first = table().entry(0);
    EXPECT_EQ(table().first_position(first, 0), 0);
}

TEST(CipherAlphabet, PositionsOutsideTheTableAreErrors) {
    // Valid positions run from 0 to 100, and any other position throws std::out_of_range.
    EXPECT_THROW(table().entry(-1), std::out_of_range);
    EXPECT_THROW(table().entry(101), std::out_of_range);
    EXPECT_NO_THROW(table().entry(100));
}

TEST(CipherAlphabet, StepsRoundTheRing) {
    struct Case {
        int from, steps, forward, back;
    } cases[] = {
        {100, 1, 0, 99}, {0, 1, 1, 100},  {37, 101, 37, 37},    {5, 0, 5, 5},
        {0, 99, 99, 2},  {50, 60, 9, 91}, {100, 202, 100, 100},
    };
    // Steps wrap modulo 101. For example, 50 + 60 = 110 gives 9 and 50 − 60 = −10 gives 91, while
    // 101 or 202 steps return to the start.
    for (const auto& c : cases) {
        EXPECT_EQ(CipherAlphabet::step_forward(c.from, c.steps), c.forward)
            << c.from << "+" << c.steps;
        EXPECT_EQ(CipherAlphabet::step_back(c.from, c.steps), c.back) << c.from << "-" << c.steps;
    }
}

// The conditions that the order of the table must meet.
TEST(CipherAlphabet, EveryKeyDigitHasAWrittenFormThatReadsBack) {
    // A key digit is written as the entry five positions above its first position, so every digit
    // must sit at 95 or lower. The written entry must be found at exactly that position, so it is
    // never the higher copy of a double, and subtracting 5 gives the digit back. It must also not
    // be the blank.
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        const auto p = table().first_position(d);
        ASSERT_TRUE(p.has_value());
        ASSERT_LE(*p, 95) << char(d);
        const char16_t written = table().entry(*p + 5);
        EXPECT_EQ(table().first_position(written), *p + 5) << char(d);
        EXPECT_NE(written, u' ') << char(d);
    }
}

// The entry at 100 occurs only once. It and the entries from 96 to 99 must all be ASCII, not
// letters or digits, and none of the listed prose punctuation.
TEST(CipherAlphabet, TopEntriesAreRareSymbols) {
    const char16_t top = table().entry(100);
    EXPECT_EQ(count_of(top), 1);
    const std::u16string_view prose = u".,;:'!?()- ";
    for (int p = 96; p <= 100; ++p) {
        const char16_t c = table().entry(p);
        EXPECT_TRUE(c < 128) << p;
        EXPECT_FALSE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                     (c >= u'a' && c <= u'z'))
            << p;
        EXPECT_EQ(prose.find(c), std::u16string_view::npos) << p;
    }
}

} // namespace
} // namespace vq
