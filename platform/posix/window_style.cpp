// SPDX-License-Identifier: MIT
#include "platform/window_style.h"

namespace vq {

void set_window_style(QProcess& /*process*/, WindowStyle /*style*/) {}

} // namespace vq
