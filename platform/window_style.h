// SPDX-License-Identifier: MIT
#pragma once

class QProcess;

namespace vq {

// How a started program shows its first window.
enum class WindowStyle { NormalFocus, MaximizedFocus };

// Makes the process, once started, show its first window in `style` where the
// system lets the starter choose (on Windows); elsewhere that is the started
// program's own business, and the process is left as it is.
void set_window_style(QProcess& process, WindowStyle style);

} // namespace vq
