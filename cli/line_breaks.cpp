// SPDX-License-Identifier: MIT
#include "cli/line_breaks.h"

namespace vq::cli {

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

void to_terminal_line_breaks(std::u16string& text) {
    std::size_t write = 0;
    for (std::size_t read = 0; read < text.size(); ++read) {
        const char16_t c = text[read];
        if (c == u'\r') {
            if (read + 1 < text.size() && text[read + 1] == u'\n') {
                ++read;
            }
            text[write++] = u'\n';
        } else {
            text[write++] = c;
        }
    }
    text.resize(write);
}

} // namespace vq::cli
