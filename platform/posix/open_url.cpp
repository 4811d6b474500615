// SPDX-License-Identifier: MIT
#include "platform/program_starter.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vq {

bool QtProgramStarter::open_url(const QUrl& address, const QObject& context,
                                std::function<void()> failed) {
    // Qt itself hands an address to xdg-open, and reports only that the opener
    // started; its exit code tells whether a program for the address did. Where
    // the desktop hands the address to a program of its own, the opener ends at
    // once; where it runs the program itself, it ends with that program, so its
    // answer is awaited from the event loop, never on this thread.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        return QDesktopServices::openUrl(address);
    }
    // Without a parent, so that closing the window that asked leaves the opener,
    // and a program it runs, alone; the object goes when the opener ends.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(address.toEncoded())});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return false;
    }
    // Connected once start() has returned, so that `failed` never runs inside
    // this call.
    QObject::connect(process, &QProcess::finished, &context,
                     [failed](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0) {
                             failed();
                         }
                     });
    QObject::connect(process, &QProcess::errorOccurred, &context,
                     [failed](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             failed();
                         }
                     });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             process->deleteLater();
                         }
                     });
    return true;
}

} // namespace vq
