// SPDX-License-Identifier: MIT
#include "windows/box_menus.h"

#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/mail_hand_over.h"
#include "windows/text_box.h"
#include "windows/window_texts.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

namespace vq {

namespace {

using Needs = TextBox::EntryNeeds;

void copy_all(const TextBox& box) {
    QGuiApplication::clipboard()->setText(box.plain_text());
}

// The clipboard's text replaces the box's as the user's select-all and paste
// would replace it: the box reports the edit, and it can be undone.
void paste_over(TextBox& box) {
    // Selecting everything first makes the paste replace the whole text instead of inserting at
    // the cursor, and going through the box's own paste keeps the change undoable.
    box.selectAll();
    box.paste();
}

} // namespace

void add_encode_entries(FrmCode& window) {
    TextBox& box = *window.txt_free();
    // In the action the paste comes before cmd_code_Click, so the button encodes the pasted text
    // and not the old one.
    box.add_menu_entry(QStringLiteral("paste_and_encode"), texts::paste_and_encode_entry(),
                       Needs::ClipboardText, [&window, &box] {
                           paste_over(box);
                           window.cmd_code_Click();
                       });
}

void add_decode_entries(FrmDecode& window, MailHandOver& mail, std::function<bool()> savable) {
    TextBox& code = *window.txt_code();
    // This first use of savable copies it, so the same test is still there to be moved into the
    // mail entry below.
    code.add_menu_entry(
        QStringLiteral("copy_encoded"), texts::copy_encoded_entry(), Needs::Text,
        [&code] { copy_all(code); }, savable);
    // Moving savable is right only because this is its last use in the function.
    code.add_menu_entry(
        QStringLiteral("send_by_mail"), texts::send_by_mail_entry(), Needs::Text,
        [&code, &mail] { mail.send(code.plain_text()); }, std::move(savable));
    code.add_menu_entry(QStringLiteral("paste_and_decode"), texts::paste_and_decode_entry(),
                        Needs::ClipboardText, [&window, &code] {
                            paste_over(code);
                            window.cmd_code_Click();
                        });
    TextBox& result = *window.txt_free();
    result.add_menu_entry(QStringLiteral("copy_decoded"), texts::copy_decoded_entry(), Needs::Text,
                          [&result] { copy_all(result); });
}

} // namespace vq
