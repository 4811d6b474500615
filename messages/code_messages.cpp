// SPDX-License-Identifier: MIT
#include "messages/code_messages.h"

#include "cipher/stand_ins.h"

#include <string>

namespace vq::code_messages {

namespace {

// The decimal digits are ASCII, so each one widens unchanged to a UTF-16 unit.
std::u16string number(std::size_t n) {
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

// What a character that does not show by itself is called: blanks, invisible
// marks, controls, an accent typed apart from its letter. Empty for one that
// shows.
std::u16string_view unseen_name(char32_t c) {
    // Tab is tested first because the control range below also holds it and would otherwise name
    // it.
    if (c == U'\t') {
        return u"tabulazione";
    }
    // C0 controls, DEL and the C1 controls 0x80 to 0x9F.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        return u"carattere di controllo";
    }
    if (c == 0xA0) {
        return u"spazio indivisibile";
    }
    if (c == 0x202F) {
        return u"spazio indivisibile stretto";
    }
    // The Unicode space characters other than the ordinary space and the no-break spaces handled
    // above.
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x1680 || c == 0x205F || c == 0x3000) {
        return u"spazio tipografico";
    }
    // Soft hyphen, zero-width and direction marks, line and paragraph separators, the word-joiner
    // block and the byte order mark.
    if (c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
        (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF) {
        return u"carattere invisibile";
    }
    // The combining diacritical marks, which show only on top of a preceding letter.
    if (c >= 0x300 && c <= 0x36F) {
        return u"accento separato dalla lettera";
    }
    // A code point in the surrogate range cannot stand alone as a character.
    if (c >= 0xD800 && c < 0xE000) {
        return u"carattere non valido";
    }
    return {};
}

// A refused character as the messages show it: itself or its name, then its code
// point, "È (U+00C8)".
std::u16string named(char32_t c) {
    std::u16string shown(unseen_name(c));
    if (shown.empty()) {
        // A character above U+FFFF is written as a surrogate pair: U+1F600 gives 0xF600 after
        // subtracting 0x10000, so 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (c > 0xFFFF) {
            shown.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            shown.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            shown.push_back(static_cast<char16_t>(c));
        }
    }
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string code;
    // Hex digits are prepended until the value is used up and at least four are written: 0xC8
    // gives "00C8", 0x1F600 gives "1F600", and 0 gives "0000".
    for (char32_t rest = c; rest != 0 || code.size() < 4; rest >>= 4) {
        code.insert(code.begin(), kHex[rest & 0xF]);
    }
    return shown + u" (U+" + code + u")";
}

// Each refused character with where it first stands, and a closing entry when
// more follow.
std::vector<std::u16string> refusal_entries(const RefusedCharacters& refused) {
    std::vector<std::u16string> entries;
    // Each entry names the character and the line and column of its first occurrence.
    for (const RefusedCharacter& r : refused.first) {
        entries.push_back(named(r.character) + u" alla riga " + number(r.first.line) +
                          u", colonna " + number(r.first.column));
    }
    if (refused.more) {
        entries.emplace_back(u"e altri più avanti nel testo");
    }
    return entries;
}

// The singular heading is used only when exactly one character is listed and no more follow.
std::u16string refusal_heading(const RefusedCharacters& refused) {
    return refused.first.size() == 1 && !refused.more ? u"Carattere non ammesso:"
                                                      : u"Caratteri non ammessi:";
}

// The separator goes only between entries; an empty list gives an empty string.
std::u16string joined(const std::vector<std::u16string>& entries, std::u16string_view between) {
    std::u16string all;
    for (const std::u16string& entry : entries) {
        if (!all.empty()) {
            all += between;
        }
        all += entry;
    }
    return all;
}

} // namespace

Message empty_text() {
    return {u"E' necessario introdurre dei caratteri prima di effettuare le operazioni di codifica",
            std::nullopt, MessageButtons::Ok, MessageIcon::None};
}

Message encoding_failed() {
    return {u"Codifica del testo non riuscita: controllare che il testo finisca con dei caratteri "
            u"e non con dei 'ritorni a capo'",
            u"ERRORE", MessageButtons::Ok, MessageIcon::Error};
}

Message empty_encoded_text() {
    return {u"E' necessario introdurre dei caratteri prima di effettuare le operazioni di "
            u"decodifica",
            std::nullopt, MessageButtons::Ok, MessageIcon::None};
}

Message decoding_failed() {
    return {u"Impossibile decodificare il testo: controllare che sia stato copiato per intero.",
            u"ERRORE", MessageButtons::Ok, MessageIcon::Exclamation};
}

Message too_many_attempts() {
    return {u"Errore nell'esecuzione del programma: E' possibile che siano stati inseriti nel "
            u"testo caratteri strani non supportati dal programma. Controllare e ritentare nella "
            u"codifica",
            u"Ooooops...", MessageButtons::Ok, MessageIcon::Error};
}

// This takes the text, title and icon of too_many_attempts and adds a detail of the heading and
// one entry per line.
Message refused_characters(const RefusedCharacters& refused) {
    Message message = too_many_attempts();
    message.detail = refusal_heading(refused) + u"\n" + joined(refusal_entries(refused), u"\n");
    return message;
}

// A single-line form of the same content: the text, the heading, the entries separated by
// semicolons, and a closing full stop.
std::u16string refused_characters_line(const RefusedCharacters& refused) {
    return too_many_attempts().text + u". " + refusal_heading(refused) + u" " +
           joined(refusal_entries(refused), u"; ") + u".";
}

Message stand_ins_question(const std::vector<RefusedCharacter>& replaced) {
    Message message{u"I caratteri non ammessi si possono sostituire con caratteri simili, come "
                    u"indicato qui sotto. Sostituirli nel testo e codificarlo?",
                    u"Sostituzione dei caratteri", MessageButtons::YesNo, MessageIcon::None};
    std::vector<std::u16string> entries;
    for (const RefusedCharacter& r : replaced) {
        const std::u16string_view by = stand_in(r.character);
        entries.push_back(named(r.character) + u" \u2192 " +
                          (by == u" " ? std::u16string(u"spazio") : std::u16string(by)));
    }
    message.detail = joined(entries, u"\n");
    return message;
}

Message text_too_long(std::int64_t max_bytes) {
    // The limit is shown in decimal, e.g. 400000 gives "il massimo è di 400000 byte."
    const std::string digits = std::to_string(max_bytes);
    return {u"Il testo è troppo lungo: il massimo è di " +
                std::u16string(digits.begin(), digits.end()) + u" byte.",
            u"ERRORE", MessageButtons::Ok, MessageIcon::Exclamation};
}

} // namespace vq::code_messages
