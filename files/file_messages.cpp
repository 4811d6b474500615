// SPDX-License-Identifier: MIT
#include "files/file_messages.h"

#include "files/limits.h"

#include <string>

namespace vq::file_messages {

// One title for both password prompts, the save's and the open's.
std::u16string_view password_title() {
    return u"-->> password <<--";
}

std::u16string_view save_prompt() {
    return u"Inserisci la password (deve avere un massimo di 5 caratteri";
}

std::u16string_view open_prompt() {
    return u"Inserisci la password:";
}

// Offers Yes and No only; the save still checks for Cancel, the answer it takes for a closed box.
Message save_question() {
    return {u"Vuoi inserire una password che protegga il file con il testo codificato?",
            u"Opzioni di salvataggio", MessageButtons::YesNo, MessageIcon::None};
}

Message password_too_long() {
    return {u"La password ha un numero di caratteri maggiore di 5. Inserire una password con "
            u"minor numero di caratteri!",
            u"ERROR!", MessageButtons::Ok, MessageIcon::Information};
}

Message password_unusable() {
    return {u"La password contiene caratteri che non possono essere usati. Inserire una "
            u"password con caratteri diversi!",
            u"ERROR!", MessageButtons::Ok, MessageIcon::Information};
}

Message cannot_store_text() {
    return {u"Il testo contiene caratteri che non possono essere salvati in un file.", u"ERRORE",
            MessageButtons::Ok, MessageIcon::Error};
}

Message text_too_long_to_save() {
    return {u"Il testo codificato è troppo lungo per essere salvato in un file.", u"ERRORE",
            MessageButtons::Ok, MessageIcon::Error};
}

// Gives each refusal the same message the window shows for that case, so both front ends word it
// alike; NotStorable, and any value the switch does not list, end at cannot_store_text.
Message save_refused(SaveRefusal why) {
    switch (why) {
    case SaveRefusal::TextTooLong:
        return text_too_long_to_save();
    case SaveRefusal::PasswordTooLong:
        return password_too_long();
    case SaveRefusal::PasswordUnusable:
        return password_unusable();
    case SaveRefusal::NotStorable:
        break;
    }
    return cannot_store_text();
}

// Each call builds a fresh Message, so callers may set its detail without touching any other.
Message save_failed() {
    return {u"Impossibile salvare il file: controllare il percorso e i permessi.", u"ERRORE",
            MessageButtons::Ok, MessageIcon::Error};
}

// For WriteFailure::Failed the reason is empty, so the message carries an empty detail rather than
// an invented cause.
Message save_failed_because(WriteFailure why) {
    Message message = save_failed();
    message.detail = save_failure_reason(why);
    return message;
}

// Every listed failure returns its own sentence from inside the switch; only Failed breaks out.
std::u16string_view save_failure_reason(WriteFailure why) {
    switch (why) {
    case WriteFailure::NotARegularFile:
        return u"Il nome non porta a un file normale.";
    case WriteFailure::InUse:
        return u"Il file è in uso da un altro salvataggio.";
    case WriteFailure::Moved:
        return u"Il file è stato spostato o rimosso durante il salvataggio.";
    case WriteFailure::BackupStays:
        return u"Impossibile rimuovere la copia di sicurezza lasciata da un salvataggio "
               u"interrotto.";
    case WriteFailure::Busy:
        return u"Il nome è occupato dal sistema (un punto di montaggio).";
    case WriteFailure::NoSpace:
        return u"Il disco è pieno.";
    case WriteFailure::NoPermission:
        return u"Permesso negato.";
    case WriteFailure::ReadOnly:
        return u"Il file system è di sola lettura.";
    case WriteFailure::NameTooLong:
        return u"Il nome del file è troppo lungo.";
    case WriteFailure::TooLarge:
        return u"Il file supera la dimensione massima concessa dal sistema.";
    case WriteFailure::Failed:
        break;
    }
    // An empty view, the sign that no reason is known.
    return {};
}

Message wrong_password() {
    return {u"Attenzione: password inserita NON VALIDA. riprovare", u"Password Fault",
            MessageButtons::Ok, MessageIcon::Exclamation};
}

Message cannot_read_file() {
    return {u"Impossibile leggere il file: controllare il percorso e i permessi.", u"ERRORE",
            MessageButtons::Ok, MessageIcon::Exclamation};
}

// The limit is turned into ASCII digits and widened one char at a time into UTF-16, which is exact
// for digits: a limit of 2048 would read "2048 byte".
Message file_too_large() {
    const std::string digits = std::to_string(kMaxEncodedFileBytes);
    return {u"Il file è troppo grande: il massimo è di " +
                std::u16string(digits.begin(), digits.end()) + u" byte.",
            u"ERRORE", MessageButtons::Ok, MessageIcon::Exclamation};
}

Message damaged_file() {
    return {u"Il file non contiene un testo codificato valido.", u"ERRORE", MessageButtons::Ok,
            MessageIcon::Exclamation};
}

// TooLarge has its own message; InUse keeps the unreadable message and adds the reason under it;
// Unreadable, and any unlisted value, get the plain one.
Message read_failed(ReadFailure why) {
    switch (why) {
    case ReadFailure::TooLarge:
        return file_too_large();
    case ReadFailure::InUse: {
        Message message = cannot_read_file();
        message.detail = u"Il file è in uso da un salvataggio che non è terminato.";
        return message;
    }
    case ReadFailure::Unreadable:
        break;
    }
    return cannot_read_file();
}

Message open_failed(const OpenFileFailure& why) {
    // Failures of the read come first and go through read_failed, so the command line and the
    // window say the same thing for them.
    if (const auto* unread = std::get_if<ReadFailure>(&why)) {
        return read_failed(*unread);
    }
    // Otherwise the failure is an OpenFailure: Damaged has its own message, and both password
    // cases fall through to the one below.
    switch (std::get<OpenFailure>(why)) {
    case OpenFailure::Damaged:
        return damaged_file();
    case OpenFailure::WrongPassword:
    case OpenFailure::NoPassword:
        break;
    }
    // Where no password could be asked for, none was typed: not the file's.
    return wrong_password();
}

} // namespace vq::file_messages
