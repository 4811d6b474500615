// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vq::fuzz {

// Turns fuzz bytes into a UTF-16 text. With the first byte even, each byte after
// it is one character below U+0100, where every character the cipher tells apart
// lies; with it odd, the bytes after it are read in pairs as UTF-16 code units,
// so that any unit reaches the code too.
inline std::u16string text_of(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (size == 0) {
        return text;
    }
    if ((data[0] & 1) == 0) {
        text.assign(data + 1, data + size);
    } else {
        for (std::size_t i = 1; i + 1 < size; i += 2) {
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
        }
    }
    return text;
}

} // namespace vq::fuzz
