// SPDX-License-Identifier: MIT
#include "cipher/decode_and_verify.h"

#include "cipher/carrying_keys.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"

#include <cstring>
#include <optional>
#include <vector>

namespace vq {

namespace {

// Whether the text holds this unit, one below U+0100. The search runs over every
// encoded text, so it goes through memchr, which compares many bytes at a time:
// a byte that matches is a hit only where its whole unit is the one sought (the
// other byte of such a unit is 0, which the sought byte is not).
bool contains(std::u16string_view text, char16_t unit) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size() * sizeof(char16_t);
    for (std::size_t from = 0; from < size;) {
        const void* hit = std::memchr(bytes + from, unit, size - from);
        if (hit == nullptr) {
            return false;
        }
        const auto at = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
        if (text[at / sizeof(char16_t)] == unit) {
            return true;
        }
        from = at + 1;
    }
    return false;
}

bool has_line_break(std::u16string_view text) {
    return contains(text, u'\r') || contains(text, u'\n');
}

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
    // The text itself where it has no line break, as every fresh encoding:
    // a copy of a long text costs as much as decoding it.
    std::u16string kept;
    std::u16string_view encoded = encoded_text;
    if (has_line_break(encoded)) {
        kept = without_line_breaks(encoded_text);
        encoded = kept;
    }
    // Worked out at the first mismatch: the keys that carry the reference text.
    std::optional<std::vector<int>> keys;
    // Set while `kept` holds a re-encoding, which every return hands over.
    bool reencoded = false;
    const auto ended = [&](DecodeOutcome outcome, std::u16string text = {}) {
        DecodeResult result{outcome, std::move(text)};
        if (reencoded) {
            result.reencoding = std::move(kept);
        }
        return result;
    };
    for (int decodings = 0; decodings < kMaxDecodings; ++decodings) {
        if (encoded.empty()) {
            return ended(DecodeOutcome::EmptyText);
        }
        auto decoded = cipher_decode(encoded);
        if (!decoded) {
            return ended(DecodeOutcome::Failed);
        }
        if (!state.pending() || *decoded == state.reference_text()) {
            return ended(DecodeOutcome::Accepted, std::move(*decoded));
        }
        if (!keys) {
            keys = carrying_keys(state.reference_text());
        }
        observer.reencoding_started();
        reencoded = false;
        // A key that carries the text makes the next decoding pass; where none
        // does, every further attempt would fail too, so the press ends after
        // one re-encoding in the state that all of them would leave.
        auto reencoding = cipher_encode(state.reference_text(), observer.progress(), random,
                                        kReencodeFillerRange, *keys);
        if (!reencoding) {
            return ended(DecodeOutcome::Failed);
        }
        observer.reencoded(*reencoding);
        kept = std::move(*reencoding);
        encoded = kept;
        reencoded = true;
        if (keys->empty()) {
            return ended(DecodeOutcome::GaveUp);
        }
    }
    return ended(DecodeOutcome::GaveUp);
}

} // namespace vq
