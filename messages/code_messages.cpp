// SPDX-License-Identifier: MIT
#include "messages/code_messages.h"

#include <string>

namespace vq::code_messages {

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

Message text_too_long(std::int64_t max_bytes) {
    const std::string digits = std::to_string(max_bytes);
    return {u"Il testo è troppo lungo: il massimo è di " +
                std::u16string(digits.begin(), digits.end()) + u" byte.",
            u"ERRORE", MessageButtons::Ok, MessageIcon::Exclamation};
}

} // namespace vq::code_messages
