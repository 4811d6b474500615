#include "windows/frm_decode.h"

#include "cipher/decode_and_verify.h"
#include "windows/code_decode_caption.h"
#include "windows/command_button.h"
#include "windows/fonts.h"
#include "windows/frame.h"
#include "windows/text_box.h"
#include "windows/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace vq {

namespace {

// What a screen reader tells of the window, whose caption is the encode window's
// too, and of the two boxes, which show no text of their own.
const QString kWindowDescription = QStringLiteral(
    "Finestra di decodifica: il testo codificato e, sotto, il testo in chiaro che se ne ricava");
const QString kTxtCodeName = QStringLiteral("Testo codificato");
const QString kTxtCodeDescription =
    QStringLiteral("La riga codificata che il pulsante Decode on riporta in chiaro");
const QString kTxtFreeName = QStringLiteral("Risultato");
const QString kTxtFreeDescription =
    QStringLiteral("Il testo in chiaro ricavato dal testo codificato, in sola lettura");

} // namespace

FrmDecode::FrmDecode(Frame& frame)
    : ChildWindow(QStringLiteral("frm_decode"), code_decode_caption(), QSize(7035, 8085)),
      frame_(frame), txt_code_(new TextBox(QStringLiteral("txt_code"), client())),
      cmd_code_(new CommandButton(QStringLiteral(">> Decode on <<"), client())),
      label1_(new QLabel(QString(51, u' ') + QStringLiteral("Results :"), client())),
      txt_free_(new TextBox(QStringLiteral("txt_free"), client())) {
    txt_code_->setGeometry(twips_rect(0, 0, 6975, 3495));
    txt_code_->setFont(ms_sans_serif(9.75));
    txt_code_->set_colours(QPalette::Text, QPalette::Base);

    cmd_code_->setObjectName(QStringLiteral("cmd_code"));
    cmd_code_->setGeometry(twips_rect(-120, 3600, 7215, 615));

    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(twips_rect(-120, 4200, 6975, 375));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setFont(ms_sans_serif(12));
    QPalette highlight = label1_->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    label1_->setPalette(highlight);

    txt_free_->setGeometry(twips_rect(0, 4560, 6975, 3495));
    txt_free_->setFont(ms_sans_serif(9.75));
    txt_free_->set_colours(QPalette::Text, QPalette::Base);
    txt_free_->setReadOnly(true);
    txt_free_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label1_->setBuddy(txt_free_);

    setAccessibleDescription(kWindowDescription);
    txt_code_->setAccessibleName(kTxtCodeName);
    txt_code_->setAccessibleDescription(kTxtCodeDescription);
    txt_free_->setAccessibleName(kTxtFreeName);
    txt_free_->setAccessibleDescription(kTxtFreeDescription);

    setTabOrder(txt_code_, cmd_code_);
    setTabOrder(cmd_code_, txt_free_);
    connect(cmd_code_, &QPushButton::clicked, this, &FrmDecode::cmd_code_Click);
    // A box the user has changed no longer holds the fresh encoding that was to be
    // verified: what is decoded from it next is shown as it is, not re-encoded.
    connect(txt_code_, &TextBox::edited, this,
            [this] { frame_.verification().verification_pending = false; });
}

FrmDecode::~FrmDecode() {
    frame_.set_saving_enabled(false);
}

void FrmDecode::cmd_code_Click() {
    decode_and_verify(*this, frame_.verification(), frame_.random());
}

void FrmDecode::closeEvent(QCloseEvent* event) {
    frame_.set_saving_enabled(false);
    ChildWindow::closeEvent(event);
}

std::u16string FrmDecode::encoded_text() {
    return txt_code_->text();
}

void FrmDecode::set_encoded_text(std::u16string_view text) {
    txt_code_->set_text(text);
}

void FrmDecode::show_result(std::u16string_view text) {
    txt_free_->set_text(text);
}

void FrmDecode::repaint_now() {
    repaint();
}

void FrmDecode::enable_saving() {
    frame_.set_saving_enabled(true);
}

void FrmDecode::set_progress_maximum(std::size_t maximum) {
    frame_.progress_bar().set_maximum(maximum);
}

void FrmDecode::set_progress_value(std::size_t value) {
    frame_.progress_bar().set_value(value);
}

void FrmDecode::show_message(const Message& message) {
    frame_.toolkit().show_message(message);
}

} // namespace vq
