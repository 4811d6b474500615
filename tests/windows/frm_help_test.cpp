// SPDX-License-Identifier: MIT
#include "product_info.h"
#include "support/frame_fixture.h"
#include "windows/frm_help.h"
#include "windows/window_texts.h"

#include <QLineEdit>
#include <QListWidget>

namespace vq {
namespace {

using test::FrameFixture;

class FrmHelpTest : public FrameFixture {
protected:
    FrmHelp* open_help() {
        choose("isruz");
        return frame->frm_help();
    }
    void select(FrmHelp* help, int row) { help->lista()->setCurrentRow(row); }
};

TEST_F(FrmHelpTest, ListsTheFiveTopicsAndShowsTheirTexts) {
    FrmHelp* help = open_help();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(),
              "La guida in linea, per eliminare tutti i tuoi dubbi! " + QString(41, '-'));
    const QStringList labels = {"Introduzione", "Come codificare", "Come decodificare",
                                "Come salvare un file", "Aggiornamenti"};
    ASSERT_EQ(help->lista()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(help->lista()->item(i)->text(), labels[i]);
    }
    EXPECT_TRUE(help->lista()->selectedItems().isEmpty());
    EXPECT_TRUE(help->txt_guida()->empty());

    struct Topic {
        int row;
        QString starts, ends;
    } topics[] = {
        {0, "Questo programma è stato sviluppato",
         "il meno una volta che si ha in mente cosa fare!"},
        {1, "Ottenere un testo codificato", "copiarlo in una e-mail oppure salvarlo in un file"},
        {2, "Questa operazione avviene sempre", "per ottenere il testo di partenza"},
        {3, "Una volta che si ha codificato", "proprio come un normalissimo file word"},
        {4, "Dal mio sito (" + QString::fromUtf8(product::kWebPage) + ", dalla finestra",
         "in fondo alla prima pagina del sito!"},
    };
    for (const auto& t : topics) {
        select(help, t.row);
        const QString shown = QString::fromStdU16String(help->txt_guida()->text());
        EXPECT_TRUE(shown.startsWith(t.starts)) << t.row;
        EXPECT_TRUE(shown.endsWith(t.ends)) << t.row;
    }
    select(help, 0);
    EXPECT_TRUE(
        QString::fromStdU16String(help->txt_guida()->text()).contains("il  grosso del problema"));
}

TEST_F(FrmHelpTest, TrovaAnswersTheSameAndEmptiesTheBox) {
    FrmHelp* help = open_help();
    select(help, 2);
    const std::u16string shown = help->txt_guida()->text();
    for (const QString& typed : {QString(), QString("password")}) {
        help->Text2()->setText(typed);
        help->Command1()->click();
        EXPECT_TRUE(help->Text2()->text().isEmpty());
    }
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], texts::help_search());
    EXPECT_EQ(help->lista()->currentRow(), 2);
    EXPECT_EQ(help->txt_guida()->text(), shown);
}

TEST_F(FrmHelpTest, ReopeningStartsAfresh) {
    FrmHelp* help = open_help();
    select(help, 1);
    choose("isruz");
    EXPECT_EQ(help->lista()->count(), 5);
    help->close();
    settle();
    FrmHelp* again = open_help();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->lista()->count(), 5);
    EXPECT_TRUE(again->lista()->selectedItems().isEmpty());
    EXPECT_TRUE(again->txt_guida()->empty());
    EXPECT_TRUE(again->txt_guida()->isReadOnly());
}

} // namespace
} // namespace vq
