// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace vq {

class Dialogs;
class ProgramStarter;

// Puts an encoded text into a new message of the desktop's mail program: in its
// body where the mailto: address stays short enough for every common mail
// handler, through the clipboard otherwise, or when no mail program starts.
// Nothing waits for the desktop's answer: where it reports later that no mail
// program started, the clipboard and the message come then.
class MailHandOver {
public:
    // The longest mailto: address handed over, in characters of its
    // percent-encoded form: under the 2083 that Windows' URL handling and Outlook
    // take, the tightest of the common handlers.
    static constexpr qsizetype kLongestAddress = 2000;

    MailHandOver(Dialogs& dialogs, ProgramStarter& programs);

    // `text` has LF line breaks. When the text does not go into the body, it goes
    // to the clipboard and a message box tells the user to paste it. When no mail
    // program starts, at once or later, the text goes to the clipboard and a
    // message box says so.
    void send(const QString& text);

private:
    // The address of a new message whose body is `text`, every character but
    // the unreserved ones percent-encoded as UTF-8 and line breaks as CR LF.
    static QUrl message_with_body(const QString& text);
    // The address of a new, empty message.
    static QUrl empty_message();

    Dialogs& dialogs_;
    ProgramStarter& programs_;
    // The context of the desktop's later answers: they end with the hand-over.
    QObject answers_;
};

} // namespace vq
