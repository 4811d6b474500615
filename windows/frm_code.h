// SPDX-License-Identifier: MIT
#pragma once

#include "windows/child_window.h"

#include <functional>
#include <string>
#include <utility>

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

    // Takes a fresh encoding, `encoded`, of `reference`, the trimmed text. The
    // receiver hands it to the decode window, which verifies it before this
    // window's press returns. Both texts travel by moves alone: an encoding may
    // be megabytes, and a signal would copy it.
    using Receiver = std::function<void(std::u16string reference, std::u16string encoded)>;
    // Whoever takes this window's encodings; none is taken until one is set.
    void set_receiver(Receiver receiver) { receiver_ = std::move(receiver); }
    // Hands a fresh encoding to the receiver, as a press does once it has encoded.
    void hand_over(std::u16string reference, std::u16string encoded);

public slots:
    // Trims one trailing line break, encodes the text with the bar following and
    // hands the encoding on. A text with characters that the cipher refuses is
    // not encoded: see refused().
    void cmd_code_Click();

private:
    // Whether `text`, the box's trimmed text, holds characters that the cipher
    // refuses. If so, says which and where, selects the first of them in the box
    // once the message closes, and, where each has a stand-in, offers to put the
    // stand-ins in and press again, which an answer of Yes does.
    bool refused(const std::u16string& text);
    // Selects the character at `offset` of the box's text, `units` long, and
    // gives the box the focus, so that the user sees it and can type over it.
    void select_in_box(const std::u16string& text, std::size_t offset, std::size_t units);

    Dialogs& dialogs_;
    ProgressBar& bar_;
    RandomSource& random_;
    TextBox* txt_free_;
    Receiver receiver_;
};

} // namespace vq
