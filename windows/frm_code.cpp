#include "windows/frm_code.h"

#include "cipher/encoder.h"
#include "windows/bar_progress.h"
#include "windows/code_decode_caption.h"
#include "windows/command_button.h"
#include "windows/fonts.h"
#include "windows/frame.h"
#include "windows/frm_decode.h"
#include "windows/text_box.h"
#include "windows/twips.h"

#include <QPushButton>

namespace vq {

namespace {

// Any failure of the press, the encoder's included.
class EncodingFailed {};

// What a screen reader tells of the window, whose caption is the decode window's
// too, and of the box, which shows no text of its own.
const QString kWindowDescription =
    QStringLiteral("Finestra di codifica: qui si scrive il testo in chiaro da codificare");
const QString kTxtFreeName = QStringLiteral("Testo da codificare");
const QString kTxtFreeDescription =
    QStringLiteral("Il testo in chiaro che il pulsante Code on trasforma in una riga codificata");

} // namespace

FrmCode::FrmCode(Frame& frame)
    : ChildWindow(QStringLiteral("frm_code"), code_decode_caption(), QSize(7080, 4260)),
      frame_(frame), txt_free_(new TextBox(QStringLiteral("txt_free"), client())),
      cmd_code_(new CommandButton(QStringLiteral(">> Code on <<"), client())) {
    txt_free_->setGeometry(twips_rect(0, 0, 6975, 3495));
    txt_free_->setFont(ms_sans_serif(9.75));
    txt_free_->set_colours(QPalette::WindowText, QPalette::Base);
    setAccessibleDescription(kWindowDescription);
    txt_free_->setAccessibleName(kTxtFreeName);
    txt_free_->setAccessibleDescription(kTxtFreeDescription);
    cmd_code_->setObjectName(QStringLiteral("cmd_code"));
    cmd_code_->setGeometry(twips_rect(-120, 3600, 7215, 615));
    setTabOrder(txt_free_, cmd_code_);
    connect(cmd_code_, &QPushButton::clicked, this, &FrmCode::cmd_code_Click);
}

Message FrmCode::empty_text_message() {
    return {u"E' necessario introdurre dei caratteri prima di effettuare le operazioni di codifica",
            std::nullopt, MessageButtons::Ok, MessageIcon::None};
}

Message FrmCode::encoding_failed_message() {
    return {u"Codifica del testo non riuscita: controllare che il testo finisca con dei caratteri "
            u"e non con dei 'ritorni a capo'",
            u"ERRORE", MessageButtons::Ok, MessageIcon::Error};
}

void FrmCode::cmd_code_Click() {
    ProgressBar& bar = frame_.progress_bar();
    bar.set_value(0);
    if (txt_free_->empty()) {
        frame_.toolkit().show_message(empty_text_message());
        return;
    }
    try {
        const std::u16string text = txt_free_->text();
        const std::u16string trimmed(trim_line_break(text));
        if (trimmed.size() != text.size()) {
            txt_free_->set_text(trimmed);
        }
        VerificationState& state = frame_.verification();
        state.reference_text = trimmed;
        repaint();

        BarProgress progress(bar);
        auto encoded = cipher_encode(trimmed, progress, frame_.random());
        if (!encoded) {
            throw EncodingFailed();
        }
        frame_.forget_code_window(this);
        // The text goes into the decode window before the window comes to the
        // front: bringing it forward moves the caret into that box, which costs a
        // pass over the whole line it holds, and the old line is no use to anyone.
        FrmDecode& decode = frame_.decode_window();
        state.verification_pending = true;
        decode.txt_code()->set_text(*encoded);
        encoded.reset();
        frame_.show_decode_window();
        bar.set_value(trimmed.size());
        decode.cmd_code()->click();
    } catch (...) {
        frame_.toolkit().show_message(encoding_failed_message());
    }
}

} // namespace vq
