// SPDX-License-Identifier: MIT
#include "cipher/encoder.h"

#include "cipher/carrying_keys.h"
#include "cipher/cipher_alphabet.h"
#include "cipher/decoder.h"
#include "cipher/fast_random.h"
#include "test_support/scripted_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::ScriptedRandom;

const CipherAlphabet& table() {
    return CipherAlphabet::shared();
}

std::optional<std::u16string> encode_with_key(std::u16string_view text, int key) {
    ScriptedRandom random{ScriptedRandom::key(key)};
    NoProgress progress;
    return cipher_encode(text, progress, random);
}

// The key characters that end every encoding under this key.
std::u16string key_chars(int key) {
    std::u16string out;
    append_key(out, key);
    return out;
}

TEST(TrimLineBreak, RemovesOneTrailingBreakOnly) {
    struct Case {
        std::u16string_view text, trimmed;
    } cases[] = {
        {u"abc\r\n", u"abc"}, {u"abc\r\n\r\n", u"abc\r\n"},
        {u"\r\n", u""},       {u"ab\r", u"ab\r"}, // a lone carriage return at the end stays
        {u"ab\rx", u"ab"},                        // the last two go whatever the last one is
        {u"abc\n", u"abc\n"},                     // a bare line feed is no line break here
        {u"\r", u"\r"},       {u"", u""},
        {u"a", u"a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trim_line_break(c.text), c.trimmed);
    }
}

TEST(CipherEncode, WritesShiftedHeadsThenTheKey) {
    // "ù4O" stand at 0, 1, 2; key 10 moves them to 10, 11, 12 and adds no fillers.
    EXPECT_EQ(encode_with_key(u"ù4O", 10), u"v£2&q");
    // Key 3: head at 0 + 3, three fillers drawn at 0, 100 and 50, key text "03".
    ScriptedRandom random{ScriptedRandom::key(3), ScriptedRandom::position(0, 101),
                          ScriptedRandom::position(100, 101), ScriptedRandom::position(50, 101)};
    NoProgress progress;
    EXPECT_EQ(cipher_encode(u"ù", progress, random), u",ù^ìqA");
}

TEST(CipherEncode, KeyCharactersCarryTheKeyText) {
    EXPECT_EQ(key_chars(3), u"qA");  // "0" and "3"
    EXPECT_EQ(key_chars(10), u"&q"); // "1" and "0"
    EXPECT_EQ(key_chars(97), u"V[");
    for (int key = 1; key <= 99; ++key) {
        const std::u16string chars = key_chars(key);
        ASSERT_EQ(chars.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const char16_t digit = i == 0 ? u'0' + key / 10 : u'0' + key % 10;
            EXPECT_EQ(table().entry(table().scan(chars[i]) - 5), digit) << key;
        }
    }
}

TEST(CipherEncode, LengthFollowsGroupsAndFillers) {
    struct Case {
        std::u16string_view text;
        int groups, headless;
    } cases[] = {
        {u"abcd", 4, 0},     {u"a\"b", 3, 0}, {u"a\r\nb", 3, 0}, // CR LF is one group
        {u"a\tb", 3, 1},                                         // tab: a group without head
        {u"x\ny", 3, 1},                                         // a line feed without CR
        {u"\\|~`", 4, 4},    {u"ab^", 3, 1}, // the entry at 100 cannot be encoded
        {u"a\u20ACb", 3, 1},                 // outside the table
        {u"ab\r", 3, 0},                     // a final lone CR is a line-break group
    };
    for (int key : {10, 3, 9, 59}) {
        const int fillers = key % 10;
        for (const auto& c : cases) {
            const auto encoded = encode_with_key(c.text, key);
            ASSERT_TRUE(encoded.has_value());
            EXPECT_EQ(encoded->size(), std::size_t(c.groups * (1 + fillers) + 2 - c.headless));
            EXPECT_EQ(encoded->substr(encoded->size() - 2), key_chars(key));
        }
    }
}

TEST(CipherEncode, MarkersStandForQuotesAndLineBreaks) {
    EXPECT_EQ(encode_with_key(u"\"\"", 20), std::u16string(u"ãã") + key_chars(20));
    EXPECT_EQ(encode_with_key(u"\r\n\"", 40), std::u16string(u"§ã") + key_chars(40));
    // The character after a carriage return is skipped unseen.
    const auto lost = encode_with_key(u"\rab", 30);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->size(), 2u + 2u);
    EXPECT_EQ(lost->front(), kLineBreakMarker);
}

TEST(CipherEncode, DoublesEncodeFromTheirLowerPosition) {
    for (char16_t c : {u'-', u'&'}) {
        const int lower = table().scan(c);
        const auto encoded = encode_with_key(std::u16string(1, c), 50);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(encoded->front(), table().entry(CipherAlphabet::step_forward(lower, 50)));
    }
}

TEST(CipherEncode, FailsWhenTheGroupCountPassesTheLength) {
    for (std::u16string_view text : {u"", u"abc\r\n", u"a\rb", u"\r\n"}) {
        EXPECT_FALSE(encode_with_key(text, 7).has_value()) << text.size();
    }
}

class RecordingProgress final : public ProgressSink {
public:
    void total(std::size_t length) override { totals.push_back(length); }
    bool group(std::size_t count) override {
        if (count == refuse_at) {
            return false;
        }
        groups.push_back(count);
        return true;
    }
    std::vector<std::size_t> totals, groups;
    std::size_t refuse_at = 0;
};

TEST(CipherEncode, ReportsTheTotalOnceThenEveryStrideAndTheLastGroup) {
    RecordingProgress progress;
    ScriptedRandom random{ScriptedRandom::key(12)};
    ASSERT_TRUE(cipher_encode(u"ab\r\nc", progress, random));
    EXPECT_EQ(progress.totals, std::vector<std::size_t>{5});
    EXPECT_EQ(progress.groups, std::vector<std::size_t>{4});

    constexpr std::size_t kStride = ProgressSink::kProgressStride;
    RecordingProgress long_text;
    ASSERT_TRUE(cipher_encode(std::u16string(2 * kStride + 3, u'a'), long_text, random));
    EXPECT_EQ(long_text.groups, (std::vector<std::size_t>{kStride, 2 * kStride, 2 * kStride + 3}));

    // A text of more than kProgressSteps strides is reported in about that many
    // steps: here the stride divides it but for 5 characters.
    constexpr std::size_t kSteps = ProgressSink::kProgressSteps;
    constexpr std::size_t kLongStride = kStride + 44;
    RecordingProgress longer_text;
    ASSERT_TRUE(cipher_encode(std::u16string(kSteps * kLongStride + 5, u'a'), longer_text, random));
    ASSERT_EQ(longer_text.groups.size(), kSteps + 1);
    EXPECT_EQ(longer_text.groups[0], kLongStride);
    EXPECT_EQ(longer_text.groups[kSteps - 1], kSteps * kLongStride);
    EXPECT_EQ(longer_text.groups[kSteps], kSteps * kLongStride + 5);
}

// A failing encoding reports the count it reached, so that a bar shows where it
// stopped and not the last stride before that.
TEST(CipherEncode, AFailingEncodingReportsTheCountItReached) {
    constexpr std::size_t kStride = ProgressSink::kProgressStride;
    const struct Case {
        std::u16string text;
        std::vector<std::size_t> groups;
    } cases[] = {
        {u"", {}},
        {u"abc\r\n", {5}},
        {std::u16string(2 * kStride + 1, u'a') + u"\r\n", {kStride, 2 * kStride, 2 * kStride + 3}},
        {std::u16string(2 * kStride - 2, u'a') + u"\r\n", {kStride, 2 * kStride}},
    };
    for (const Case& c : cases) {
        RecordingProgress progress;
        ScriptedRandom random{ScriptedRandom::key(12)};
        EXPECT_FALSE(cipher_encode(c.text, progress, random).has_value()) << c.text.size();
        EXPECT_EQ(progress.totals, std::vector<std::size_t>{c.text.size()});
        EXPECT_EQ(progress.groups, c.groups) << c.text.size();
    }

    // A long text whose stride (300) divides its length, where 256 does not:
    // the last stride is the count reached, reported once.
    constexpr std::size_t kLongStride = 300;
    const std::size_t length = (ProgressSink::kProgressSteps + 1) * kLongStride;
    RecordingProgress progress;
    ScriptedRandom random{ScriptedRandom::key(12)};
    EXPECT_FALSE(
        cipher_encode(std::u16string(length - 2, u'a') + u"\r\n", progress, random).has_value());
    std::vector<std::size_t> strides;
    for (std::size_t count = kLongStride; count <= length; count += kLongStride) {
        strides.push_back(count);
    }
    EXPECT_EQ(progress.groups, strides);
}

TEST(CipherEncode, ASinkThatRefusesACountEndsTheEncoding) {
    // Refused at the last group, and at a stride in the middle of a long text.
    constexpr std::size_t kStride = ProgressSink::kProgressStride;
    for (auto [length, refuse_at] :
         {std::pair{std::size_t{3}, std::size_t{3}}, std::pair{2 * kStride, kStride}}) {
        RecordingProgress progress;
        progress.refuse_at = refuse_at;
        ScriptedRandom random{ScriptedRandom::key(12)};
        EXPECT_FALSE(cipher_encode(std::u16string(length, u'a'), progress, random).has_value())
            << refuse_at;
    }
}

TEST(CipherEncode, FillersComeFromTheRangeAsked) {
    // A draw at the very top of [0, 1) picks the last position of the range.
    for (auto [range, top] : {std::pair{kEncodeFillerRange, 100}, {kReencodeFillerRange, 94}}) {
        ScriptedRandom random{ScriptedRandom::key(1)};
        random.set_fallback(0.9999999);
        NoProgress progress;
        const auto encoded = cipher_encode(u"a", progress, random, range);
        ASSERT_TRUE(encoded);
        EXPECT_EQ((*encoded)[1], table().entry(top));
    }
}

TEST(CipherEncode, FreshEncodingsDifferAndDecodeBack) {
    FastRandom random;
    NoProgress progress;
    const std::u16string text = u"Caro amico, ti scrivo \"così\" mi distraggo un po'.\r\nA presto!";
    // Keys that carry the text and draw fillers: two encodings then differ in their
    // fillers even when they draw the same key.
    std::vector<int> keys = carrying_keys(text);
    std::erase_if(keys, [](int key) { return key % 10 == 0; });
    ASSERT_FALSE(keys.empty());
    const auto first = cipher_encode(text, progress, random, kEncodeFillerRange, keys);
    const auto second = cipher_encode(text, progress, random, kEncodeFillerRange, keys);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const auto& encoded : {*first, *second}) {
        EXPECT_EQ(encoded.find_first_of(u"\"\r\n"), std::u16string::npos);
        EXPECT_EQ(cipher_decode(encoded), text);
    }
}

} // namespace
} // namespace vq
