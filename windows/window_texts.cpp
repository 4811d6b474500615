// SPDX-License-Identifier: MIT
#include "windows/window_texts.h"

#include "product_info.h"

#include <QWidget>

namespace vq::texts {

namespace {

// Builds every fixed Italian text of the window program: frame and menu captions, the encode and
// decode windows, the guide, the about window, the command-line output and what screen readers
// announce. Each function makes a fresh value on every call. Texts that name the product pull its
// title, author, web page, e-mail, version and file extension from product_info, converting those
// UTF-8 constants as they go. Message-box texts come back as Message values, whose text must be a
// std::u16string; u16 does that conversion. set_accessible hands an Accessible pair to a widget.
std::u16string u16(const char* utf8) {
    return QString::fromUtf8(utf8).toStdU16String();
}

} // namespace

QString frame_title() {
    return QStringLiteral("VORKA QUILLET cripta di tutto!! ");
}
QString menu_file() {
    return QStringLiteral("File");
}
QString menu_open() {
    return QStringLiteral("Apri un file");
}
QString menu_save() {
    return QStringLiteral("Salva in un file");
}
QString menu_exit() {
    return QStringLiteral("Esci dal programma");
}
QString menu_options() {
    return QStringLiteral("Opzioni code/decode");
}
QString menu_encode() {
    return QStringLiteral("Codifica un testo");
}
QString menu_decode() {
    return QStringLiteral("Decodifica un testo");
}
QString menu_info() {
    return QStringLiteral("?");
}
QString menu_guide() {
    return QStringLiteral("Istruzioni per l'uso");
}
QString menu_about() {
    return QStringLiteral("Ma parliamo del programmatore...");
}

QString code_decode_caption() {
    // The caption is the fixed words followed by a run of exactly 58 '-' characters, so changing
    // the words does not shorten the run.
    return QStringLiteral("Code - Decode -- vorka quillet ") + QString(58, u'-');
}
QString code_button() {
    return QStringLiteral(">> Code on <<");
}
QString decode_button() {
    return QStringLiteral(">> Decode on <<");
}
QString results_label() {
    // The label starts with 51 blanks, which push "Results :" right as plain text padding rather
    // than through any alignment setting.
    return QString(51, u' ') + QStringLiteral("Results :");
}
QString copy_encoded_entry() {
    return QStringLiteral("Copia il testo codificato");
}
QString send_by_mail_entry() {
    return QStringLiteral("Invia per e-mail...");
}
QString paste_and_decode_entry() {
    return QStringLiteral("Incolla e decodifica");
}
QString copy_decoded_entry() {
    return QStringLiteral("Copia il testo decodificato");
}
QString paste_and_encode_entry() {
    return QStringLiteral("Incolla e codifica");
}
// Message fields follow this order: text, optional caption, buttons, icon. std::nullopt leaves the
// caption unset here and in the other message boxes below, except help_search and
// sys_info_not_available.
Message mail_text_copied() {
    return {u"Il testo codificato è stato copiato negli appunti: incollarlo nel messaggio.",
            std::nullopt, MessageButtons::Ok, MessageIcon::Information};
}
Message mail_not_started() {
    return {u"Impossibile avviare il programma di posta. Il testo codificato è stato copiato "
            u"negli appunti.",
            std::nullopt, MessageButtons::Ok, MessageIcon::Information};
}
QString encoded_files_filter() {
    // QString::arg fills %1 with the extension. With an extension abc, this gives "Testi
    // codificati (*.abc)". The file dialog reads the pattern inside the parentheses.
    return QStringLiteral("Testi codificati (*.%1)")
        .arg(QString::fromUtf8(product::kFileExtension));
}
QString all_files_filter() {
    return QStringLiteral("Tutti i file (*)");
}

QString help_caption() {
    // As in code_decode_caption, a fixed run of dashes follows the words, here 41 of them.
    return QStringLiteral("La guida in linea, per eliminare tutti i tuoi dubbi! ") +
           QString(41, u'-');
}
QString help_search_frame() {
    return QStringLiteral("Trova:");
}
QString help_search_button() {
    return QStringLiteral("TROVA");
}
QString help_results_label() {
    return QStringLiteral("Risultati ricerca:");
}
QString help_description_frame() {
    return QStringLiteral("Descrizione:");
}
Message help_search() {
    return {u"Ci sono ben 5 voci nella guida; avrebbe senso abilitare un tasto per la ricerca "
            u"automatica?? mica l'ha fatto zio Fumagro questo programma!",
            u"niente da fare", MessageButtons::Ok, MessageIcon::Information};
}

QString about_title() {
    return QStringLiteral("Informazioni su ") + QString::fromUtf8(product::kTitle);
}
QString about_name() {
    return QStringLiteral("Vorka");
}
QString about_name_highlight() {
    return QStringLiteral("QUILLET");
}
QString about_version() {
    // Each arg call fills the lowest-numbered placeholder still left. With numbers 1, 2 and 3, the
    // text becomes "Versione 1.2.3".
    return QStringLiteral("Versione %1.%2.%3")
        .arg(product::kMajor)
        .arg(product::kMinor)
        .arg(product::kRevision);
}
// Two lines of the label at the stand-in fonts, which are wider than MS Sans Serif.
QString about_description() {
    return QStringLiteral(
        "Licenza MIT: puoi usarlo, copiarlo, modificarlo e distribuirlo, senza alcuna garanzia.");
}
QString about_disclaimer() {
    // The 117 blanks between the notice and the "ps" sentence are padding, the same kind that
    // about_contacts avoids. Where "ps" falls on the label depends on the label's width and font.
    return QStringLiteral("Avviso: quello che stai usando è un programma free, quando mi accorgerò "
                          "che comincerà ad avere successo diventerà a pagamento!") +
           QString(117, u' ') + QStringLiteral("ps: scherzo ovviamente! (o no?)");
}
// The four contact lines are separated by line breaks rather than padded with
// blanks to wrap: with the wider letters of a font that stands in for MS Sans
// Serif, padded lines would wrap twice and run into the separator below.
QString about_contacts() {
    return QStringLiteral("programmatore: ") + QString::fromUtf8(product::kAuthor) + u'\n' +
           QStringLiteral("pagina web: ") + QString::fromUtf8(product::kWebPage) + u'\n' +
           QStringLiteral("posta elettronica: ") + QString::fromUtf8(product::kEmail) + u'\n' +
           QStringLiteral("DAL SITO PUOI SCARICARTI L'AGGIORNAMENTO!");
}
QString about_visit_button() {
    return QStringLiteral("Visita il sito!!");
}
QString about_ok_button() {
    return QStringLiteral("OK");
}
QString about_sys_info_button() {
    return QStringLiteral("&System Info...");
}
Message browser_not_started() {
    // The address on a line of its own: a message box breaks a long line after
    // "https://".
    return {u"Impossibile avviare il browser. L'indirizzo del sito è:\n" + u16(product::kWebPage),
            std::nullopt, MessageButtons::Ok, MessageIcon::Information};
}
Message sys_info_not_available() {
    // Unlike the other message boxes, this one sets a caption, the product title, and shows no
    // icon.
    return {u"Le informazioni sul sistema non sono attualmente disponibili.", u16(product::kTitle),
            MessageButtons::Ok, MessageIcon::None};
}

QString start_help() {
    // The product title is spliced between two literals. Each literal is made of adjacent string
    // pieces that the compiler joins, so the line breaks and option columns are fixed text.
    return QStringLiteral("Uso: vorka-quillet [FILE]\n"
                          "\n"
                          "Apre la finestra di ") +
           QString::fromUtf8(product::kTitle) +
           QStringLiteral(
               ", che codifica un testo in una riga da\n"
               "incollare in una e-mail e lo riporta in chiaro. Con FILE apre il file\n"
               "salvato come fa \"Apri un file\", e chiede la password se il file ne "
               "ha una.\n"
               "\n"
               "Opzioni:\n"
               "  -h, --help               mostra questo aiuto\n"
               "  --version                mostra la versione\n"
               "\n"
               "Accetta anche le opzioni di ogni programma Qt, come -platform e -style.\n"
               "Per codificare e decodificare dal terminale: vorka-quillet-cli --help.\n");
}
QString start_version() {
    // Takes the version from the single kVersion string, while about_version builds it from the
    // three separate numbers.
    return QStringLiteral("vorka-quillet ") + QString::fromUtf8(product::kVersion);
}
QString start_wrong_arguments() {
    return QStringLiteral("Argomenti sbagliati. Usa --help per l'elenco delle opzioni.");
}

QString code_window_description() {
    return QStringLiteral("Finestra di codifica: qui si scrive il testo in chiaro da codificare");
}
QString decode_window_description() {
    return QStringLiteral("Finestra di decodifica: il testo codificato e, sotto, il testo in "
                          "chiaro che se ne ricava");
}
Accessible code_text_box() {
    // Accessible is filled as name, then description. The name is the short label a screen reader
    // speaks; the description is the longer explanation.
    return {QStringLiteral("Testo da codificare"),
            QStringLiteral("Il testo in chiaro che il pulsante Code on trasforma in una riga "
                           "codificata")};
}
Accessible encoded_text_box() {
    return {QStringLiteral("Testo codificato"),
            QStringLiteral("La riga codificata che il pulsante Decode on riporta in chiaro")};
}
Accessible result_box() {
    return {QStringLiteral("Risultato"),
            QStringLiteral("Il testo in chiaro ricavato dal testo codificato, in sola lettura")};
}
Accessible progress_bar() {
    return {QStringLiteral("Avanzamento"),
            QStringLiteral("Quanta parte del testo è già stata codificata o decodificata")};
}
Accessible help_search_box() {
    return {QStringLiteral("Testo da cercare"), QStringLiteral("La parola da cercare nella guida")};
}
Accessible help_topic_list() {
    return {QStringLiteral("Argomenti della guida"),
            QStringLiteral("Scegliere un argomento per leggerne la spiegazione a fianco")};
}
Accessible help_topic_text() {
    return {QStringLiteral("Spiegazione dell'argomento"),
            QStringLiteral("Il testo dell'argomento scelto nell'elenco, in sola lettura")};
}
Accessible about_picture() {
    return {QStringLiteral("Icona di ") + QString::fromUtf8(product::kTitle),
            QStringLiteral("Il simbolo del programma")};
}

} // namespace vq::texts

namespace vq {

// The widget pointer is used without a null check, so callers must pass a live widget.
void set_accessible(QWidget* widget, const texts::Accessible& text) {
    widget->setAccessibleName(text.name);
    widget->setAccessibleDescription(text.description);
}

} // namespace vq
