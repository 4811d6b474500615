// SPDX-License-Identifier: MIT
#pragma once

#include <QMdiArea>
#include <QPixmap>

namespace vq {

// The frame's client area: the background picture at the top left, the system's
// light 3-D colour where the picture does not reach.
class BackgroundArea final : public QMdiArea {
    Q_OBJECT
public:
    explicit BackgroundArea(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Converted once to the screen's format, so painting only copies pixels.
    QPixmap picture_;
};

} // namespace vq
