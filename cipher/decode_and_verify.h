// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/progress_sink.h"
#include "cipher/random_source.h"
#include "cipher/verification_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// Decodings one press may start before it gives up on a fresh encoding.
inline constexpr int kMaxDecodings = 11;

// How one decode press ended.
enum class DecodeOutcome {
    Accepted,  // the decoding passed, or nothing was pending: `text` holds it
    EmptyText, // nothing to decode
    GaveUp,    // no re-encoding of the reference text verified
    Failed,    // the encoded text could not be decoded, or a re-encoding failed
};

struct DecodeResult {
    DecodeOutcome outcome;
    std::u16string text;
    // The last re-encoding the press made, if it made one that did not fail: the
    // encoded text the press ends with.
    std::optional<std::u16string> reencoding = std::nullopt;
};

// Follows the re-encodings that a failed verification makes, so that the window
// can show each one as it happens.
class ReencodingObserver {
public:
    virtual ~ReencodingObserver() = default;

    // Before a re-encoding: the old encoded text is no longer worth showing.
    virtual void reencoding_started() = 0;
    // Where the re-encoding reports its progress.
    virtual ProgressSink& progress() = 0;
    // The new encoded text, which the next decoding reads. The result hands the
    // last one over.
    virtual void reencoded(std::u16string_view encoded) = 0;
};

// One press of the decode button over `encoded`. While a verification is pending
// the decoding must equal the reference text; a mismatch re-encodes the reference
// text with a key that carries it and tries again, up to kMaxDecodings decodings.
// A text that no key carries gives up after one re-encoding. Line breaks pasted
// around or inside the encoded text are not part of it and are left out. The
// state is only read: clearing it after an accepted decoding is its owner's move.
// `encoded` is read only until the first reencoding_started(), from which on the
// observer may reuse or free what it points into. Only a failed allocation throws.
DecodeResult decode_and_verify(std::u16string_view encoded, const VerificationState& state,
                               RandomSource& random, ReencodingObserver& observer);

} // namespace vq
