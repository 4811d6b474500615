#pragma once

#include "cipher/message.h"
#include "windows/child_window.h"

class QPushButton;

namespace vq {

class Frame;
class TextBox;

// The encode window: a plain text above the button ">> Code on <<".
class FrmCode final : public ChildWindow {
    Q_OBJECT
public:
    explicit FrmCode(Frame& frame);

    TextBox* txt_free() const { return txt_free_; }
    QPushButton* cmd_code() const { return cmd_code_; }

    static Message empty_text_message();
    static Message encoding_failed_message();

public slots:
    // Trims one trailing line break, encodes the text with the bar following,
    // hands the encoding to the decode window and presses its button, which
    // verifies the encoding before this returns.
    void cmd_code_Click();

private:
    Frame& frame_;
    TextBox* txt_free_;
    QPushButton* cmd_code_;
};

} // namespace vq
