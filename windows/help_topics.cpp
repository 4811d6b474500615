// SPDX-License-Identifier: MIT
#include "windows/help_topics.h"

#include "product_info.h"

namespace vq {

// The labels must differ from one another: FrmHelp::lista_Click shows the text of the first topic
// whose label equals the selected item, so a repeated label could never show its own text.
const std::array<HelpTopic, 5>& help_topics() {
    // The function-local static is built on the first call only. The language makes that
    // initialisation run once even if two threads call at the same time. Every later call gets the
    // same array. The last topic's text joins product::kWebPage, read as UTF-8, between two
    // literals, so the page is only known once the array is built.
    static const std::array<HelpTopic, 5> topics = {{
        {QStringLiteral("Introduzione"),
         QStringLiteral(
             "Questo programma è stato sviluppato partendo dall'idea che mi sarebbe piaciuto "
             "ottenere un algoritmo capace di codificare testo sempre diverso, in modo da renderlo "
             "il più 'anomalo' e 'strano' possibile rispetto agli altri programmi che codificano / "
             "criptano testi. Una volta che l'idea mi è piaciuta, il  grosso del problema era "
             "stato risolto: ora sarebbe bastato mettere giù il codice, il meno una volta che si "
             "ha in mente cosa fare!")},
        {QStringLiteral("Come codificare"),
         QStringLiteral(
             "Ottenere un testo codificato con questo programma è una cosa molto semplice, infatti "
             "basta aprire la finestra di codifica, inserire del testo all'interno della text-box "
             "e premere 'CODE' sul tasto per ottenere il corrispondente codificato. A questo punto "
             "si aprirà automaticamente la finestra di decodifica che, sempre in modo automatico "
             "andrà a decodificare il testo appena codificato in modo da controllare eventuali "
             "errori e correggerli. Ora che si ha a disposizione il testo codificato, che è "
             "possibile copiarlo in una e-mail oppure salvarlo in un file")},
        {QStringLiteral("Come decodificare"),
         QStringLiteral(
             "Questa operazione avviene sempre in modo automatico a parte il caso in cui venga "
             "caricato un testo codificato da un file: infatti, quando si è in questa situazione, "
             "basterà premere sul tasto 'DECODE' per ottenere il testo di partenza")},
        {QStringLiteral("Come salvare un file"),
         QStringLiteral(
             "Una volta che si ha codificato un testo, può essere molto utile salvarlo in un file, "
             "in modo da poterlo riutilizzare altre volte, o magari spedirlo in una e-mail. Per "
             "fare ciò è sufficiente andare sul menù 'file' e cliccare su 'salva in un file'; a "
             "questo punto vi verrà chiesto se intendete inserire una password per proteggere il "
             "vostro file (una password per proteggere un testo codificato...però, devo essere "
             "proprio andato fuori di melone) oppure salvarlo senza password; il passo successivo "
             "sarà quello di scegliere nome e destinazione del file, insomma, proprio come un "
             "normalissimo file word")},
        {QStringLiteral("Aggiornamenti"),
         QStringLiteral("Dal mio sito (") + QString::fromUtf8(product::kWebPage) +
             QStringLiteral(
                 ", dalla finestra 'Ma parliamo del programmatore...' trovi il bottone che ti "
                 "porta direttamente alla pagina html) potrai trovare nuove versioni del mio "
                 "programma, che verranno aggiornate ora dopo ora (scherzo...); in ogni modo, se "
                 "vuoi stare al sicuro e avere sempre sul tuo computer l'ultima versione in "
                 "circolazione è sufficiente che ti colleghi e scarichi il programma -->> lo puoi "
                 "trovare nella sezione 'DOWNLOAD' oppure cliccando sul link in fondo alla prima "
                 "pagina del sito!")},
    }};
    // The reference stays valid until the program ends, because it refers to a static object.
    // Callers may keep it, or keep the labels it holds, for as long as they like.
    return topics;
}

} // namespace vq
