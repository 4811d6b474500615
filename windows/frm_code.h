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
    // returns.
    void text_encoded(const std::u16string& reference, const std::u16string& encoded);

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
