// SPDX-License-Identifier: MIT
#include "files/encoded_text_file.h"

#include "cipher/password.h"
#include "files/windows1252.h"

#include <algorithm>
#include <utility>

namespace vq {

std::optional<QByteArray> write_encoded_text_file(std::u16string_view field_and_text) {
    auto body = encode_windows1252(field_and_text);
    if (!body) {
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(body->size() + 4);
    bytes.append('"').append(*body).append('"').append("\r\n");
    return bytes;
}

std::variant<EncodedTextFile, FileLayoutError> read_encoded_text_file(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes.front() != '"') {
        return FileLayoutError::NotQuoted;
    }
    const qsizetype closing = bytes.lastIndexOf('"');
    if (closing <= 0) {
        return FileLayoutError::NoClosingQuote;
    }
    // Each byte is one character, so the password field ends after as many bytes
    // as characters; the text is decoded straight into its own string, not
    // copied out of the whole content's.
    const QByteArrayView content = bytes.sliced(1, closing - 1);
    const qsizetype split = std::min(content.size(), static_cast<qsizetype>(kPasswordFieldLength));
    auto password = decode_windows1252(content.first(split));
    auto text = decode_windows1252(content.sliced(split));
    if (!password || !text) {
        return FileLayoutError::NotWindows1252;
    }
    return EncodedTextFile{std::move(*password), std::move(*text)};
}

} // namespace vq
