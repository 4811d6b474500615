// SPDX-License-Identifier: MIT
#include "windows/background_area.h"

#include "windows/picture_resources.h"

#include <QPaintEvent>
#include <QPainter>

namespace vq {

BackgroundArea::BackgroundArea(QWidget* parent) : QMdiArea(parent) {
    ensure_resources();
    picture_.load(QStringLiteral(":/background.jpg"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void BackgroundArea::paintEvent(QPaintEvent* event) {
    // A QMdiArea draws on its viewport widget, so the painter must target viewport(), not the
    // area.
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().color(QPalette::Light));
    // Only the exposed part of the picture is copied, at the same coordinates; exposed x 500 to
    // 799 over a 640-wide picture copies x 500 to 639.
    const QRect covered = exposed & picture_.rect();
    if (!covered.isEmpty()) {
        painter.drawPixmap(covered.topLeft(), picture_, covered);
    }
}

} // namespace vq
