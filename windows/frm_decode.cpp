// SPDX-License-Identifier: MIT
#include "windows/frm_decode.h"

#include "cipher/quoted_text.h"
#include "files/file_save.h"
#include "files/limits.h"
#include "messages/code_messages.h"
#include "windows/busy_cursor.h"
#include "windows/command_button.h"
#include "windows/dialogs.h"
#include "windows/fonts.h"
#include "windows/text_box.h"
#include "windows/twips.h"
#include "windows/window_texts.h"

#include <QLabel>

#include <utility>

namespace vq {

FrmDecode::FrmDecode(Dialogs& dialogs, ProgressBar& bar, const VerificationState& state,
                     RandomSource& random)
    : ChildWindow(QStringLiteral("frm_decode"), texts::code_decode_caption(), QSize(7035, 8085)),
      dialogs_(dialogs), bar_(bar), bar_sink_(bar), state_(state), random_(random),
      txt_code_(new TextBox(QStringLiteral("txt_code"), client())),
      cmd_code_(new CommandButton(texts::decode_button(), client())),
      txt_free_(new TextBox(QStringLiteral("txt_free"), client())) {
    txt_code_->setGeometry(twips_rect(0, 0, 6975, 3495));
    txt_code_->setFont(ms_sans_serif(9.75));
    txt_code_->use_long_view();
    txt_code_->set_colours(QPalette::Text, QPalette::Base);

    cmd_code_->setObjectName(QStringLiteral("cmd_code"));
    cmd_code_->setGeometry(twips_rect(-120, 3600, 7215, 615));

    auto* label1 = new QLabel(texts::results_label(), client());
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twips_rect(-120, 4200, 6975, 375));
    label1->setTextFormat(Qt::PlainText);
    label1->setFont(ms_sans_serif(12));
    QPalette highlight = label1->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    label1->setPalette(highlight);
    // Its last row of pixels lies under the result box's frame.
    label1->stackUnder(txt_free_);

    txt_free_->setGeometry(twips_rect(0, 4560, 6975, 3495));
    txt_free_->setFont(ms_sans_serif(9.75));
    txt_free_->set_colours(QPalette::Text, QPalette::Base);
    txt_free_->setReadOnly(true);
    txt_free_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    label1->setBuddy(txt_free_);
    // The caption is the encode window's too: the description tells them apart.
    setAccessibleDescription(texts::decode_window_description());
    set_accessible(txt_code_, texts::encoded_text_box());
    set_accessible(txt_free_, texts::result_box());

    setTabOrder(txt_code_, cmd_code_);
    setTabOrder(cmd_code_, txt_free_);
    connect(cmd_code_, &QPushButton::clicked, this, &FrmDecode::cmd_code_Click);
    connect(txt_code_, &TextBox::edited, this, &FrmDecode::encoded_text_edited);
}

void FrmDecode::verify_encoding(std::u16string encoded) {
    // The old line goes before the window comes to the front: coming forward
    // moves the caret into this box, which costs a pass over the line it holds.
    txt_code_->set_text(u"");
    come_to_front();
    handed_ = std::move(encoded);
    press(handed_);
}

void FrmDecode::cmd_code_Click() {
    try {
        // Read where the box holds it, not copied: the press reads it only until
        // a re-encoding, if any, empties the box.
        std::u16string room;
        const std::u16string_view encoded = txt_code_->text_view(room);
        // A text longer than a file holds could never be saved.
        if (!fits_in_file(encoded)) {
            dialogs_.show_message(code_messages::text_too_long(kMaxEncodedTextLength));
            return;
        }
        // A text quoted by a mail reply loses its quote marks in the box too, so
        // that a save keeps the encoded text alone.
        if (auto plain = unquoted(encoded)) {
            txt_code_->set_text(*plain);
            press(*plain);
            return;
        }
        press(encoded);
    } catch (...) {
        // Memory ran out before the decoding started: as in press().
        show_result({DecodeOutcome::Failed, {}});
        show_message(DecodeOutcome::Failed);
    }
}

void FrmDecode::press(std::u16string_view encoded) {
    DecodeResult result{DecodeOutcome::Failed, {}};
    DecodeOutcome outcome = DecodeOutcome::Failed;
    {
        const BusyCursor busy;
        try {
            result = decode_and_verify(encoded, state_, random_, *this);
        } catch (...) {
            // Only memory running out ends a decoding this way; the press then
            // ends as one that could not decode the text.
        }
        outcome = result.outcome;
        show_result(std::move(result));
    }
    show_message(outcome);
}

void FrmDecode::show_result(DecodeResult result) {
    if (result.outcome == DecodeOutcome::Accepted) {
        // A decoding longer than the last encoding leaves the bar as it was. The
        // bar is drawn full now, before the boxes take their texts.
        bar_.set_value(result.text.size());
        bar_.repaint();
    }
    if (result.reencoding) {
        txt_code_->adopt_text(std::move(*result.reencoding));
    } else if (!handed_.empty()) {
        txt_code_->adopt_text(std::move(handed_));
    }
    handed_ = std::u16string();
    switch (result.outcome) {
    case DecodeOutcome::Accepted:
        txt_free_->set_text(result.text);
        emit decoding_accepted();
        return;
    case DecodeOutcome::EmptyText:
        return;
    case DecodeOutcome::GaveUp:
    case DecodeOutcome::Failed:
        // An earlier result would read as the decoding of this text.
        txt_free_->set_text(u"");
        emit decoding_failed();
        return;
    }
}

void FrmDecode::show_message(DecodeOutcome outcome) {
    switch (outcome) {
    case DecodeOutcome::Accepted:
        return;
    case DecodeOutcome::EmptyText:
        dialogs_.show_message(code_messages::empty_encoded_text());
        return;
    case DecodeOutcome::GaveUp:
    case DecodeOutcome::Failed:
        dialogs_.show_message(outcome == DecodeOutcome::GaveUp ? code_messages::too_many_attempts()
                                                               : code_messages::decoding_failed());
        return;
    }
}

void FrmDecode::reencoding_started() {
    bar_.set_value(0);
    txt_code_->set_text(u"");
    // The handed encoding is read no more: its room can serve the re-encoding.
    handed_ = std::u16string();
    draw_pending();
}

void FrmDecode::reencoded(std::u16string_view /*encoded*/) {
    // Shown when the press ends, from its result.
}

} // namespace vq
