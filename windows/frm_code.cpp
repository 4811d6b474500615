// SPDX-License-Identifier: MIT
#include "windows/frm_code.h"

#include "cipher/encoder.h"
#include "cipher/refused_characters.h"
#include "cipher/stand_ins.h"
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

#include <QTextCursor>

#include <limits>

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
        // Refused before any encoding: an encoding would drop those characters,
        // and no verification could pass.
        if (refused(text)) {
            return;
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
        hand_over(std::move(text), std::move(*encoded));
    } catch (...) {
        // Only memory running out ends an encoding this way; the press then
        // ends as one that failed.
        dialogs_.show_message(code_messages::encoding_failed());
    }
}

void FrmCode::hand_over(std::u16string reference, std::u16string encoded) {
    if (receiver_) {
        receiver_(std::move(reference), std::move(encoded));
    }
}

bool FrmCode::refused(const std::u16string& text) {
    const RefusedCharacters found =
        refused_characters(text, code_messages::kRefusedCharactersNamed);
    if (found.first.empty()) {
        return false;
    }
    dialogs_.show_message(code_messages::refused_characters(found));
    const RefusedCharacter& first = found.first.front();
    select_in_box(text, first.first.offset, utf16_units(first.character));
    auto replaced = with_stand_ins(text);
    if (!replaced) {
        return true;
    }
    // Every refused character has a stand-in, so they are few: the table's.
    const auto all = refused_characters(text, std::numeric_limits<std::size_t>::max()).first;
    if (dialogs_.show_message(code_messages::stand_ins_question(all)) == MessageAnswer::Yes) {
        txt_free_->set_text(*replaced);
        cmd_code_Click();
    }
    return true;
}

void FrmCode::select_in_box(const std::u16string& text, std::size_t offset, std::size_t units) {
    // The box counts each CR LF of the text as one position.
    int position = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        position += text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 0 : 1;
    }
    QTextCursor cursor = txt_free_->textCursor();
    cursor.setPosition(position);
    cursor.setPosition(position + static_cast<int>(units), QTextCursor::KeepAnchor);
    txt_free_->setTextCursor(cursor);
    txt_free_->setFocus();
}

} // namespace vq
