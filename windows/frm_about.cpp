// SPDX-License-Identifier: MIT
#include "windows/frm_about.h"

#include "platform/platform_services.h"
#include "product_info.h"
#include "windows/command_button.h"
#include "windows/dialogs.h"
#include "windows/fonts.h"
#include "windows/picture_resources.h"
#include "windows/sys_info.h"
#include "windows/twips.h"
#include "windows/window_texts.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace vq {

const QString FrmAbout::kBrowser = QStringLiteral("C:\\PROGRA~1\\INTERN~1\\iexplore.exe");

FrmAbout::FrmAbout(Dialogs& dialogs, PlatformServices& platform)
    : ChildWindow(QStringLiteral("frmAbout"), QString(), QSize(5655, 4755)), dialogs_(dialogs),
      platform_(platform) {
    ensure_resources();
    client()->setFont(ms_sans_serif(8.25, true));
    const QFont regular = ms_sans_serif(8.25);

    auto* pic_icon = new QLabel(client());
    pic_icon->setObjectName(QStringLiteral("picIcon"));
    pic_icon->setPixmap(QPixmap(QStringLiteral(":/icons/vorka-quillet-32.png")));
    pic_icon->move(twips_point(240, 360));
    pic_icon->adjustSize();
    pic_icon->setFocusPolicy(Qt::TabFocus);
    set_accessible(pic_icon, texts::about_picture());

    add_label("Label1", texts::about_name(), twips_rect(1080, 360, 615, 255));
    QLabel* label2 =
        add_label("Label2", texts::about_name_highlight(), twips_rect(1680, 360, 975, 255));
    QPalette highlight = label2->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    label2->setPalette(highlight);

    lbl_version_ = add_label("lblVersion", QString(), twips_rect(1050, 780, 3885, 225));
    lbl_version_->setFont(regular);

    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    QLabel* description =
        add_label("lblDescription", texts::about_description(), twips_rect(1050, 1125, 3885, 570));
    QLabel* disclaimer =
        add_label("lblDisclaimer", texts::about_disclaimer(), twips_rect(255, 2040, 5190, 825));
    // 3900 twips wide, where 3975 would reach one pixel under "Visita il sito!!". A
    // line too wide for the label wraps at a blank, inside the label.
    QLabel* contacts =
        add_label("Label3", texts::about_contacts(), twips_rect(240, 3000, 3900, 1065));
    for (QLabel* label : {description, disclaimer, contacts}) {
        label->setFont(regular);
        label->setPalette(black);
    }
    // The stand-ins for MS Sans Serif are wider: at their normal width the last
    // contact line would wrap onto a fifth line, across the separator below.
    QFont narrow = regular;
    narrow.setStretch(QFont::SemiCondensed);
    contacts->setFont(narrow);

    // The three separators, in the colour of an active title bar, 5760 twips long,
    // past the client area's right edge at 5655, so they always reach it.
    const int line_tops[] = {1920, 3840, 2880}; // indexes 0, 1 and 2
    for (int index = 0; index < 3; ++index) {
        auto* line = new QFrame(client());
        line->setObjectName(QStringLiteral("Line1"));
        line->setProperty("index", index);
        line->setGeometry(0, twips(line_tops[index]), twips(5760), 2);
        line->setAutoFillBackground(true);
        QPalette bar = line->palette();
        bar.setColor(QPalette::Window, bar.color(QPalette::Active, QPalette::Highlight));
        line->setPalette(bar);
    }

    command1_ = new CommandButton(texts::about_visit_button(), client());
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twips_rect(4200, 3043, 1335, 615));
    // In the bold face the caption fills the button to its edges.
    command1_->setFont(narrow);
    cmd_ok_ = new CommandButton(texts::about_ok_button(), client());
    cmd_ok_->setObjectName(QStringLiteral("cmdOK"));
    cmd_ok_->setGeometry(twips_rect(600, 4200, 1260, 345));
    cmd_ok_->setFont(regular);
    cmd_ok_->setDefault(true);
    cmd_sys_info_ = new CommandButton(texts::about_sys_info_button(), client());
    cmd_sys_info_->setObjectName(QStringLiteral("cmdSysInfo"));
    cmd_sys_info_->setGeometry(twips_rect(3600, 4200, 1245, 345));
    cmd_sys_info_->setFont(regular);

    setTabOrder(cmd_ok_, pic_icon);
    setTabOrder(pic_icon, cmd_sys_info_);
    setTabOrder(cmd_sys_info_, command1_);
    connect(cmd_ok_, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);
    connect(cmd_sys_info_, &QPushButton::clicked, this, &FrmAbout::cmdSysInfo_Click);
    connect(command1_, &QPushButton::clicked, this, &FrmAbout::Command1_Click);
    Form_Load();
}

QLabel* FrmAbout::add_label(const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, client());
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

void FrmAbout::Form_Load() {
    setWindowTitle(texts::about_title());
    lbl_version_->setText(texts::about_version());
}

void FrmAbout::cmdOK_Click() {
    close();
}

void FrmAbout::cmdSysInfo_Click() {
    StartSysInfo(platform_, dialogs_);
}

void FrmAbout::Command1_Click() {
    // Where kBrowser does not exist, the starter refuses its path at once and the
    // desktop's own browser takes over. The desktop may answer later that no
    // browser started: the address is told then, while this window is open.
    const QString page = QString::fromUtf8(product::kWebPage);
    if (platform_.programs.start(kBrowser, {page}, WindowStyle::MaximizedFocus)) {
        return;
    }
    const auto not_started = [this] { dialogs_.show_message(texts::browser_not_started()); };
    if (!platform_.programs.open_url(QUrl(page), *this, not_started)) {
        not_started();
    }
}

void FrmAbout::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        cmd_ok_->click();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused != nullptr ? focused : cmd_ok_)->click();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void FrmAbout::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    cmd_ok_->setFocus();
}

} // namespace vq
