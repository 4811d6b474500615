// SPDX-License-Identifier: MIT
#include "cipher/line_breaks.h"

namespace vq {

void to_cipher_line_breaks(std::u16string& text) {
    // Each lone LF or lone CR gains its other half.
    std::size_t added = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' ||
            (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
            ++added;
        } else if (text[i] == u'\r') {
            ++i; // CR LF stays as it is
        }
    }
    if (added == 0) {
        return;
    }
    // From the end backwards, so that no character is overwritten before it is
    // read: the write position never falls below the read position.
    std::size_t read = text.size();
    text.resize(text.size() + added);
    std::size_t write = text.size();
    while (read > 0) {
        const char16_t c = text[--read];
        if (c == u'\n' || c == u'\r') {
            if (c == u'\n' && read > 0 && text[read - 1] == u'\r') {
                --read;
            }
            text[--write] = u'\n';
            text[--write] = u'\r';
        } else {
            text[--write] = c;
        }
    }
}

std::size_t to_lf_line_breaks(std::u16string_view from, char16_t* to) {
    // The write position never passes the read position, so `to` may be `from`.
    std::size_t write = 0;
    for (std::size_t read = 0; read < from.size(); ++read) {
        const char16_t c = from[read];
        if (c == u'\r') {
            if (read + 1 < from.size() && from[read + 1] == u'\n') {
                ++read;
            }
            to[write++] = u'\n';
        } else {
            to[write++] = c;
        }
    }
    return write;
}

void to_lf_line_breaks(std::u16string& text) {
    text.resize(to_lf_line_breaks(text, text.data()));
}

} // namespace vq
