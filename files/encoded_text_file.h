// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/password.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vq {

// The file that keeps an encoded text: one line in Windows-1252 holding a double
// quote, the five-character password field, the encoded text, a double quote and
// CR LF. Nothing is escaped.

struct EncodedTextFile {
    std::u16string field; // the first five characters, or all if there are fewer
    std::u16string text;  // what follows the field
};

enum class FileLayoutError {
    NotQuoted,      // the file does not begin with a double quote
    NoClosingQuote, // no second double quote anywhere
    NotWindows1252, // a byte the code page does not assign
};

// The size of the file for an encoded text of this many characters: one byte a
// character, and the quotes, the field and CR LF around them.
constexpr qint64 encoded_text_file_size(std::size_t text_length) {
    return static_cast<qint64>(text_length) + static_cast<qint64>(kPasswordFieldLength) + 4;
}

// The file's bytes for a password field followed by the encoded text, or nullopt
// when a character cannot be stored in Windows-1252.
std::optional<QByteArray> write_encoded_text_file(std::u16string_view field_and_text);

// Takes everything between the opening quote and the last double quote of the
// file, so that whatever a save wrote comes back whole, quotes and line breaks
// typed into the box included; what follows that quote is ignored.
std::variant<EncodedTextFile, FileLayoutError> read_encoded_text_file(QByteArrayView bytes);

} // namespace vq
