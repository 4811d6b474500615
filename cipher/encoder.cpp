// SPDX-License-Identifier: MIT
#include "cipher/encoder.h"

#include "cipher/cipher_alphabet.h"
#include "platform/prefault.h"

#include <array>

namespace vq {

namespace {

// Entries below this position are searched for a text character; the entry at
// 100 is never found, so it cannot be encoded.
constexpr int kLastEncodable = CipherAlphabet::kLast - 1;

// For one key: the head that each character below U+0100 other than CR encodes
// to, 0 for none. A double quote is headed by its marker whatever the key.
std::array<char16_t, 256> head_table(const CipherAlphabet& alphabet, int key) {
    std::array<char16_t, 256> heads{};
    for (int c = 0; c < 256; ++c) {
        if (auto p = alphabet.first_position(static_cast<char16_t>(c), kLastEncodable)) {
            heads[c] = alphabet.entry(CipherAlphabet::step_forward(*p, key));
        }
    }
    heads[u'"'] = kQuoteMarker;
    return heads;
}

} // namespace

std::u16string_view trim_line_break(std::u16string_view text) {
    if (text.size() > 1 && text[text.size() - 2] == u'\r') {
        text.remove_suffix(2);
    }
    return text;
}

void append_key(std::u16string& output, int key) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    const char16_t digits[2] = {static_cast<char16_t>(u'0' + key / 10),
                                static_cast<char16_t>(u'0' + key % 10)};
    for (char16_t digit : digits) {
        const int p = alphabet.scan(digit);
        output.push_back(alphabet.entry(p + CipherAlphabet::kWriteDistance));
    }
}

std::optional<std::u16string> cipher_encode(std::u16string_view text, ProgressSink& progress,
                                            RandomSource& random, int filler_range,
                                            std::span<const int> keys) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    const int key =
        keys.empty()
            ? 1 + random.draw_position(99)
            : keys[static_cast<std::size_t>(random.draw_position(static_cast<int>(keys.size())))];
    const int fillers = key % 10;
    const auto heads = head_table(alphabet, key);

    const std::size_t length = text.size();
    const std::size_t stride = ProgressSink::stride(length);
    progress.total(length);
    // At most one group per character, so the result never grows past this.
    // Megabytes of it at the largest texts, written once: backed in one call,
    // not a fault at every page.
    std::u16string output;
    output.reserve(length * static_cast<std::size_t>(1 + fillers) + 2);
    prefault(output.data(), output.capacity() * sizeof(char16_t));

    // Each group reads the character at `position`, counted from 1, and moves
    // on by one, or by two after a carriage return, whose line feed is skipped
    // unseen. The group that starts at the last character ends the text; a
    // text whose positions run past its end before that fails.
    std::size_t position = 1;
    std::size_t next_report = stride;
    for (std::size_t groups = 1;; ++groups) {
        if (groups > length) {
            // The count reached is the last one a report at every group
            // would have made.
            if (length % stride != 0) {
                progress.group(length);
            }
            return std::nullopt;
        }
        const bool last = position == length;
        if (last || groups == next_report) {
            next_report += stride;
            if (!progress.group(groups)) {
                return std::nullopt;
            }
        }
        if (position <= length) {
            const char16_t c = text[position - 1];
            if (c == u'\r') {
                output.push_back(kLineBreakMarker);
                ++position;
            } else if (c < heads.size() && heads[c] != u'\0') {
                output.push_back(heads[c]);
            }
        }
        ++position;
        for (int f = 0; f < fillers; ++f) {
            output.push_back(alphabet.entry(random.draw_position(filler_range)));
        }
        if (last) {
            break;
        }
    }
    append_key(output, key);
    return output;
}

} // namespace vq
