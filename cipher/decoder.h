// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// Decodes an encoded text: reads the key from its last two characters, drops the
// fillers and moves every group character back by the key. Fails (nullopt) for a
// text shorter than two characters, a key character found below position 5, a key
// text that is not two decimal digits when it is first needed, and an absent
// character under key 0.
std::optional<std::u16string> cipher_decode(std::u16string_view encoded);

} // namespace vq
