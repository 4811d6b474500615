// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// The single-byte Windows-1252 code page. It agrees with Latin-1 except at 0x80
// to 0x9F, where it has typographic characters and five unassigned bytes.

// Fails for a character the code page cannot hold (a C1 control included).
std::optional<QByteArray> encode_windows1252(std::u16string_view text);
// Fails for one of the unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
std::optional<std::u16string> decode_windows1252(QByteArrayView bytes);

} // namespace vq
