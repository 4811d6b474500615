// SPDX-License-Identifier: MIT
#include "product_info.h"
#include "support/frame_fixture.h"
#include "windows/frm_help.h"
#include "windows/window_texts.h"

#include <QLineEdit>
#include <QListWidget>

namespace vq {
namespace {

using test::child;
using test::FrameFixture;

// Opens the guide through the "isruz" menu action, as the user does, and returns the window the
// fixture then reports.
class FrmHelpTest : public FrameFixture {
protected:
    FrmHelp* open_help() {
        choose("isruz");
        return help_window();
    }
    // Sets the list's current row, which is what the guide reacts to when showing a topic's text.
    void select(FrmHelp* help, int row) { child<QListWidget>(*help, "lista")->setCurrentRow(row); }
};

TEST_F(FrmHelpTest, ListsTheFiveTopicsAndShowsTheirTexts) {
    FrmHelp* help = open_help();
    ASSERT_NE(help, nullptr);
    auto* lista = help->findChild<QListWidget*>("lista");
    auto* txt_guida = help->findChild<TextBox*>("txt_guida");
    ASSERT_TRUE(lista && txt_guida);
    EXPECT_EQ(help->windowTitle(), texts::help_caption());
    // Every topic whole, as the guide shows it: the double blank of "il  grosso"
    // and the missing full stops included.
    const QString kWebPage = QString::fromUtf8(product::kWebPage);
    // Expected labels and texts, indexed by list row, so row n of the list must match topics[n].
    const struct Topic {
        QString label, text;
    } topics[] = {
        {"Introduzione",
         "Questo programma è stato sviluppato partendo dall'idea che mi sarebbe piaciuto "
         "ottenere un algoritmo capace di codificare testo sempre diverso, in modo da "
         "renderlo il più 'anomalo' e 'strano' possibile rispetto agli altri programmi che "
         "codificano / criptano testi. Una volta che l'idea mi è piaciuta, il  grosso del "
         "problema era stato risolto: ora sarebbe bastato mettere giù il codice, il meno una "
         "volta che si ha in mente cosa fare!"},
        {"Come codificare",
         "Ottenere un testo codificato con questo programma è una cosa molto semplice, "
         "infatti basta aprire la finestra di codifica, inserire del testo all'interno della "
         "text-box e premere 'CODE' sul tasto per ottenere il corrispondente codificato. A "
         "questo punto si aprirà automaticamente la finestra di decodifica che, sempre in "
         "modo automatico andrà a decodificare il testo appena codificato in modo da "
         "controllare eventuali errori e correggerli. Ora che si ha a disposizione il testo "
         "codificato, che è possibile copiarlo in una e-mail oppure salvarlo in un file"},
        {"Come decodificare",
         "Questa operazione avviene sempre in modo automatico a parte il caso in cui venga "
         "caricato un testo codificato da un file: infatti, quando si è in questa situazione, "
         "basterà premere sul tasto 'DECODE' per ottenere il testo di partenza"},
        {"Come salvare un file",
         "Una volta che si ha codificato un testo, può essere molto utile salvarlo in un "
         "file, in modo da poterlo riutilizzare altre volte, o magari spedirlo in una e-mail. "
         "Per fare ciò è sufficiente andare sul menù 'file' e cliccare su 'salva in un file'; "
         "a questo punto vi verrà chiesto se intendete inserire una password per proteggere "
         "il vostro file (una password per proteggere un testo codificato...però, devo essere "
         "proprio andato fuori di melone) oppure salvarlo senza password; il passo successivo "
         "sarà quello di scegliere nome e destinazione del file, insomma, proprio come un "
         "normalissimo file word"},
        {"Aggiornamenti",
         "Dal mio sito (" + kWebPage +
             ", dalla finestra 'Ma parliamo del programmatore...' trovi il bottone che ti porta "
             "direttamente alla pagina html) potrai trovare nuove versioni del mio programma, che "
             "verranno aggiornate ora dopo ora (scherzo...); in ogni modo, se vuoi stare al "
             "sicuro e avere sempre sul tuo computer l'ultima versione in circolazione è "
             "sufficiente che ti colleghi e scarichi il programma -->> lo puoi trovare nella "
             "sezione 'DOWNLOAD' oppure cliccando sul link in fondo alla prima pagina del sito!"},
    };
    ASSERT_EQ(lista->count(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(lista->item(row)->text(), topics[row].label);
    }
    // On opening, no topic is selected and the guide box stays empty until a row is chosen.
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    EXPECT_TRUE(txt_guida->empty());
    // Row 2 is visited a second time after the others, so a topic's text must come back on
    // reselection, not only on its first showing.
    for (int row : {0, 1, 2, 3, 4, 2}) {
        lista->setCurrentRow(row);
        // The box holds UTF-16 text; converting it to QString lets it be compared with the table,
        // with the row printed on failure.
        EXPECT_EQ(QString::fromStdU16String(txt_guida->text()), topics[row].text) << row;
    }
}

// The search button is clicked once with an empty field and once with a word. Each click must
// clear the field and add one message, leaving the selection and the shown text unchanged. Only
// the first message is compared with the search text.
TEST_F(FrmHelpTest, TrovaAnswersTheSameAndEmptiesTheBox) {
    FrmHelp* help = open_help();
    select(help, 2);
    const std::u16string shown = child<TextBox>(*help, "txt_guida")->text();
    for (const QString& typed : {QString(), QString("password")}) {
        child<QLineEdit>(*help, "Text2")->setText(typed);
        child<QPushButton>(*help, "Command1")->click();
        EXPECT_TRUE(child<QLineEdit>(*help, "Text2")->text().isEmpty());
    }
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], texts::help_search());
    EXPECT_EQ(child<QListWidget>(*help, "lista")->currentRow(), 2);
    EXPECT_EQ(child<TextBox>(*help, "txt_guida")->text(), shown);
}

// Choosing "isruz" while the guide is open must not fill the list again, which would give ten
// rows. After closing and settling, a new window starts with no selection and an empty, read-only
// box.
TEST_F(FrmHelpTest, ReopeningStartsAfresh) {
    FrmHelp* help = open_help();
    select(help, 1);
    choose("isruz");
    EXPECT_EQ(child<QListWidget>(*help, "lista")->count(), 5);
    help->close();
    settle();
    FrmHelp* again = open_help();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QListWidget>(*again, "lista")->count(), 5);
    EXPECT_TRUE(child<QListWidget>(*again, "lista")->selectedItems().isEmpty());
    EXPECT_TRUE(child<TextBox>(*again, "txt_guida")->empty());
    EXPECT_TRUE(child<TextBox>(*again, "txt_guida")->isReadOnly());
}

} // namespace
} // namespace vq
