// SPDX-License-Identifier: MIT
#pragma once

class QUrl;

namespace vq {

// Hands a mailto: address to the desktop's mail program, without waiting for the
// program to end. False when the desktop could start no mail program: where the
// desktop's opener says so by its exit code, that counts too, since the opener
// starting is no sign that a mail program did.
bool open_mailto(const QUrl& mailto);

} // namespace vq
