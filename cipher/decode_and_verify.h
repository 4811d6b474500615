#pragma once

#include "cipher/decode_surroundings.h"
#include "cipher/message.h"
#include "cipher/random_source.h"
#include "cipher/verification_state.h"

namespace vq {

// Decodings one press may start before it gives up on a fresh encoding.
inline constexpr int kMaxDecodings = 11;

// The message after the last failed verification, and the one for an empty box.
Message too_many_attempts_message();
Message empty_encoded_text_message();

// One press of the decode button. Decodes the encoded text of the window; while
// a verification is pending the result must equal the reference text, and a
// mismatch re-encodes the reference text into the window and tries again, up to
// eleven decodings. Line breaks pasted around or inside the encoded text are not
// part of it and are left out. Failures other than the two messages end the press
// silently, keeping what was done before them.
void decode_and_verify(DecodeSurroundings& window, VerificationState& state, RandomSource& random);

} // namespace vq
