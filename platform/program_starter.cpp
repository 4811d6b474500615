#include "platform/program_starter.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace vq {

bool QtProgramStarter::start(const QString& command_line, WindowStyle) {
    QStringList words = QProcess::splitCommand(command_line);
    if (words.isEmpty()) {
        return false;
    }
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

bool QtProgramStarter::open_url(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace vq
