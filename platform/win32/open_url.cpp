// SPDX-License-Identifier: MIT
#include "platform/program_starter.h"

#include <QDesktopServices>
#include <QUrl>

namespace vq {

// The shell answers at once, and reports a missing handler of the address's
// scheme itself: there is never a later answer, so `failed` is not kept.
bool QtProgramStarter::open_url(const QUrl& address, const QObject& /*context*/,
                                std::function<void()> /*failed*/) {
    return QDesktopServices::openUrl(address);
}

} // namespace vq
