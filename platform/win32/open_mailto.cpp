// SPDX-License-Identifier: MIT
#include "platform/open_mailto.h"

#include <QDesktopServices>
#include <QUrl>

namespace vq {

// The shell reports a missing handler of mailto: addresses itself.
bool open_mailto(const QUrl& mailto) {
    return QDesktopServices::openUrl(mailto);
}

} // namespace vq
