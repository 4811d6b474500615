// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace vq::cli {

// A terminal ends its lines with LF where the cipher carries CR LF, as the text
// boxes of the window program do. Every LF, CR LF and lone CR becomes CR LF.
std::u16string to_cipher_line_breaks(std::u16string_view text);

// And back: every CR LF and lone CR becomes LF, as a text box shows them.
std::u16string to_terminal_line_breaks(std::u16string_view text);

} // namespace vq::cli
