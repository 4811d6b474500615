// SPDX-License-Identifier: MIT
#include "cipher/decode_and_verify.h"

#include "cipher/carrying_keys.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"

#include <optional>
#include <vector>

namespace vq {

namespace {

std::u16string without_line_breaks(std::u16string_view text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t c : text) {
        if (c != u'\r' && c != u'\n') {
            kept.push_back(c);
        }
    }
    return kept;
}

} // namespace

DecodeResult decode_and_verify(std::u16string_view encoded_text, const VerificationState& state,
                               RandomSource& random, ReencodingObserver& observer) {
    try {
        std::u16string encoded = without_line_breaks(encoded_text);
        // Worked out at the first mismatch: the keys that carry the reference text.
        std::optional<std::vector<int>> keys;
        for (int decodings = 0; decodings < kMaxDecodings; ++decodings) {
            if (encoded.empty()) {
                return {DecodeOutcome::EmptyText, {}};
            }
            auto decoded = cipher_decode(encoded);
            if (!decoded) {
                return {DecodeOutcome::Failed, {}};
            }
            if (!state.pending() || *decoded == state.reference_text()) {
                return {DecodeOutcome::Accepted, std::move(*decoded)};
            }
            if (!keys) {
                keys = carrying_keys(state.reference_text());
            }
            observer.reencoding_started();
            // A key that carries the text makes the next decoding pass; where none
            // does, every further attempt would fail too, so the press ends after
            // one re-encoding in the state that all of them would leave.
            auto reencoded = cipher_encode(state.reference_text(), observer.progress(), random,
                                           kReencodeFillerRange, *keys);
            if (!reencoded) {
                return {DecodeOutcome::Failed, {}};
            }
            observer.reencoded(*reencoded);
            if (keys->empty()) {
                return {DecodeOutcome::GaveUp, {}};
            }
            encoded = std::move(*reencoded);
        }
        return {DecodeOutcome::GaveUp, {}};
    } catch (...) {
        // Whatever else went wrong ends the press without a word.
        return {DecodeOutcome::Failed, {}};
    }
}

} // namespace vq
