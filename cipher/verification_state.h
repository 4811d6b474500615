// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace vq {

// The two program-wide values that tie an encoding to its verification.
struct VerificationState {
    // The plain text of the last encoding, after trimming.
    std::u16string reference_text;
    // Set while the next decoding must equal reference_text.
    bool verification_pending = false;
};

} // namespace vq
