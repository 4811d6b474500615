// SPDX-License-Identifier: MIT
#include "windows/qt_dialogs.h"

#include "product_info.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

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

} // namespace

MessageAnswer QtDialogs::show_message(const Message& message) {
    const bool yes_no = message.buttons == MessageButtons::YesNo;
    QMessageBox box(qt_icon(message.icon),
                    message.title ? qt(*message.title) : QString::fromUtf8(product::kTitle),
                    qt(message.text), yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(yes_no ? QMessageBox::Yes : QMessageBox::Ok);
    const int pressed = box.exec();
    if (!yes_no) {
        return MessageAnswer::Ok;
    }
    // Closing the box with Esc or its close button counts as No.
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::u16string QtDialogs::input_box(std::u16string_view prompt, std::u16string_view title) {
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(qt(title));
    dialog.setLabelText(qt(prompt));
    dialog.setTextValue(QString());
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue().toStdU16String();
}

QString QtDialogs::open_file_name() {
    return remember(QFileDialog::getOpenFileName(parent_, QString(), start_folder()));
}

QString QtDialogs::save_file_name() {
    return remember(QFileDialog::getSaveFileName(parent_, QString(), start_folder(), QString(),
                                                 nullptr, QFileDialog::DontConfirmOverwrite));
}

QString QtDialogs::start_folder() const {
    return last_folder_ ? last_folder_->folder() : QString();
}

QString QtDialogs::remember(QString chosen) {
    if (last_folder_) {
        last_folder_->remember(chosen);
    }
    return chosen;
}

} // namespace vq
