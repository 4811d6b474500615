#pragma once

#include <QImage>
#include <QMdiArea>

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
    QImage picture_;
};

} // namespace vq
