// SPDX-License-Identifier: MIT
#pragma once

#include "files/encoded_text_file.h"

#include <QtGlobal>

#include <string_view>

namespace vq {

// The size limits that every door keeps: the window's save and open, a file
// dropped on the frame, and the command line. Each promise follows from them:
// whatever a save writes, an open reads; whatever `encode` prints, `decode`
// reads; and no input, however large or endless, is read past its limit.

// The largest file that any save writes and any open reads: an encoded text of
// about four million characters, that of a long book. Showing a file in the
// decode window costs time and memory in step with its size (bench/open_cost
// measures it); this is the largest that still shows within a few seconds.
inline constexpr qint64 kMaxEncodedFileBytes = qint64{4} << 20;

// The longest encoded text such a file holds, at one byte a character.
inline constexpr qint64 kMaxEncodedTextLength = kMaxEncodedFileBytes - encoded_text_file_size(0);

// An encoding writes, for each group, a head and at most nine fillers (the key's
// units digit), then the two key characters. A group reads one character, or a
// CR LF pair, and every character read from UTF-8 took at least one byte (a line
// feed that becomes CR LF is one group for its one byte), so a text of n bytes
// encodes to at most 10 n + 2 characters, every one of them below U+0100.
inline constexpr qint64 kMaxEncodingPerByte = 10;
inline constexpr qint64 kKeyCharacters = 2;

// The longest plain text, in bytes of UTF-8, that `encode` and `save` read from a
// file or from standard input: the longest whose worst encoding still fits in a
// file. The bound holds for every key, so a text that is accepted once is always
// accepted, whatever key it draws; a text too long for it is refused before it
// is encoded.
inline constexpr qint64 kMaxPlainTextBytes =
    (kMaxEncodedTextLength - kKeyCharacters) / kMaxEncodingPerByte;

// A plain text of the encode window measured as kMaxPlainTextBytes measures the
// command line's: in bytes of UTF-8, with each CR LF line break one byte, as a
// text file with LF line ends holds it. So a text that one door accepts, the
// other accepts too.
constexpr qint64 plain_text_bytes(std::u16string_view text) {
    qint64 bytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue; // counted with its LF
        }
        // A surrogate pair takes four bytes, two for each half.
        bytes += c < 0x80 ? 1 : c < 0x800 || (c >= 0xD800 && c < 0xE000) ? 2 : 3;
    }
    return bytes;
}

// The longest encoded text, in bytes of UTF-8, that `decode` reads from a file or
// from standard input: the longest a file holds, at three bytes a character (the
// widest a Windows-1252 character takes in UTF-8, such as "€"), and a line end.
// So `decode` reads whatever `open` prints, and, as encodings are shorter and
// take at most two bytes a character, whatever `encode` prints.
inline constexpr qint64 kMaxEncodedTextBytes = 3 * kMaxEncodedTextLength + 2;

static_assert(encoded_text_file_size(kMaxEncodingPerByte * kMaxPlainTextBytes + kKeyCharacters) <=
              kMaxEncodedFileBytes);
static_assert(2 * (kMaxEncodingPerByte * kMaxPlainTextBytes + kKeyCharacters) + 1 <=
              kMaxEncodedTextBytes);

} // namespace vq
