// SPDX-License-Identifier: MIT
#include "cli/cli_texts.h"

#include "files/file_messages.h"
#include "files/limits.h"
#include "product_info.h"

#include <QFile>
#include <QString>

namespace vq::cli_texts {

namespace {

// Appended to every wrong-command-line message. It begins with a space so that it follows the
// message's own full stop directly, e.g. "Manca il comando." followed by " Usa --help …".
constexpr std::u16string_view kSeeHelp = u" Usa --help per l'elenco dei comandi.";

// Plain decimal digits from QString::number, with no grouping separators, so the three byte limits
// in the help read as exact counts.
std::u16string number(std::int64_t n) {
    return QString::number(n).toStdU16String();
}

} // namespace

// Built on each call because the product title and the three limits are joined in at run time. The
// text already ends with a newline, so main writes it as it is, while the version line gets its
// newline from main.
std::u16string help() {
    return u"Uso: vorka-quillet-cli COMANDO [OPZIONI] [FILE]\n"
           u"\n"
           u"Codifica e decodifica i testi dal terminale come la finestra di " +
           QString::fromUtf8(product::kTitle).toStdU16String() +
           u".\n"
           u"I testi si leggono da FILE, o dallo standard input se FILE manca o è \"-\",\n"
           u"e si scrivono sullo standard output, in UTF-8.\n"
           u"\n"
           u"Comandi:\n"
           u"  encode [--replace] [FILE]\n"
           u"                           codifica il testo e stampa il testo codificato\n"
           u"  decode [FILE]            decodifica un testo codificato e stampa il testo\n"
           u"  save [--password | --password-file PFILE] [--replace] OUT [FILE]\n"
           u"                           codifica il testo e lo salva nel file OUT; con\n"
           u"                           --password chiede due volte sul terminale una\n"
           u"                           password di al massimo 5 caratteri per il file\n"
           u"  open [--decode] [--password-file PFILE] FILE\n"
           u"                           stampa il testo codificato salvato in FILE e chiede\n"
           u"                           sul terminale la password, se il file ne ha una;\n"
           u"                           con --decode stampa il testo decodificato\n"
           u"\n"
           u"Opzioni:\n"
           u"  -h, --help               mostra questo aiuto\n"
           u"  --version                mostra la versione\n"
           u"  --password-file PFILE    con save e open, la password è la prima riga del\n"
           u"                           file PFILE invece che chiesta sul terminale; PFILE\n"
           u"                           non può essere \"-\", deve appartenere all'utente che\n"
           u"                           esegue il comando o a root ed essere accessibile\n"
           u"                           solo al proprietario (chmod 600)\n"
           u"  --replace                con encode e save, sostituisce i caratteri che la\n"
           u"                           codifica non ammette con caratteri simili (’ con ',\n"
           u"                           « e » con \", – con -, … con ..., È con E'), se\n"
           u"                           tutti ne hanno uno; senza l'opzione, o se un\n"
           u"                           carattere non ne ha, il testo è rifiutato e la riga\n"
           u"                           di errore dice quali caratteri e dove sono\n"
           u"\n"
           u"Limiti: al massimo " +
           number(kMaxPlainTextBytes) + u" byte per un testo da codificare, " +
           number(kMaxEncodedTextBytes) + u" byte per\nun testo codificato e " +
           number(kMaxEncodedFileBytes) +
           u" byte per un file: ciò che si codifica si\n"
           u"decodifica, e ciò che si salva si apre.\n"
           u"\n"
           u"La password si scrive sul terminale, senza che compaia, o si legge da un file\n"
           u"con --password-file, mai tra gli argomenti. In caso di errore non si scrive\n"
           u"nulla, né su standard output né nei file, e una riga sullo standard error\n"
           u"dice che cosa non va.\n"
           u"\n"
           u"Codici di uscita:\n"
           u"  0  tutto bene\n"
           u"  1  dati non validi: testo vuoto, non UTF-8 o troppo lungo, testo codificato\n"
           u"     o file danneggiato o troppo grande, password che un file non può tenere\n"
           u"  2  riga di comando sbagliata\n"
           u"  3  password errata\n"
           u"  4  impossibile leggere o scrivere un file, lo standard input o output,\n"
           u"     o il terminale; file della password di un altro utente o accessibile\n"
           u"     ad altri utenti\n"
           u"  5  il testo non può essere codificato o salvato in un file\n"
           u"  6  memoria insufficiente per finire il comando\n";
}

// No trailing newline here; main adds one before writing it.
std::u16string version() {
    return u"vorka-quillet-cli " + QString::fromUtf8(product::kVersion).toStdU16String();
}

// The wrong-command-line messages return owned strings because each is joined with kSeeHelp, and
// two of them also with a name from the command line.
std::u16string missing_command() {
    return u"Manca il comando." + std::u16string(kSeeHelp);
}

// The name goes into the line exactly as given, between the label and the closing full stop, e.g.
// "Comando sconosciuto: foo. Usa --help per l'elenco dei comandi."
std::u16string unknown_command(std::u16string_view name) {
    return u"Comando sconosciuto: " + std::u16string(name) + u"." + std::u16string(kSeeHelp);
}

// The command's name is placed before the full stop and the pointer to --help, in the same shape
// as unknown_command.
std::u16string wrong_arguments(std::u16string_view command) {
    return u"Argomenti sbagliati per il comando " + std::u16string(command) + u"." +
           std::u16string(kSeeHelp);
}

// This and the other view-returning functions refer to string literals, which last for the whole
// program, so the views never dangle, and returning one allocates nothing.
std::u16string_view out_of_memory() {
    return u"Memoria insufficiente: il comando non è stato portato a termine.";
}

std::u16string_view cannot_read_input() {
    return u"Impossibile leggere lo standard input.";
}

std::u16string_view cannot_write_output() {
    return u"Impossibile scrivere sullo standard output.";
}

std::u16string_view no_terminal() {
    return u"Impossibile chiedere la password: nessun terminale disponibile.";
}

// Goes with exit code 4 in the help: a password file readable or writable by others is refused.
std::u16string_view password_file_open_to_others() {
    return u"Il file della password è accessibile ad altri utenti: renderlo accessibile "
           u"solo al proprietario (chmod 600).";
}

// The other half of the password-file check: the owner must be the user running the command, or
// root.
std::u16string_view password_file_owned_by_others() {
    return u"Il file della password appartiene a un altro utente: deve appartenere "
           u"all'utente che esegue il comando o a root.";
}

std::u16string_view not_utf8() {
    return u"Il testo non è in UTF-8.";
}

std::u16string_view replace_hint() {
    return u"Con --replace si sostituiscono con caratteri simili.";
}

std::u16string_view repeat_prompt() {
    return u"Ripeti la password:";
}

std::u16string_view passwords_differ() {
    return u"Le due password non coincidono.";
}

// The result is a single line. It is returned by value, since both the file name and the reason
// are only known at run time.
std::u16string save_failed(const std::filesystem::path& file, WriteFailure why) {
    // The name as the file classes decode it: the system's bytes, UTF-8 or not.
    std::u16string line =
        file_messages::save_failed().text + u" " +
        QFile::decodeName(QByteArray::fromStdString(file.string())).toStdU16String();
    // The reason may be empty when the cause is not known. In that case the line ends with the
    // file name and has no colon, e.g. "<save message> out.txt" instead of "<save message>
    // out.txt: <reason>".
    const std::u16string_view reason = file_messages::save_failure_reason(why);
    if (!reason.empty()) {
        line += u": ";
        line += reason;
    }
    // The caller prints this line to standard error after the program's name, as main's
    // write_error does.
    return line;
}

} // namespace vq::cli_texts
