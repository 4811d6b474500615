#include "cipher/decode_and_verify.h"

#include "cipher/carrying_keys.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vq {

namespace {

// The re-encoding drives the frame's progress bar: the total becomes its
// maximum, each group count its value.
class WindowProgress final : public ProgressSink {
public:
    explicit WindowProgress(DecodeSurroundings& window) : window_(window) {}
    void total(std::size_t length) override { window_.set_progress_maximum(length); }

protected:
    void report_group(std::size_t count) override { window_.set_progress_value(count); }

private:
    DecodeSurroundings& window_;
};

std::u16string without_line_breaks(std::u16string text) {
    std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    return text;
}

} // namespace

Message too_many_attempts_message() {
    return {u"Errore nell'esecuzione del programma: E' possibile che siano stati inseriti nel "
            u"testo caratteri strani non supportati dal programma. Controllare e ritentare nella "
            u"codifica",
            u"Ooooops...", MessageButtons::Ok, MessageIcon::Error};
}

Message empty_encoded_text_message() {
    return {u"E' necessario introdurre dei caratteri prima di effettuare le operazioni di "
            u"decodifica",
            std::nullopt, MessageButtons::Ok, MessageIcon::None};
}

void decode_and_verify(DecodeSurroundings& window, VerificationState& state, RandomSource& random) {
    try {
        // Worked out at the first mismatch: the keys that carry the reference text.
        std::optional<std::vector<int>> keys;
        for (int attempts = 0;; ++attempts) {
            if (attempts >= kMaxDecodings) {
                window.show_message(too_many_attempts_message());
                return;
            }
            const std::u16string encoded = without_line_breaks(window.encoded_text());
            if (encoded.empty()) {
                window.show_message(empty_encoded_text_message());
                return;
            }
            const auto decoded = cipher_decode(encoded);
            if (!decoded) {
                return;
            }
            if (!state.verification_pending || *decoded == state.reference_text) {
                window.show_result(*decoded);
                window.enable_saving();
                state.verification_pending = false;
                window.set_progress_value(decoded->size());
                return;
            }
            if (!keys) {
                keys = carrying_keys(state.reference_text);
            }
            window.set_progress_value(0);
            window.set_encoded_text(u"");
            window.repaint_now();
            WindowProgress progress(window);
            // A key that carries the text makes the next decoding pass; where none
            // does, every further attempt would fail too, so the press ends after
            // one re-encoding in the state that all of them would leave.
            const auto reencoded =
                cipher_encode(state.reference_text, progress, random, kReencodeFillerRange, *keys);
            if (!reencoded) {
                return;
            }
            window.set_encoded_text(*reencoded);
            if (keys->empty()) {
                window.show_message(too_many_attempts_message());
                return;
            }
        }
    } catch (...) {
        // Every failure but the two messages ends the press without a word.
    }
}

} // namespace vq
