// SPDX-License-Identifier: MIT
// Every fixed text of the program, pinned once. Behaviour tests name the text
// they expect instead of restating it.
#include "files/file_messages.h"
#include "messages/code_messages.h"
#include "windows/window_texts.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>

namespace vq {
namespace {

using B = MessageButtons;
using I = MessageIcon;

// One table row: a name to tag a failure with, a factory that builds the message, and the Message
// it must compare equal to.
struct MessageCase {
    const char* name;
    // std::function lets plain factories such as code_messages::empty_text sit in the same table
    // as a lambda that fixes an argument, like the text_too_long_plain row.
    std::function<Message()> make;
    Message expected;
};

// Pins every message box's text, optional second text, buttons and icon, so a changed word fails
// here and not in some behaviour test that merely names the message.
TEST(Texts, EveryMessageBox) {
    // Rows with std::nullopt as the second member check that those boxes carry no second text at
    // all, which is not the same as an empty one.
    const MessageCase cases[] = {
        {"empty_text",
         code_messages::empty_text,
         {u"E' necessario introdurre dei caratteri prima di effettuare le operazioni di codifica",
          std::nullopt, B::Ok, I::None}},
        {"encoding_failed",
         code_messages::encoding_failed,
         {u"Codifica del testo non riuscita: controllare che il testo finisca con dei caratteri e "
          u"non con dei 'ritorni a capo'",
          u"ERRORE", B::Ok, I::Error}},
        {"empty_encoded_text",
         code_messages::empty_encoded_text,
         {u"E' necessario introdurre dei caratteri prima di effettuare le operazioni di "
          u"decodifica",
          std::nullopt, B::Ok, I::None}},
        {"too_many_attempts",
         code_messages::too_many_attempts,
         {u"Errore nell'esecuzione del programma: E' possibile che siano stati inseriti nel testo "
          u"caratteri strani non supportati dal programma. Controllare e ritentare nella codifica",
          u"Ooooops...", B::Ok, I::Error}},
        {"help_search",
         texts::help_search,
         {u"Ci sono ben 5 voci nella guida; avrebbe senso abilitare un tasto per la ricerca "
          u"automatica?? mica l'ha fatto zio Fumagro questo programma!",
          u"niente da fare", B::Ok, I::Information}},
        {"browser_not_started",
         texts::browser_not_started,
         {u"Impossibile avviare il browser. L'indirizzo del sito è:\nhttps://quillet.example.org",
          std::nullopt, B::Ok, I::Information}},
        {"sys_info_not_available",
         texts::sys_info_not_available,
         {u"Le informazioni sul sistema non sono attualmente disponibili.", u"Vorka Quillet", B::Ok,
          I::None}},
        {"mail_text_copied",
         texts::mail_text_copied,
         {u"Il testo codificato è stato copiato negli appunti: incollarlo nel messaggio.",
          std::nullopt, B::Ok, I::Information}},
        {"mail_not_started",
         texts::mail_not_started,
         {u"Impossibile avviare il programma di posta. Il testo codificato è stato copiato negli "
          u"appunti.",
          std::nullopt, B::Ok, I::Information}},
        {"save_question",
         file_messages::save_question,
         {u"Vuoi inserire una password che protegga il file con il testo codificato?",
          u"Opzioni di salvataggio", B::YesNo, I::None}},
        {"password_too_long",
         file_messages::password_too_long,
         {u"La password ha un numero di caratteri maggiore di 5. Inserire una password con minor "
          u"numero di caratteri!",
          u"ERROR!", B::Ok, I::Information}},
        {"password_unusable",
         file_messages::password_unusable,
         {u"La password contiene caratteri che non possono essere usati. Inserire una password "
          u"con caratteri diversi!",
          u"ERROR!", B::Ok, I::Information}},
        {"cannot_store_text",
         file_messages::cannot_store_text,
         {u"Il testo contiene caratteri che non possono essere salvati in un file.", u"ERRORE",
          B::Ok, I::Error}},
        {"text_too_long_to_save",
         file_messages::text_too_long_to_save,
         {u"Il testo codificato è troppo lungo per essere salvato in un file.", u"ERRORE", B::Ok,
          I::Error}},
        {"save_failed",
         file_messages::save_failed,
         {u"Impossibile salvare il file: controllare il percorso e i permessi.", u"ERRORE", B::Ok,
          I::Error}},
        {"text_too_long_plain",
         [] { return code_messages::text_too_long(419429); },
         {u"Il testo è troppo lungo: il massimo è di 419429 byte.", u"ERRORE", B::Ok,
          I::Exclamation}},
        {"cannot_read_file",
         file_messages::cannot_read_file,
         {u"Impossibile leggere il file: controllare il percorso e i permessi.", u"ERRORE", B::Ok,
          I::Exclamation}},
        {"file_too_large",
         file_messages::file_too_large,
         {u"Il file è troppo grande: il massimo è di 4194304 byte.", u"ERRORE", B::Ok,
          I::Exclamation}},
        {"damaged_file",
         file_messages::damaged_file,
         {u"Il file non contiene un testo codificato valido.", u"ERRORE", B::Ok, I::Exclamation}},
        {"wrong_password",
         file_messages::wrong_password,
         {u"Attenzione: password inserita NON VALIDA. riprovare", u"Password Fault", B::Ok,
          I::Exclamation}},
    };
    // Every row is checked even after one fails, since EXPECT_EQ records the failure and goes on.
    for (const MessageCase& c : cases) {
        // Streaming the name tags the failure with its row, because the messages are long and look
        // much alike.
        EXPECT_EQ(c.make(), c.expected) << c.name;
    }
}

// The refusal names each character as itself, or in words where it does not
// show, with its code point and where it first stands; the command line says
// the same on one line.
TEST(Texts, TheRefusalOfCharactersAndTheOfferOfStandIns) {
    // The refusal builds on the too_many_attempts box and adds only a detail, so expected starts
    // as a copy of it and may differ in the detail alone.
    const Message oops = code_messages::too_many_attempts();
    // Each entry of first holds a character and three numbers; only the last two show, as line and
    // column, so {14, 2, 3} for the tab becomes riga 2, colonna 3.
    RefusedCharacters refused;
    // Chosen to cover both ways of naming: È and the emoji show as themselves, while the tab, the
    // no-break space and the lone combining accent are named in words. The emoji lies outside the
    // basic plane, so its code point prints as U+1F600 with five hex digits, not as two UTF-16
    // units.
    refused.first = {{U'È', {0, 1, 1}},
                     {U'\t', {14, 2, 3}},
                     {U'\u00A0', {20, 2, 9}},
                     {U'\U0001F600', {30, 12, 10}},
                     {U'\u0301', {40, 13, 1}}};
    Message expected = oops;
    // Several entries take the plural heading; they follow in the order of first, one per line,
    // each as name, code point, line and column.
    expected.detail = u"Caratteri non ammessi:\n"
                      u"È (U+00C8) alla riga 1, colonna 1\n"
                      u"tabulazione (U+0009) alla riga 2, colonna 3\n"
                      u"spazio indivisibile (U+00A0) alla riga 2, colonna 9\n"
                      u"\U0001F600 (U+1F600) alla riga 12, colonna 10\n"
                      u"accento separato dalla lettera (U+0301) alla riga 13, colonna 1";
    // Without more the detail ends right after the last entry, with no closing line.
    EXPECT_EQ(code_messages::refused_characters(refused), expected);
    // more says that refused characters exist beyond those listed; it adds one closing line to the
    // detail and changes nothing else.
    refused.more = true;
    expected.detail += u"\ne altri più avanti nel testo";
    EXPECT_EQ(code_messages::refused_characters(refused), expected);
    // The one-line form joins the box's text, a full stop, the same heading and the entries
    // separated by semicolons, with the more note as a last entry and a closing full stop.
    EXPECT_EQ(code_messages::refused_characters_line(refused),
              oops.text +
                  u". Caratteri non ammessi: È (U+00C8) alla riga 1, colonna 1; tabulazione "
                  u"(U+0009) alla riga 2, colonna 3; spazio indivisibile (U+00A0) alla riga 2, "
                  u"colonna 9; \U0001F600 (U+1F600) alla riga 12, colonna 10; accento separato "
                  u"dalla lettera (U+0301) alla riga 13, colonna 1; e altri più avanti nel testo.");

    // A single refused character turns the heading singular: Carattere non ammesso.
    RefusedCharacters one;
    one.first = {{U'’', {7, 3, 2}}};
    // expected still carries everything else from oops; only the detail is replaced.
    expected.detail = u"Carattere non ammesso:\n’ (U+2019) alla riga 3, colonna 2";
    EXPECT_EQ(code_messages::refused_characters(one), expected);
    // With no more note, the line ends with a full stop right after the only entry's column.
    EXPECT_EQ(code_messages::refused_characters_line(one),
              oops.text + u". Carattere non ammesso: ’ (U+2019) alla riga 3, colonna 2.");

    Message question{u"I caratteri non ammessi si possono sostituire con caratteri simili, come "
                     u"indicato qui sotto. Sostituirli nel testo e codificarlo?",
                     u"Sostituzione dei caratteri", B::YesNo, I::None};
    question.detail = u"È (U+00C8) \u2192 E'\n"
                      u"’ (U+2019) \u2192 '\n"
                      u"« (U+00AB) \u2192 \"\n"
                      u"… (U+2026) \u2192 ...\n"
                      u"spazio indivisibile stretto (U+202F) \u2192 spazio";
    // Only the characters matter here: their second members are left empty, and the lines follow
    // the order in which the characters are passed.
    EXPECT_EQ(code_messages::stand_ins_question(
                  {{U'È', {}}, {U'’', {}}, {U'«', {}}, {U'…', {}}, {U'\u202F', {}}}),
              question);
}

// The password dialog's title and its two prompts, one for saving and one for opening, pinned as
// exact strings.
TEST(Texts, EveryPrompt) {
    EXPECT_EQ(file_messages::password_title(), u"-->> password <<--");
    EXPECT_EQ(file_messages::save_prompt(),
              u"Inserisci la password (deve avere un massimo di 5 caratteri");
    EXPECT_EQ(file_messages::open_prompt(), u"Inserisci la password:");
}

// Each row pairs what a texts function returns with the exact string, padding counted with
// QString(count, char): results_label, for example, is 51 blanks then Results :, 60 characters in
// all.
TEST(Texts, EveryCaptionAndLabel) {
    // The trailing blank of frame_title and the & that marks the keyboard mnemonic in
    // about_sys_info_button are part of the texts and are pinned too.
    const std::pair<QString, QString> cases[] = {
        {texts::frame_title(), "VORKA QUILLET cripta di tutto!! "},
        {texts::menu_file(), "File"},
        {texts::menu_open(), "Apri un file"},
        {texts::menu_save(), "Salva in un file"},
        {texts::menu_exit(), "Esci dal programma"},
        {texts::menu_options(), "Opzioni code/decode"},
        {texts::menu_encode(), "Codifica un testo"},
        {texts::menu_decode(), "Decodifica un testo"},
        {texts::menu_info(), "?"},
        {texts::menu_guide(), "Istruzioni per l'uso"},
        {texts::menu_about(), "Ma parliamo del programmatore..."},
        {texts::code_decode_caption(), "Code - Decode -- vorka quillet " + QString(58, '-')},
        {texts::code_button(), ">> Code on <<"},
        {texts::decode_button(), ">> Decode on <<"},
        {texts::results_label(), QString(51, ' ') + "Results :"},
        {texts::copy_encoded_entry(), "Copia il testo codificato"},
        {texts::send_by_mail_entry(), "Invia per e-mail..."},
        {texts::paste_and_decode_entry(), "Incolla e decodifica"},
        {texts::copy_decoded_entry(), "Copia il testo decodificato"},
        {texts::paste_and_encode_entry(), "Incolla e codifica"},
        {texts::encoded_files_filter(), "Testi codificati (*.vq)"},
        {texts::all_files_filter(), "Tutti i file (*)"},
        {texts::help_caption(),
         "La guida in linea, per eliminare tutti i tuoi dubbi! " + QString(41, '-')},
        {texts::help_search_frame(), "Trova:"},
        {texts::help_search_button(), "TROVA"},
        {texts::help_results_label(), "Risultati ricerca:"},
        {texts::help_description_frame(), "Descrizione:"},
        {texts::about_title(), "Informazioni su Vorka Quillet"},
        {texts::about_name(), "Vorka"},
        {texts::about_name_highlight(), "QUILLET"},
        {texts::about_version(), "Versione 1.4.1"},
        {texts::about_description(),
         "Licenza MIT: puoi usarlo, copiarlo, modificarlo e distribuirlo, senza alcuna garanzia."},
        {texts::about_disclaimer(),
         "Avviso: quello che stai usando è un programma free, quando mi accorgerò che comincerà "
         "ad avere successo diventerà a pagamento!" +
             QString(117, ' ') + "ps: scherzo ovviamente! (o no?)"},
        {texts::about_contacts(), "programmatore: Vorka Quillet\n"
                                  "pagina web: https://quillet.example.org\n"
                                  "posta elettronica: vq@quillet.example.org\n"
                                  "DAL SITO PUOI SCARICARTI L'AGGIORNAMENTO!"},
        {texts::about_visit_button(), "Visita il sito!!"},
        {texts::about_ok_button(), "OK"},
        {texts::about_sys_info_button(), "&System Info..."},
    };
    // The structured binding takes each pair apart; on a mismatch EXPECT_EQ prints both strings,
    // which names the row well enough.
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

} // namespace
} // namespace vq
