// SPDX-License-Identifier: MIT
#pragma once

class QUrl;

namespace vq {

// Hands an address (a web page, a mailto: message) to the desktop's program for
// it, without waiting for that program to end. False when the desktop could
// start no such program: where the desktop's opener says so by its exit code,
// that counts too, since the opener starting is no sign that the program did.
bool open_url(const QUrl& address);

} // namespace vq
