// SPDX-License-Identifier: MIT
#include "platform/mail_program.h"

#include "platform/open_mailto.h"

namespace vq {

bool QtMailProgram::open(const QUrl& mailto) {
    return open_mailto(mailto);
}

} // namespace vq
