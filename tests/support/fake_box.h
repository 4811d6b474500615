// SPDX-License-Identifier: MIT
#pragma once

#include "files/encoded_text_box.h"

#include <string>

namespace vq::test {

// The decode window's encoded-text box, counting the loads into it.
class FakeBox final : public EncodedTextBox {
public:
    std::u16string encoded_text() override { return text; }
    void load_encoded_text(std::u16string_view t) override {
        text = t;
        ++loads;
    }
    std::u16string text;
    int loads = 0;
};

} // namespace vq::test
