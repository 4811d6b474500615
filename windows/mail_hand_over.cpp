// SPDX-License-Identifier: MIT
#include "windows/mail_hand_over.h"

#include "platform/program_starter.h"
#include "windows/dialogs.h"
#include "windows/window_texts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vq {

MailHandOver::MailHandOver(Dialogs& dialogs, ProgramStarter& programs)
    : dialogs_(dialogs), programs_(programs) {}

QUrl MailHandOver::message_with_body(const QString& text) {
    QString body = text;
    body.replace(u'\n', QStringLiteral("\r\n"));
    return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(body), QUrl::StrictMode);
}

QUrl MailHandOver::empty_message() {
    return QUrl(QStringLiteral("mailto:"));
}

void MailHandOver::send(const QString& text) {
    const auto not_started = [this, text] {
        QGuiApplication::clipboard()->setText(text);
        dialogs_.show_message(texts::mail_not_started());
    };
    const QUrl message = message_with_body(text);
    if (message.toEncoded().size() <= kLongestAddress) {
        if (!programs_.open_url(message, answers_, not_started)) {
            not_started();
        }
        return;
    }
    // The text is on the clipboard before the mail program can open, and the
    // message to paste it comes at once: a mail program that the opener runs
    // itself gives no answer until it ends.
    QGuiApplication::clipboard()->setText(text);
    if (!programs_.open_url(empty_message(), answers_, not_started)) {
        not_started();
        return;
    }
    dialogs_.show_message(texts::mail_text_copied());
}

} // namespace vq
