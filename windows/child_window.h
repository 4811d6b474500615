// SPDX-License-Identifier: MIT
#pragma once

#include <QMdiSubWindow>

namespace vq {

// A child window of the frame with a fixed border: no minimise or maximise
// button, no icon, and a client area of a fixed size in twips. It is
// deleted when closed; the program's references to it are QPointers.
class ChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    ChildWindow(const QString& name, const QString& caption, QSize client_twips);

    // The area that holds the controls, each at a fixed place in twips.
    QWidget* client() const { return client_; }
    // Fixes the window's outer size around its client area, at least as wide as
    // an outer width that the window asked for.
    void fix_size();
    void set_outer_width(int pixels);
    // Shows the window at its own size in front of the frame's other windows, as
    // the active one.
    void come_to_front();
    // Draws at once whatever waits to be drawn in the frame, this window's
    // changes included, and returns when it is on the screen, as a press that
    // keeps the event loop waiting needs; what is already on the screen is not
    // drawn again, as QWidget::repaint() would.
    void draw_pending();

signals:
    // The window has been closed and is about to go.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* client_;
    int outer_width_ = 0;
};

} // namespace vq
