// SPDX-License-Identifier: MIT
#include "bench/support/prose.h"

#include <array>
#include <random>

namespace vq::bench {

// The fixed seed gives the same text for the same length on every call. After each word there is a
// 1-in-16 chance each of ". " and ", ", and otherwise a space, or a line break once more than 14
// words share a line.
std::u16string prose(std::size_t length) {
    static const std::array<std::u16string_view, 24> words = {
        u"il",     u"programma",   u"testo",    u"codificato", u"è",      u"una",
        u"cosa",   u"molto",       u"semplice", u"basta",      u"aprire", u"finestra",
        u"perché", u"così",        u"città",    u"\"ciao\"",   u"amico",  u"della",
        u"posta",  u"elettronica", u"più",      u"già",        u"Però",   u"l'idea"};
    std::mt19937 rng(20261212);
    std::u16string text;
    // The last word and its separator can run past length before the resize; the longest,
    // "elettronica" plus "\r\n", needs 13 extra.
    text.reserve(length + 16);
    std::size_t line = 0;
    while (text.size() < length) {
        text += words[rng() % words.size()];
        line += 1;
        const unsigned r = rng() % 16;
        if (r == 0) {
            text += u". ";
        } else if (r == 1) {
            text += u", ";
        } else if (line > 14) {
            text += u"\r\n";
            line = 0;
        } else {
            text += u' ';
        }
    }
    // Cutting to exactly length can split a word or a line break, and a lone '\r' left at the end
    // becomes '.'.
    text.resize(length);
    if (text.back() == u'\r') {
        text.back() = u'.';
    }
    return text;
}

std::u16string one_paragraph(std::size_t length) {
    std::u16string text = prose(length);
    // Each "\r\n" becomes ". ", which keeps the length unchanged.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\r' && text[i + 1] == u'\n') {
            text[i] = u'.';
            text[i + 1] = u' ';
        }
    }
    return text;
}

std::string to_utf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // Each UTF-16 unit gives 1, 2 or 3 bytes; for example 'è' (0xE8) becomes 0xC3 0xA8.
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace vq::bench
