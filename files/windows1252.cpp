// SPDX-License-Identifier: MIT
#include "files/windows1252.h"

#include "platform/prefault.h"

#include <array>

namespace vq {

namespace {

// What the bytes 0x80 to 0x9F stand for; 0 where a byte is unassigned.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

std::optional<char> to_byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    if (c > 0xFF) {
        for (std::size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == c) {
                return static_cast<char>(0x80 + i);
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> encode_windows1252(std::u16string_view text) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(text.size()));
    for (char16_t c : text) {
        const auto byte = to_byte(c);
        if (!byte) {
            return std::nullopt;
        }
        bytes.append(*byte);
    }
    return bytes;
}

std::optional<std::u16string> decode_windows1252(QByteArrayView bytes) {
    // Megabytes for the largest files, filled once: backed in one call, not a
    // fault at every page.
    std::u16string text;
    text.reserve(static_cast<std::size_t>(bytes.size()));
    prefault(text.data(), text.capacity() * sizeof(char16_t));
    text.resize(static_cast<std::size_t>(bytes.size()));
    char16_t* to = text.data();
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte >= 0x80 && byte < 0xA0) {
            const char16_t c = kHighControls[byte - 0x80];
            if (c == 0) {
                return std::nullopt;
            }
            *to++ = c;
        } else {
            *to++ = byte;
        }
    }
    return text;
}

} // namespace vq
