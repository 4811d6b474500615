// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/decode_and_verify.h"
#include "windows/bar_progress.h"
#include "windows/child_window.h"

class QLabel;
class QPushButton;

namespace vq {

class Dialogs;
class TextBox;

// The decode window: an encoded text, the button ">> Decode on <<" and the
// decoded text below. Every encoding ends up here and is verified by a press.
class FrmDecode final : public ChildWindow, private ReencodingObserver {
    Q_OBJECT
public:
    FrmDecode(Dialogs& dialogs, ProgressBar& bar, VerificationState& state, RandomSource& random);

    TextBox* txt_code() const { return txt_code_; }
    TextBox* txt_free() const { return txt_free_; }
    QPushButton* cmd_code() const { return cmd_code_; }
    QLabel* label1() const { return label1_; }

signals:
    // A decoding was accepted and is shown: there is an encoded text worth saving.
    void decoding_accepted();

public slots:
    void cmd_code_Click();

private:
    void reencoding_started() override;
    ProgressSink& progress() override { return bar_progress_; }
    void reencoded(std::u16string_view encoded) override;

    Dialogs& dialogs_;
    ProgressBar& bar_;
    BarProgress bar_progress_;
    VerificationState& state_;
    RandomSource& random_;
    TextBox* txt_code_;
    QPushButton* cmd_code_;
    QLabel* label1_;
    TextBox* txt_free_;
};

} // namespace vq
