// SPDX-License-Identifier: MIT
#pragma once

#include "windows/child_window.h"

#include <string>

namespace vq {

class Dialogs;
class ProgressBar;
class RandomSource;
class TextBox;

// The encode window: a plain text above the button ">> Code on <<".
class FrmCode final : public ChildWindow {
    Q_OBJECT
public:
    FrmCode(Dialogs& dialogs, ProgressBar& bar, RandomSource& random);

    TextBox* txt_free() const { return txt_free_; }

signals:
    // A fresh encoding of `reference`, the trimmed text. Whoever receives it hands
    // it to the decode window, which verifies it before this window's press
    // returns. Both texts are handed over: a receiver, connected directly, may
    // move them away, which spares copying a long encoding.
    void text_encoded(std::u16string& reference, std::u16string& encoded);

public slots:
    // Trims one trailing line break, encodes the text with the bar following and
    // hands the encoding on.
    void cmd_code_Click();

private:
    Dialogs& dialogs_;
    ProgressBar& bar_;
    RandomSource& random_;
    TextBox* txt_free_;
};

} // namespace vq
