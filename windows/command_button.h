// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace vq {

// A command button as the program's windows use it: Enter and Return press it
// while it has the focus, as Space does, without making it any window's default
// button; and the focus shows as a dotted frame inside its edge, which stays
// visible on the wide buttons where a style's own hint is barely seen.
class CommandButton final : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

    // Where the dotted frame is drawn: a few pixels inside the edge, or, on a
    // button too low for that, around the caption's line, so that it never runs
    // through the letters.
    QRect focus_frame() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vq
