// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>

namespace vq {

// What ties a fresh encoding to its verification: the plain text it was made
// from, and whether the next decoding must equal it. It changes only on the
// events named below; everyone else reads it.
class VerificationState {
public:
    // The plain text of the last encoding handed over, after trimming.
    const std::u16string& reference_text() const { return reference_text_; }
    // Whether the next decoding must equal reference_text().
    bool pending() const { return pending_; }

    // The program starts: no encoding waits on a verification.
    void program_started() { pending_ = false; }
    // A fresh encoding of `reference` goes to the decode window, which must
    // decode it back to `reference`.
    void encoding_handed_over(std::u16string reference) {
        reference_text_ = std::move(reference);
        pending_ = true;
    }
    // A decoding was accepted: the encoded text is verified, or needed no check.
    void decoding_accepted() { pending_ = false; }
    // The user changed the encoded text: it is no longer the encoding to verify,
    // and what it decodes to is shown as it is.
    void edited_by_hand() { pending_ = false; }
    // An encoded text was loaded from a file: it is decoded as it is.
    void file_opened() { pending_ = false; }

private:
    std::u16string reference_text_;
    bool pending_ = false;
};

} // namespace vq
