// SPDX-License-Identifier: MIT
#include "files/windows1252.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// Each byte from 0x80 to 0x9F that has a character must decode to that one character, and the
// character must encode back to the same single byte.
TEST(Windows1252, HighControlBytesAreTypographicCharacters) {
    struct Case {
        unsigned char byte;
        char16_t c;
    } cases[] = {
        {0x80, u'€'}, {0x82, u'‚'}, {0x83, u'ƒ'}, {0x84, u'„'}, {0x85, u'…'}, {0x86, u'†'},
        {0x87, u'‡'}, {0x88, u'ˆ'}, {0x89, u'‰'}, {0x8A, u'Š'}, {0x8B, u'‹'}, {0x8C, u'Œ'},
        {0x8E, u'Ž'}, {0x91, u'‘'}, {0x92, u'’'}, {0x93, u'“'}, {0x94, u'”'}, {0x95, u'•'},
        {0x96, u'–'}, {0x97, u'—'}, {0x98, u'˜'}, {0x99, u'™'}, {0x9A, u'š'}, {0x9B, u'›'},
        {0x9C, u'œ'}, {0x9E, u'ž'}, {0x9F, u'Ÿ'},
    };
    for (const auto& c : cases) {
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(decode_windows1252(QByteArrayView(&byte, 1)), std::u16string(1, c.c))
            << int(c.byte);
        EXPECT_EQ(encode_windows1252(std::u16string(1, c.c)), QByteArray(1, byte)) << int(c.byte);
    }
}

// A byte with no character makes the whole decode fail, even when it comes after readable bytes
// such as "ab".
TEST(Windows1252, UnassignedBytesDoNotDecode) {
    for (unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const QByteArray bytes = QByteArray("ab") + char(byte);
        EXPECT_FALSE(decode_windows1252(bytes).has_value()) << int(byte);
    }
}

// Below 0x80 and from 0xA0 up, each character's code point is its byte: 'Ü', U+00DC, becomes 0xDC,
// and decoding gives the text back.
TEST(Windows1252, Latin1RangeIsItself) {
    const std::u16string text = u"Aa ~\u00A0£°×Üàèéìòùÿ";
    const auto bytes = encode_windows1252(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, QByteArray("Aa ~\xA0\xA3\xB0\xD7\xDC\xE0\xE8\xE9\xEC\xF2\xF9\xFF"));
    EXPECT_EQ(decode_windows1252(*bytes), text);
}

// A C1 control with no byte, anything above U+00FF and a lone surrogate each make the whole encode
// fail, even after "ok".
TEST(Windows1252, CharactersOutsideTheCodePageDoNotEncode) {
    for (char16_t c : {u'\u0081', u'\u009D', u'\u0100', u'\u4E2D', char16_t(0xD83D)}) {
        EXPECT_FALSE(encode_windows1252(std::u16string(u"ok") + c).has_value()) << int(c);
    }
}

} // namespace
} // namespace vq
