// SPDX-License-Identifier: MIT
#include "support/frame_fixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>

namespace vq {
namespace {

using test::FrameFixture;

class LabelBoundsTest : public FrameFixture {};

// Where a label draws its text, in its parent's coordinates: the lines its font
// lays out inside it, wrapped at its width where it wraps.
QRect text_bounds(const QLabel* label) {
    const QRect inside = label->contentsRect();
    int flags = static_cast<int>(label->alignment());
    if (label->wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    const QRect bounds = QFontMetrics(label->font()).boundingRect(inside, flags, label->text());
    return bounds.translated(label->pos());
}

// Every text label of every window draws its text inside itself, clear of the
// other controls beside it (buttons, boxes, separator lines).
TEST_F(LabelBoundsTest, EveryLabelsTextStaysInsideItAndClearOfTheOtherControls) {
    for (const char* menu : {"code_text", "decode_text", "isruz", "inf"}) {
        choose(menu);
    }
    int labels = 0;
    for (QMdiSubWindow* window : frame->findChildren<QMdiSubWindow*>()) {
        for (const QLabel* label : window->widget()->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue; // a picture
            }
            ++labels;
            SCOPED_TRACE(window->objectName().toStdString() + "." +
                         label->objectName().toStdString());
            const QRect text = text_bounds(label);
            EXPECT_TRUE(label->geometry().contains(text))
                << "text " << text.x() << "," << text.y() << " " << text.width() << "x"
                << text.height() << " in a label of " << label->width() << "x" << label->height();
            for (const QWidget* other :
                 label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == label || !other->isVisible()) {
                    continue;
                }
                // A label shows nothing but its text; other controls fill their box.
                const auto* other_label = qobject_cast<const QLabel*>(other);
                const bool text_only = other_label != nullptr && !other_label->text().isEmpty();
                const QRect shown = text_only ? text_bounds(other_label) : other->geometry();
                EXPECT_FALSE(text.intersects(shown))
                    << "runs into " << other->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(labels, 8); // the about window's six, the decode and the help window's one
}

} // namespace
} // namespace vq
