// SPDX-License-Identifier: MIT
#include "cli/line_breaks.h"

namespace vq::cli {

namespace {

std::u16string with_line_breaks(std::u16string_view text, std::u16string_view line_break) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            out += line_break;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::u16string to_cipher_line_breaks(std::u16string_view text) {
    return with_line_breaks(text, u"\r\n");
}

std::u16string to_terminal_line_breaks(std::u16string_view text) {
    return with_line_breaks(text, u"\n");
}

} // namespace vq::cli
