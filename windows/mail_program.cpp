// SPDX-License-Identifier: MIT
#include "windows/mail_program.h"

#include <QDesktopServices>
#include <QUrl>

namespace vq {

bool DesktopMailProgram::open(const QUrl& mailto) {
    // True when the desktop's URL handler reports it took the address.
    return QDesktopServices::openUrl(mailto);
}

} // namespace vq
