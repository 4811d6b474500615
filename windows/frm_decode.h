// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/decode_and_verify.h"
#include "windows/bar_progress.h"
#include "windows/child_window.h"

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

    // A fresh encoding handed over by an encode window: it goes into txt_code, the
    // window comes to the front and the press verifies it.
    void verify_encoding(const std::u16string& encoded);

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
    void show_outcome(const DecodeResult& result);
    void reencoding_started() override;
    ProgressSink& progress() override { return bar_progress_; }
    void reencoded(std::u16string_view encoded) override;

    Dialogs& dialogs_;
    ProgressBar& bar_;
    BarProgress bar_progress_;
    const VerificationState& state_;
    RandomSource& random_;
    TextBox* txt_code_;
    QPushButton* cmd_code_;
    TextBox* txt_free_;
};

} // namespace vq
