// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace vq {

// The decode window's encoded-text box as the file commands reach it.
class EncodedTextBox {
public:
    virtual ~EncodedTextBox() = default;

    virtual std::u16string encoded_text() = 0;
    // Replaces the box's whole text with one read from a file, loading and showing
    // the decode window first when it is not open. The text is decoded as it is,
    // without comparison, and can be saved again.
    virtual void load_encoded_text(std::u16string_view text) = 0;
};

} // namespace vq
