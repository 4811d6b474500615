// SPDX-License-Identifier: MIT
#include "support/frame_fixture.h"
#include "windows/frm_about.h"
#include "windows/frm_help.h"
#include "windows/progress_bar.h"
#include "windows/window_texts.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace vq {
namespace {

using test::child;
using test::FrameFixture;

// Helpers shared by the tests below: menu items open the child windows, and each control's
// accessibility interface is what a screen reader is told about it.
class AccessibleNamesTest : public FrameFixture {
protected:
    // Opens every child window, as the menus do.
    void open_all() {
        // Each item is chosen through the frame's menus, so the later lookups through frm_code,
        // frm_decode, help_window and about_window find windows that already exist.
        for (const char* item : {"code_text", "decode_text", "isruz", "inf"}) {
            choose(item);
        }
    }
    // A null widget records a failure but still returns null, so the caller's ASSERT_NE stops on a
    // named control instead of passing null to queryAccessibleInterface.
    static QAccessibleInterface* accessible(QWidget* widget) {
        EXPECT_NE(widget, nullptr);
        return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
};

// What a screen reader is told of each control that shows no text of its own.
TEST_F(AccessibleNamesTest, ControlsWithoutTextOfTheirOwnHaveItalianNames) {
    open_all();
    // Each widget is fetched through a function, so the lookup runs inside the loop, against the
    // windows that open_all has just opened.
    struct Control {
        const char* what;
        std::function<QWidget*()> widget;
        QString name;
        QAccessible::Role role;
        QString description;
    } controls[] = {
        {"encode box", [&] { return frame->frm_code()->txt_free(); }, "Testo da codificare",
         QAccessible::EditableText,
         "Il testo in chiaro che il pulsante Code on trasforma in una riga codificata"},
        {"encoded box", [&] { return frame->frm_decode()->txt_code(); }, "Testo codificato",
         QAccessible::EditableText,
         "La riga codificata che il pulsante Decode on riporta in chiaro"},
        {"result box", [&] { return frame->frm_decode()->txt_free(); }, "Risultato",
         QAccessible::EditableText,
         "Il testo in chiaro ricavato dal testo codificato, in sola lettura"},
        {"progress bar", [&] { return frame->findChild<ProgressBar*>(); }, "Avanzamento",
         QAccessible::ProgressBar, "Quanta parte del testo è già stata codificata o decodificata"},
        {"search box", [&] { return child<QLineEdit>(*help_window(), "Text2"); },
         "Testo da cercare", QAccessible::EditableText, "La parola da cercare nella guida"},
        {"help list", [&] { return child<QListWidget>(*help_window(), "lista"); },
         "Argomenti della guida", QAccessible::List,
         "Scegliere un argomento per leggerne la spiegazione a fianco"},
        {"help text", [&] { return child<TextBox>(*help_window(), "txt_guida"); },
         "Spiegazione dell'argomento", QAccessible::EditableText,
         "Il testo dell'argomento scelto nell'elenco, in sola lettura"},
        {"about picture", [&] { return child<QLabel>(*about_window(), "picIcon"); },
         "Icona di Vorka Quillet", QAccessible::Graphic, "Il simbolo del programma"},
    };
    for (const Control& control : controls) {
        // The ASSERT ends the whole test at the first control that has no interface; the three
        // EXPECTs let one control report a wrong name, role and description together.
        QAccessibleInterface* iface = accessible(control.widget());
        ASSERT_NE(iface, nullptr) << control.what;
        EXPECT_EQ(iface->text(QAccessible::Name), control.name) << control.what;
        EXPECT_EQ(iface->role(), control.role) << control.what;
        EXPECT_EQ(iface->text(QAccessible::Description), control.description) << control.what;
    }
}

// Both windows carry the same caption, so only the description tells a screen reader which of the
// two has focus.
TEST_F(AccessibleNamesTest, EncodeAndDecodeWindowsShareTheCaptionButNotTheDescription) {
    open_all();
    QAccessibleInterface* code = accessible(frame->frm_code());
    QAccessibleInterface* decode = accessible(frame->frm_decode());
    ASSERT_NE(code, nullptr);
    ASSERT_NE(decode, nullptr);
    EXPECT_EQ(code->text(QAccessible::Name), decode->text(QAccessible::Name));
    EXPECT_EQ(code->text(QAccessible::Description),
              "Finestra di codifica: qui si scrive il testo in chiaro da codificare");
    EXPECT_EQ(decode->text(QAccessible::Description),
              "Finestra di decodifica: il testo codificato e, sotto, il testo in chiaro che se "
              "ne ricava");
}

// Only the decode window is opened here, which is enough for its label relation.
TEST_F(AccessibleNamesTest, ResultsLabelLabelsTheResultBox) {
    choose("decode_text");
    FrmDecode* decode = frame->frm_decode();
    QAccessibleInterface* result = accessible(decode->txt_free());
    ASSERT_NE(result, nullptr);
    // Exactly one Label relation must point at the result box, and it must be Label1, whose text
    // is the window texts' results label.
    const auto labels = result->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), child<QLabel>(*decode, "Label1"));
    EXPECT_EQ(child<QLabel>(*decode, "Label1")->text(), texts::results_label());
}

} // namespace
} // namespace vq
