// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace vq {

class FrmCode;
class FrmDecode;
class MailHandOver;

// The entries that the encode and decode windows add to their text boxes'
// context menus, after the toolkit's usual ones. The paste-and-press entries
// paste as the user does, so the box reports a hand edit, then press the
// window's button.

// The encode box: "Incolla e codifica".
void add_encode_entries(FrmCode& window);
// The encoded box: "Copia il testo codificato", "Invia per e-mail..." and
// "Incolla e decodifica"; the result box: "Copia il testo decodificato". The
// encoded box's copy and mail entries are usable only while `savable` says that
// the box holds a text that may be saved, so that no entry hands out a text
// that "Salva in un file" would not keep.
void add_decode_entries(FrmDecode& window, MailHandOver& mail, std::function<bool()> savable);

} // namespace vq
