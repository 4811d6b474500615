// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace vq::bench {

// Italian-looking prose of exactly `length` UTF-16 characters: words, commas,
// full stops, a few accented letters and quotes, and a CR LF every few lines.
// The same length always gives the same text.
std::u16string prose(std::size_t length);

// The same prose as one paragraph: each CR LF becomes ". ", so that no line
// break parts the text, as in a letter written without pressing Enter.
std::u16string one_paragraph(std::size_t length);

// The text as UTF-8 bytes.
std::string to_utf8(const std::u16string& text);

} // namespace vq::bench
