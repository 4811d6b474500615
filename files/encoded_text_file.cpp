// SPDX-License-Identifier: MIT
#include "files/encoded_text_file.h"

#include "cipher/password.h"
#include "files/windows1252.h"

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
    auto content = decode_windows1252(bytes.sliced(1, closing - 1));
    if (!content) {
        return FileLayoutError::NotWindows1252;
    }
    const std::size_t split = std::min(content->size(), kPasswordFieldLength);
    return EncodedTextFile{content->substr(0, split), content->substr(split)};
}

} // namespace vq
