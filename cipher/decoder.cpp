// SPDX-License-Identifier: MIT
#include "cipher/decoder.h"

#include "cipher/cipher_alphabet.h"
#include "cipher/encoder.h"

#include <array>

namespace vq {

namespace {

// The digit that a key character carries, or nullopt when the key character is
// found below position 5. An absent character stands for the entry at 96.
std::optional<char16_t> key_digit(const CipherAlphabet& alphabet, char16_t written) {
    const int p = alphabet.scan(written);
    if (p < CipherAlphabet::kWriteDistance) {
        return std::nullopt;
    }
    return alphabet.entry(p - CipherAlphabet::kWriteDistance);
}

bool is_decimal_digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<std::u16string> cipher_decode(std::u16string_view encoded) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    const std::size_t n = encoded.size();
    if (n < 2) {
        return std::nullopt;
    }
    const auto tens = key_digit(alphabet, encoded[n - 2]);
    const auto units = key_digit(alphabet, encoded[n - 1]);
    if (!tens || !units) {
        return std::nullopt;
    }
    const std::u16string_view body = encoded.substr(0, n - 2);
    if (body.empty()) {
        return std::u16string();
    }
    // The filler count is first used here, the key value only at the first group
    // character that is not a marker.
    if (!is_decimal_digit(*units)) {
        return std::nullopt;
    }
    const bool key_readable = is_decimal_digit(*tens);
    const int key = key_readable ? (*tens - u'0') * 10 + (*units - u'0') : 0;
    const std::size_t stride = static_cast<std::size_t>(*units - u'0') + 1;

    // What each character below U+0100 decodes to under this key: a character, or
    // kLineBreak for the two characters CR LF, or kFail. Every character from
    // U+0100 up is absent from the table and decodes like any absent one.
    constexpr char16_t kFail = 0;
    constexpr char16_t kLineBreak = 1;
    // Stepping back from 101 one step at a time reaches 101 - k; under key 0 it
    // stays at 101, which has no entry.
    const char16_t absent =
        key_readable && key != 0 ? alphabet.entry(CipherAlphabet::kSize - key) : kFail;
    std::array<char16_t, 256> plain{};
    for (int c = 0; c < 256; ++c) {
        const int p = alphabet.scan(static_cast<char16_t>(c));
        if (p == CipherAlphabet::kAbsent) {
            plain[c] = absent;
        } else {
            plain[c] = key_readable ? alphabet.entry(CipherAlphabet::step_back(p, key)) : kFail;
        }
    }
    plain[kQuoteMarker] = u'"';
    plain[kLineBreakMarker] = kLineBreak;

    std::u16string result;
    result.reserve((body.size() + stride - 1) / stride);
    for (std::size_t q = 0; q < body.size(); q += stride) {
        const char16_t x = body[q];
        const char16_t decoded = x < plain.size() ? plain[x] : absent;
        if (decoded == kFail) {
            return std::nullopt;
        }
        if (decoded == kLineBreak) {
            result += u"\r\n";
        } else {
            result.push_back(decoded);
        }
    }
    return result;
}

} // namespace vq
