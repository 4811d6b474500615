#include "windows/background_area.h"

#include "windows/resources.h"

#include <QPaintEvent>
#include <QPainter>

namespace vq {

BackgroundArea::BackgroundArea(QWidget* parent)
    : QMdiArea(parent) {
    ensure_resources();
    picture_.load(QStringLiteral(":/background.jpg"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void BackgroundArea::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Light));
    painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace vq
