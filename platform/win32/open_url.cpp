// SPDX-License-Identifier: MIT
#include "platform/open_url.h"

#include <QDesktopServices>
#include <QUrl>

namespace vq {

// The shell reports a missing handler of the address's scheme itself.
bool open_url(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

} // namespace vq
