// SPDX-License-Identifier: MIT
#include "platform/program_starter.h"

#include <QFileInfo>
#include <QProcess>

namespace vq {

bool QtProgramStarter::start(const QString& program, const QStringList& arguments,
                             WindowStyle style) {
    // A relative path or a bare name would be looked for in the current folder
    // or along PATH. A zero byte would end the path early, and name another
    // program.
    if (!QFileInfo(program).isAbsolute() || program.contains(QChar(u'\0'))) {
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    set_window_style(process, style);
    return process.startDetached();
}

} // namespace vq
