// SPDX-License-Identifier: MIT
#include "windows/program_end.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

namespace vq {

void end_at_once() {
    // Hiding is no closing: no close event reaches any window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    QCoreApplication::exit(EXIT_SUCCESS);
}

} // namespace vq
