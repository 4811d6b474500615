// SPDX-License-Identifier: MIT
#include "windows/frm_help.h"

#include "windows/command_button.h"
#include "windows/dialogs.h"
#include "windows/fonts.h"
#include "windows/help_topics.h"
#include "windows/text_box.h"
#include "windows/twips.h"
#include "windows/window_texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSize>

namespace vq {

namespace {

// The client area, in twips, which keeps this width whatever the desktop's
// window border takes.
constexpr QSize kClientTwips{7245, 3405};
// The window's outer width, in twips, or wider where the desktop's border needs
// more around the client area.
constexpr int kOuterWidthTwips = 7365;

} // namespace

// Each widget is parented to the client area or to one of the two frames, so every twips_rect
// below is measured from that parent's corner: the search frame sits on the left, the description
// frame on the right, both 360 twips below the client's top edge.
FrmHelp::FrmHelp(Dialogs& dialogs)
    : ChildWindow(QStringLiteral("frm_help"), texts::help_caption(), kClientTwips),
      dialogs_(dialogs), frame2_(new QGroupBox(texts::help_search_frame(), client())),
      text2_(new QLineEdit(frame2_)),
      command1_(new CommandButton(texts::help_search_button(), frame2_)),
      label1_(new QLabel(texts::help_results_label(), frame2_)), lista_(new QListWidget(frame2_)),
      frame1_(new QGroupBox(texts::help_description_frame(), client())),
      txt_guida_(new TextBox(QStringLiteral("txt_guida"), frame1_)) {
    // The client's font is inherited by every child widget whose font is not set; only the guide
    // text further down gets its own, larger font.
    client()->setFont(ms_sans_serif(8.25));
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(twips_rect(120, 360, 2175, 2655));
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setGeometry(twips_rect(120, 360, 1935, 285));
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twips_rect(120, 720, 1935, 255));
    // Keeps the search button from acting as an auto-default button that Enter would press.
    command1_->setAutoDefault(false);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(twips_rect(120, 1080, 1935, 255));
    lista_->setObjectName(QStringLiteral("lista"));
    lista_->setGeometry(twips_rect(120, 1440, 1935, 1035));
    // With sorting off, the list keeps the order in which Form_Load adds the topics, which is the
    // order of help_topics().
    lista_->setSortingEnabled(false);

    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(twips_rect(2640, 360, 4455, 2655));
    txt_guida_->setGeometry(twips_rect(120, 240, 4215, 2295));
    txt_guida_->setReadOnly(true);
    // The guide text cannot be edited, but it can still be selected and copied with the mouse or
    // the keyboard.
    txt_guida_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txt_guida_->setFont(ms_sans_serif(9.75));
    txt_guida_->set_colours(QPalette::ToolTipBase, QPalette::ToolTipText);

    set_accessible(text2_, texts::help_search_box());
    set_accessible(lista_, texts::help_topic_list());
    set_accessible(txt_guida_, texts::help_topic_text());

    // Tab moves from the search button to the search box, then the list, then the guide text. This
    // matches showEvent, which puts the focus on the button first.
    setTabOrder(command1_, text2_);
    setTabOrder(text2_, lista_);
    setTabOrder(lista_, txt_guida_);
    connect(command1_, &QPushButton::clicked, this, &FrmHelp::Command1_Click);
    // Selection changes are caught from the mouse and from the arrow keys alike, so moving through
    // the list with the keyboard also shows each topic's text.
    connect(lista_, &QListWidget::itemSelectionChanged, this, &FrmHelp::lista_Click);
    // Runs after the widgets and connections are in place, so the list it fills is the one that is
    // already connected.
    Form_Load();
}

void FrmHelp::Form_Load() {
    for (const HelpTopic& topic : help_topics()) {
        lista_->addItem(topic.label);
    }
    set_outer_width(twips(kOuterWidthTwips));
}

// The selected item's text is the key into help_topics(). An empty selection gives the empty text,
// which matches no label, so the guide box keeps what it showed before.
void FrmHelp::lista_Click() {
    const QList<QListWidgetItem*> selected = lista_->selectedItems();
    const QString text = selected.isEmpty() ? QString() : selected.front()->text();
    for (const HelpTopic& topic : help_topics()) {
        if (topic.label == text) {
            txt_guida_->set_text(topic.text.toStdU16String());
            return;
        }
    }
}

// Only shows the message and empties the search box; no topic is looked up.
void FrmHelp::Command1_Click() {
    dialogs_.show_message(texts::help_search());
    text2_->clear();
}

// The base class runs first, and the focus is set afterwards, once the window is being shown.
void FrmHelp::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    command1_->setFocus();
}

} // namespace vq
