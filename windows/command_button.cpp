// SPDX-License-Identifier: MIT
#include "windows/command_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace vq {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    // Enter is handled in keyPressEvent, so focus never makes this the window's default button.
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // Keypad Enter carries the keypad flag, which is masked out here; any other modifier goes to
    // the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::paintEvent(QPaintEvent* event) {
    // The dotted frame is drawn over the style's own painting.
    QPushButton::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    QPen pen(palette().color(QPalette::ButtonText));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(focus_frame());
}

QRect CommandButton::focus_frame() const {
    // drawRect() of a rectangle covers one pixel more to the right and below.
    constexpr int kInset = 4;
    const QRect inset = rect().adjusted(kInset, kInset, -kInset - 1, -kInset - 1);
    const QRect caption =
        style()->itemTextRect(fontMetrics(), rect(), Qt::AlignCenter, true, text());
    // The final clip keeps the extra right and bottom pixel inside the edge: on a 100 by 30 button
    // the frame reaches at most pixel 98, 28.
    return inset.united(caption.adjusted(-2, -1, 1, 0)).intersected(rect().adjusted(1, 1, -2, -2));
}

} // namespace vq
