// SPDX-License-Identifier: MIT
#include "windows/frm_code.h"

#include "cipher/encoder.h"
#include "files/limits.h"
#include "messages/code_messages.h"
#include "windows/busy_cursor.h"
#include "windows/command_button.h"
#include "windows/dialogs.h"
#include "windows/fonts.h"
#include "windows/progress_bar_sink.h"
#include "windows/text_box.h"
#include "windows/twips.h"
#include "windows/window_texts.h"

namespace vq {

FrmCode::FrmCode(Dialogs& dialogs, ProgressBar& bar, RandomSource& random)
    : ChildWindow(QStringLiteral("frm_code"), texts::code_decode_caption(), QSize(7080, 4260)),
      dialogs_(dialogs), bar_(bar), random_(random),
      txt_free_(new TextBox(QStringLiteral("txt_free"), client())) {
    txt_free_->setGeometry(twips_rect(0, 0, 6975, 3495));
    txt_free_->setFont(ms_sans_serif(9.75));
    txt_free_->set_colours(QPalette::WindowText, QPalette::Base);
    // The caption is the decode window's too: the description tells them apart.
    setAccessibleDescription(texts::code_window_description());
    set_accessible(txt_free_, texts::code_text_box());
    auto* cmd_code = new CommandButton(texts::code_button(), client());
    cmd_code->setObjectName(QStringLiteral("cmd_code"));
    cmd_code->setGeometry(twips_rect(-120, 3600, 7215, 615));
    setTabOrder(txt_free_, cmd_code);
    connect(cmd_code, &QPushButton::clicked, this, &FrmCode::cmd_code_Click);
}

void FrmCode::cmd_code_Click() {
    try {
        bar_.set_value(0);
        if (txt_free_->empty()) {
            dialogs_.show_message(code_messages::empty_text());
            return;
        }
        std::u16string text = txt_free_->text();
        // Refused whatever key it would draw: every encoding the window makes can
        // be saved.
        if (plain_text_bytes(text) > kMaxPlainTextBytes) {
            dialogs_.show_message(code_messages::text_too_long(kMaxPlainTextBytes));
            return;
        }
        const std::size_t typed = text.size();
        text.resize(trim_line_break(text).size());
        if (text.size() != typed) {
            txt_free_->set_text(text);
        }
        draw_pending();

        ProgressBarSink progress(bar_);
        std::optional<std::u16string> encoded;
        {
            const BusyCursor busy;
            encoded = cipher_encode(text, progress, random_);
        }
        if (!encoded) {
            dialogs_.show_message(code_messages::encoding_failed());
            return;
        }
        bar_.set_value(text.size());
        emit text_encoded(text, *encoded);
    } catch (...) {
        // Only memory running out ends an encoding this way; the press then
        // ends as one that failed.
        dialogs_.show_message(code_messages::encoding_failed());
    }
}

} // namespace vq
