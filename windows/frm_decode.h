// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/decode_and_verify.h"
#include "windows/child_window.h"
#include "windows/progress_bar_sink.h"

#include <optional>
#include <string>
#include <string_view>

class QPushButton;

namespace vq {

class Dialogs;
class TextBox;

// The decode window: an encoded text, the button ">> Decode on <<" and the
// decoded text below. Every encoding ends up here and is verified by a press.
class FrmDecode final : public ChildWindow, private ReencodingObserver {
    Q_OBJECT
public:
    // The window reads `state` and leaves its changes to the owner, through the
    // signals below.
    FrmDecode(Dialogs& dialogs, ProgressBar& bar, const VerificationState& state,
              RandomSource& random);

    TextBox* txt_code() const { return txt_code_; }
    TextBox* txt_free() const { return txt_free_; }

    // A fresh encoding handed over by an encode window: the window comes to the
    // front and the press verifies it; txt_code shows the encoding that the press
    // ends with, this one or a re-encoding, never one that failed before.
    void verify_encoding(std::u16string encoded);

signals:
    // A decoding was accepted and is shown: there is an encoded text worth saving.
    void decoding_accepted();
    // A press ended without an accepted decoding: the text could not be decoded,
    // or its verification was given up. The result box is empty, and what
    // txt_code holds is not known to decode to anything worth saving.
    void decoding_failed();
    // The user changed the encoded text by typing, pasting, cutting or deleting.
    void encoded_text_edited();

public slots:
    // Decodes what txt_code holds.
    void cmd_code_Click();

private:
    // Every press, typed or handed over, starts here.
    void press(std::u16string_view encoded);
    // What the user sees once the decoding is done, before any message.
    void show_result(DecodeResult result);
    void show_message(DecodeOutcome outcome);
    void reencoding_started() override;
    ProgressSink& progress() override { return bar_sink_; }
    void reencoded(std::u16string_view encoded) override;

    Dialogs& dialogs_;
    ProgressBar& bar_;
    ProgressBarSink bar_sink_;
    const VerificationState& state_;
    RandomSource& random_;
    TextBox* txt_code_;
    QPushButton* cmd_code_;
    TextBox* txt_free_;
    // The encoding handed over, which the press reads and txt_code does not show
    // yet: the box takes it over when the press ends, unless a re-encoding
    // replaced it (and emptied this), which the press's result hands over. So no
    // encoding is laid out to be thrown away, nor copied.
    std::u16string handed_;
};

} // namespace vq
