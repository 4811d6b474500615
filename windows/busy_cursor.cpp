// SPDX-License-Identifier: MIT
#include "windows/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vq {

// Shown at once: nothing can wait for "a moment" while the event loop is held,
// and a short press makes the cursor blink no more than a click does.
BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vq
