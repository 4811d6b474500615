// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vq {

// The cipher carries its line breaks as CR LF; a text box and a terminal end
// their lines with LF alone.

// Every LF, CR LF and lone CR becomes CR LF. In place, as texts may be
// megabytes long: the string grows at most once, and not at all when its
// capacity already has room for the added CRs.
void to_cipher_line_breaks(std::u16string& text);

// And back: every CR LF and lone CR of `from` becomes LF, written to `to`, which
// takes at most from.size() characters and may be from.data() itself. The
// number of characters written.
std::size_t to_lf_line_breaks(std::u16string_view from, char16_t* to);

// The same in place.
void to_lf_line_breaks(std::u16string& text);

} // namespace vq
