// SPDX-License-Identifier: MIT
#include "platform/open_url.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vq {

namespace {

// How long the opener is given to say whether it found a program for the
// address. Where the desktop hands the address to a program of its own, the
// opener ends at once; where it runs the program itself, it is still running
// after this wait, and that means the program started.
constexpr int kAnswerWait = 3000; // milliseconds

} // namespace

bool open_url(const QUrl& address) {
    // Qt itself hands an address to xdg-open, and reports only that the opener
    // started; its exit code tells whether a program for the address did.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        return QDesktopServices::openUrl(address);
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(address.toEncoded())});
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
    // The program runs on; the object goes when it ends.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

} // namespace vq
