// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vq {

// The fixed table of 101 one-character entries on which the whole cipher rests.
// Positions run from 0 to 100 and form a ring for shifting. Two characters, "-"
// and "&", stand twice; a look-up always finds the lower of the two.
//
// Every user shares the one constant instance: texts and files can only be
// exchanged between programs that use exactly this order.
class CipherAlphabet {
public:
    static constexpr int kSize = 101;
    static constexpr int kLast = kSize - 1;
    // What the decoder's scan gives a character that stands nowhere in the table.
    static constexpr int kAbsent = kSize;
    // Distance between a key digit (or a password character) and the entry that
    // writes it.
    static constexpr int kWriteDistance = 5;

    static const CipherAlphabet& shared();

    // The entry at a position from 0 to 100; throws std::out_of_range otherwise.
    char16_t entry(int position) const;
    // Lowest position in 0..last whose entry is c, if any. O(1).
    std::optional<int> first_position(char16_t c, int last = kLast) const;
    // The decoder's scan over the whole table: the lowest position, or kAbsent.
    int scan(char16_t c) const { return c < first_.size() ? first_[c] : kAbsent; }
    std::u16string_view entries() const { return entries_; }

    static int step_forward(int position, int steps);
    static int step_back(int position, int steps);

private:
    CipherAlphabet();

    std::u16string_view entries_;
    // First position of every character below U+0100, kAbsent where it is not in
    // the table; every entry lies below U+0100.
    std::array<std::uint8_t, 256> first_{};
};

} // namespace vq
