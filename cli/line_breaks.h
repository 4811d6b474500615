// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace vq::cli {

// A terminal ends its lines with LF where the cipher carries CR LF, as the text
// boxes of the window program do. Every LF, CR LF and lone CR becomes CR LF. In
// place, as texts here may be megabytes long: the string grows at most once,
// and not at all when its capacity already has room for the added CRs.
void to_cipher_line_breaks(std::u16string& text);

// And back: every CR LF and lone CR becomes LF, as a text box shows them.
void to_terminal_line_breaks(std::u16string& text);

} // namespace vq::cli
