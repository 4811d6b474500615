// SPDX-License-Identifier: MIT
#include "windows/child_window.h"

#include "windows/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPixmap>

#include <algorithm>

namespace vq {

ChildWindow::ChildWindow(const QString& name, const QString& caption, QSize client_twips)
    : client_(new QWidget) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    // A transparent 16x16 icon fills the title bar's icon place with nothing to see.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
    // The client's size is fixed from twips, and the window's own size is then derived from it.
    client_->setFixedSize(twips_size(client_twips.width(), client_twips.height()));
    setWidget(client_);
    fix_size();
}

void ChildWindow::fix_size() {
    // The limits are lifted first, since a fixed size left by an earlier call would hold
    // adjustSize and sizeHint to the old size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    const QSize hint = sizeHint();
    // Width is the larger of the hint and outer_width_: a hint of 300 with an outer width of 420
    // gives 420. Height always follows the hint.
    setFixedSize(std::max(hint.width(), outer_width_), hint.height());
}

void ChildWindow::set_outer_width(int pixels) {
    outer_width_ = pixels;
    fix_size();
}

void ChildWindow::come_to_front() {
    showNormal();
    if (QMdiArea* area = mdiArea()) {
        area->setActiveSubWindow(this);
    }
    raise();
}

void ChildWindow::draw_pending() {
    // Qt gathers what waits to be drawn under one update request to the
    // top-level window; delivering it now draws exactly that.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    // closed is emitted only when the close went ahead, so an ignored close tells no listener.
    if (event->isAccepted()) {
        emit closed();
    }
}

} // namespace vq
