#pragma once

#include "cipher/decode_surroundings.h"
#include "windows/child_window.h"

class QLabel;
class QPushButton;

namespace vq {

class Frame;
class TextBox;

// The decode window: an encoded text, the button ">> Decode on <<" and the
// decoded text below. Every encoding ends up here and is verified by a press.
class FrmDecode final : public ChildWindow, private DecodeSurroundings {
    Q_OBJECT
public:
    explicit FrmDecode(Frame& frame);
    // The window object goes: saving is disabled once more.
    ~FrmDecode() override;

    TextBox* txt_code() const { return txt_code_; }
    TextBox* txt_free() const { return txt_free_; }
    QPushButton* cmd_code() const { return cmd_code_; }
    QLabel* label1() const { return label1_; }

public slots:
    void cmd_code_Click();

protected:
    // The window is closed: saving is disabled; the closing is never cancelled.
    void closeEvent(QCloseEvent* event) override;

private:
    std::u16string encoded_text() override;
    void set_encoded_text(std::u16string_view text) override;
    void show_result(std::u16string_view text) override;
    void repaint_now() override;
    void enable_saving() override;
    void set_progress_maximum(std::size_t maximum) override;
    void set_progress_value(std::size_t value) override;
    void show_message(const Message& message) override;

    Frame& frame_;
    TextBox* txt_code_;
    QPushButton* cmd_code_;
    QLabel* label1_;
    TextBox* txt_free_;
};

} // namespace vq
