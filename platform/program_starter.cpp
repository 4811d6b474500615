// SPDX-License-Identifier: MIT
#include "platform/program_starter.h"

#include "platform/start_program.h"

#include <QDesktopServices>
#include <QUrl>

namespace vq {

bool QtProgramStarter::start(const QString& program, const QStringList& arguments,
                             WindowStyle style) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString& argument : arguments) {
        texts.push_back(argument.toLocal8Bit().toStdString());
    }
    return start_program(program.toLocal8Bit().toStdString(), texts, style);
}

bool QtProgramStarter::open_url(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace vq
