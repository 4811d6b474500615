// SPDX-License-Identifier: MIT
#include "windows/qt_dialogs.h"

#include "product_info.h"
#include "windows/window_texts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace vq {

namespace {

QString qt(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon qt_icon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// What both file dialogs share: their filters, the program's own files first.
void set_up(QFileDialog& dialog, QFileDialog::AcceptMode mode, QFileDialog::FileMode files) {
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
    dialog.setNameFilters({texts::encoded_files_filter(), texts::all_files_filter()});
}

// The extension that the save dialog adds to a name typed without one while
// `filter` is chosen: the program's under its own filter, so that the file gets
// the type that opens it; none under "Tutti i file", where the user names the
// file as it is to be.
QString added_extension(const QString& filter) {
    return filter == texts::encoded_files_filter() ? QString::fromUtf8(product::kFileExtension)
                                                   : QString();
}

// The file accepted in the dialog, or the empty text when it was cancelled.
QString chosen_file(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

} // namespace

MessageAnswer QtDialogs::show_message(const Message& message) {
    const bool yes_no = message.buttons == MessageButtons::YesNo;
    QMessageBox box(qt_icon(message.icon),
                    message.title ? qt(*message.title) : QString::fromUtf8(product::kTitle),
                    qt(message.text), yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    parent_);
    box.setTextFormat(Qt::PlainText);
    if (!message.detail.empty()) {
        box.setInformativeText(qt(message.detail));
    }
    box.setDefaultButton(yes_no ? QMessageBox::Yes : QMessageBox::Ok);
    if (!yes_no) {
        box.exec();
        return MessageAnswer::Ok;
    }
    // Esc and the close box would press No; a Cancel that is never shown takes
    // them instead, so that closing the question is no answer to it.
    QPushButton* dismiss = box.addButton(QMessageBox::Cancel);
    dismiss->hide();
    box.setEscapeButton(dismiss);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes)) {
        return MessageAnswer::Yes;
    }
    return box.clickedButton() == box.button(QMessageBox::No) ? MessageAnswer::No
                                                              : MessageAnswer::Cancel;
}

int QtDialogs::title_bar_width(const QWidget& window) {
    // The window manager's title font is not known; most themes draw it bold at
    // about the program's size. The icon and the three buttons beside the title
    // take about eight lines' height.
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(window.windowTitle()) + 8 * metrics.height();
}

std::u16string QtDialogs::input_box(std::u16string_view prompt, std::u16string_view title) {
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(qt(title));
    dialog.setLabelText(qt(prompt));
    dialog.setTextValue(QString());
    // Narrower, a window manager cuts the title short ("-->> p...d <<--").
    // The dialog lays itself out around its contents when it is shown, so the
    // entry is widened, less the layout's margins.
    if (auto* entry = dialog.findChild<QLineEdit*>()) {
        const QStyle* style = dialog.style();
        entry->setMinimumWidth(title_bar_width(dialog) -
                               style->pixelMetric(QStyle::PM_LayoutLeftMargin) -
                               style->pixelMetric(QStyle::PM_LayoutRightMargin));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue().toStdU16String();
}

QString QtDialogs::open_file_name() {
    QFileDialog dialog(parent_, QString(), start_folder());
    set_up(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    return chosen_file(dialog);
}

QString QtDialogs::save_file_name() {
    QFileDialog dialog(parent_, QString(), start_folder());
    set_up(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    // Qt adds its default suffix under any filter: it follows the filter chosen.
    dialog.setDefaultSuffix(added_extension(dialog.selectedNameFilter()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(added_extension(filter)); });
    // Overwriting is confirmed, as the dialog does unless told otherwise: Qt's
    // own dialog asks "NOME esiste già. Vuoi sostituirlo?" about the name with
    // its extension added, with No as the default button, and No goes back to
    // the dialog. A platform's own dialog asks in its own words.
    return chosen_file(dialog);
}

QString QtDialogs::start_folder() const {
    return last_folder_ ? last_folder_->folder() : QString();
}

void QtDialogs::file_used(const QString& path) {
    if (last_folder_) {
        last_folder_->remember(path);
    }
}

} // namespace vq
