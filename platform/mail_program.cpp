// SPDX-License-Identifier: MIT
#include "platform/mail_program.h"

#include <QDesktopServices>
#include <QUrl>

namespace vq {

bool QtMailProgram::open(const QUrl& mailto) {
    return QDesktopServices::openUrl(mailto);
}

} // namespace vq
