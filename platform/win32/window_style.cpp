// SPDX-License-Identifier: MIT
#include "platform/window_style.h"

#include <QProcess>

#include <windows.h>

namespace vq {

void set_window_style(QProcess& process, WindowStyle style) {
    const WORD show = style == WindowStyle::MaximizedFocus ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // Runs when QProcess starts the program; any style but MaximizedFocus shows normally, and the
    // OR keeps startup flags already set.
    process.setCreateProcessArgumentsModifier([show](QProcess::CreateProcessArguments* arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = show;
    });
}

} // namespace vq
