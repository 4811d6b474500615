// SPDX-License-Identifier: MIT
#include "windows/progress_bar.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <climits>

namespace vq {

namespace {

// About the pace of the screen: the bar still moves visibly through a long press.
constexpr qint64 kFrameMilliseconds = 40;

} // namespace

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setObjectName("ProgressBar1");
    setTextVisible(false);
    show_values();
}

void ProgressBar::show_values() {
    // Both halved alike until the maximum fits an int: the proportion stays.
    int shift = 0;
    while ((maximum_ >> shift) > static_cast<std::size_t>(INT_MAX)) {
        ++shift;
    }
    const bool repaint_now =
        !last_repaint_.isValid() || last_repaint_.hasExpired(kFrameMilliseconds);
    if (repaint_now) {
        last_repaint_.start();
    } else {
        setUpdatesEnabled(false); // turned back on, it schedules one paint
    }
    setRange(0, static_cast<int>(maximum_ >> shift));
    setValue(static_cast<int>(std::min(value_, maximum_) >> shift));
    if (!repaint_now) {
        setUpdatesEnabled(true);
    }
}

void ProgressBar::paintEvent(QPaintEvent* event) {
    if (minimum() == maximum()) {
        QProgressBar::paintEvent(event); // a busy bar moves by itself
        return;
    }
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // Values that fill the same pixels draw the same picture.
    const qint64 filled = (qint64{option.progress} - option.minimum) * pixels.width() /
                          (qint64{option.maximum} - option.minimum);
    const QString key = QStringLiteral("vq-bar-%1-%2x%3@%4-%5-%6-%7-%8-%9")
                            .arg(style()->name())
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(ratio)
                            .arg(filled)
                            .arg(static_cast<int>(option.state))
                            .arg(static_cast<int>(option.direction))
                            .arg(option.palette.cacheKey())
                            .arg(option.textVisible ? option.text : QString());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(pixels);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
        painter.end();
        QPixmapCache::insert(key, picture);
    }
    QPainter(this).drawPixmap(0, 0, picture);
}

void ProgressBar::set_maximum(std::size_t maximum) {
    maximum_ = maximum;
    show_values();
}

void ProgressBar::set_value(std::size_t value) {
    if (value > maximum_) {
        throw ProgressRefused();
    }
    value_ = value;
    show_values();
}

} // namespace vq
