// SPDX-License-Identifier: MIT
#include "platform/program_starter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vq {

bool QtProgramStarter::start(const QString& program, const QStringList& arguments, WindowStyle) {
    if (program.isEmpty() || !QFileInfo(program).isAbsolute()) {
        return false;
    }
    return QProcess::startDetached(program, arguments);
}

bool QtProgramStarter::open_url(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace vq
