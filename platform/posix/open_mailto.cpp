// SPDX-License-Identifier: MIT
#include "platform/open_mailto.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vq {

namespace {

// How long the opener is given to say whether it found a mail program. Where the
// desktop hands the address to a program of its own, the opener ends at once;
// where it runs the mail program itself, it is still running after this wait,
// and that means the program started.
constexpr int kAnswerWait = 3000; // milliseconds

} // namespace

bool open_mailto(const QUrl& mailto) {
    // Qt itself hands a mailto: address to xdg-open, and reports only that the
    // opener started; its exit code tells whether a mail program did.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        return QDesktopServices::openUrl(mailto);
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(mailto.toEncoded())});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(kAnswerWait)) {
        const bool opened =
            process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // The mail program runs on; the object goes when it ends.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

} // namespace vq
