// SPDX-License-Identifier: MIT
#include "windows/long_view.h"

#include "windows/text_box.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vq {

namespace {

// The width that the document's lines take.
qreal line_width(const TextBox& box) {
    return box.viewport()->width() - 2 * box.document()->documentMargin();
}

} // namespace

std::unique_ptr<LongView> LongView::make(TextBox& box, std::u16string& text) {
    LongLines lines(std::move(text), box.font());
    if (!lines.wrap(line_width(box))) {
        text = lines.take_text();
        return nullptr;
    }
    return std::unique_ptr<LongView>(new LongView(box, std::move(lines)));
}

LongView::LongView(TextBox& box, LongLines lines)
    : box_(box), lines_(std::move(lines)), offset_(top_line_offset(0)) {}

LongView::LineHeights LongView::line_heights() const {
    // As the document's layout steps from line to line, and as tall as it counts
    // a line when it puts the line above the top of the box.
    QTextLayout layout(QStringLiteral("x"), box_.document()->defaultFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return {line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : 0),
            line.naturalTextRect().height(), line.height()};
}

bool LongView::fit() {
    if (!lines_.wrap(line_width(box_))) {
        return false;
    }
    const qreal margin = box_.document()->documentMargin();
    // The range the document's layout gives: the last top line is the first one
    // from which the rest fits above the bottom margin.
    const int lines = lines_.count();
    const qreal height = line_heights().step;
    int last_top = 0;
    int page = 0;
    if (box_.isVisible()) {
        const qreal bottom = lines * height + margin;
        const qreal visible = box_.viewport()->rect().height() - margin - 1;
        if (bottom > visible) {
            last_top = std::min(lines, static_cast<int>(std::ceil((bottom - visible) / height)));
        }
        page = lines - last_top;
    } else {
        last_top = std::max(0, lines - 1);
        const int spacing = box_.fontMetrics().lineSpacing();
        page = spacing != 0 ? box_.viewport()->height() / spacing : 0;
    }
    QScrollBar* bar = box_.verticalScrollBar();
    bar->setRange(0, last_top);
    bar->setPageStep(page);
    return true;
}

void LongView::scroll() {
    // As the document's view scrolls: by whole pixels, keeping the part of a
    // pixel left over, so that where a line lands depends on the way there (down
    // to the line, its offset is cut down to a whole pixel; up, it is rounded
    // up).
    const qreal target = top_line_offset(box_.verticalScrollBar()->value());
    const auto whole = static_cast<int>(offset_ - target);
    offset_ = whole != 0 ? offset_ - whole : target;
    box_.viewport()->update();
}

void LongView::paint(const QRect& area) {
    // The lines in sight and the one below them laid out together, as the
    // document lays them out: a selection is drawn as it is there, where the
    // last line of a layout would also mark the paragraph's end.
    QPainter painter(box_.viewport());
    painter.setClipRect(area);
    painter.setPen(box_.palette().text().color());
    // The line above the top one too: part of a pixel of it can show.
    const int top = std::max(0, box_.verticalScrollBar()->value() - 1);
    int below = top;
    while (below < lines_.count() && line_top(below) <= box_.viewport()->height()) {
        ++below;
    }
    const std::unique_ptr<QTextLayout> layout = lay_out_lines(top, below - top + 1);
    const int begin = lines_.start(top);
    const int end = begin + static_cast<int>(layout->text().size());
    QList<QTextLayout::FormatRange> selections;
    const auto [low, high] = selection();
    // A selection from before the laid-out lines starts before them here too:
    // the layout draws a line selected whole as one rectangle, and a line where
    // the selection starts glyph by glyph, a pixel apart at the edge.
    const int from = std::max(low, begin - 1);
    const int to = std::min(high, end);
    if (from < to) {
        const auto group = box_.hasFocus() ? QPalette::Active : QPalette::Inactive;
        QTextLayout::FormatRange selected;
        selected.start = from - begin;
        selected.length = to - from;
        selected.format.setBackground(box_.palette().brush(group, QPalette::Highlight));
        selected.format.setForeground(box_.palette().brush(group, QPalette::HighlightedText));
        selections.append(selected);
    }
    const QPointF at(0, line_top(top));
    layout->draw(&painter, at, selections);
    if (caret_shown_ && caret_ >= begin && caret_ <= end) {
        layout->drawCursor(&painter, at, caret_ - begin, box_.cursorWidth());
    }
}

qreal LongView::line_top(int index) const {
    return index * line_heights().step - offset_;
}

qreal LongView::top_line_offset(int top) const {
    // To the bottom of the line above the top one, or up by the margin at the
    // top.
    const auto [height, natural, reach] = line_heights();
    return top == 0 ? -box_.document()->documentMargin() : height * (top - 1) + natural;
}

std::unique_ptr<QTextLayout> LongView::lay_out_lines(int first, int count) const {
    const int last = std::min(first + count - 1, lines_.count() - 1);
    const int begin = lines_.start(first);
    const int end =
        last + 1 < lines_.count() ? lines_.start(last + 1) : static_cast<int>(text().size());
    auto layout = std::make_unique<QTextLayout>(text().mid(begin, end - begin).toString(),
                                                box_.document()->defaultFont());
    layout->setTextOption(box_.document()->defaultTextOption());
    const qreal margin = box_.document()->documentMargin();
    layout->beginLayout();
    for (int index = first; index <= last; ++index) {
        QTextLine line = layout->createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(line_width(box_));
        line.setPosition(QPointF(margin, line_top(index) - line_top(first)));
    }
    layout->endLayout();
    return layout;
}

int LongView::position_at(QPointF point) const {
    // As the document finds it: the line whose text the point is level with; in
    // the gap below a line's text, the end of that line.
    const auto [height, natural, reach] = line_heights();
    const int top = box_.verticalScrollBar()->value();
    const int index = top + static_cast<int>(std::floor((point.y() - line_top(top)) / height));
    const int size = static_cast<int>(text().size());
    if (index < 0) {
        return 0;
    }
    if (index >= lines_.count()) {
        return size;
    }
    if (point.y() >= line_top(index) + natural) {
        return index + 1 < lines_.count() ? lines_.start(index + 1) : size;
    }
    return lines_.start(index) + lay_out_lines(index, 2)->lineAt(0).xToCursor(point.x());
}

void LongView::put_caret(int position, bool keep_anchor, bool keep_x) {
    caret_ = position;
    page_caret_y_.reset();
    if (!keep_anchor) {
        anchor_ = position;
    }
    if (!keep_x) {
        caret_x_ = -1;
    }
    if (box_.hasFocus()) {
        show_caret_now();
    }
    box_.viewport()->update();
}

void LongView::show_caret_now() {
    // Shown at once, then blinking as the document's caret does.
    caret_shown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash >= 2) {
        caret_blink_.start(flash / 2, &box_);
    }
}

void LongView::show_caret_line() {
    // As the document scrolls to its cursor: a line at or past the bottom comes up
    // to the lowest place where all its text shows; one above the top becomes the
    // top.
    const auto [height, natural, reach] = line_heights();
    const int line = lines_.line_of(caret_);
    const qreal y = line_top(line);
    const qreal bottom = box_.viewport()->rect().height();
    QScrollBar* bar = box_.verticalScrollBar();
    if (y + natural >= bottom) {
        bar->setValue(std::max(0, static_cast<int>(std::ceil(line - (bottom - natural) / height))));
    } else if (y < 0) {
        bar->setValue(line);
    }
}

bool LongView::key_press(QKeyEvent* event) {
    if (move_by_key(event)) {
        event->accept();
        return true;
    }
    // Keys the document leaves to the window (closing, the context menu, the
    // function keys) and modifiers alone leave the text in the view; the
    // document's handler, which would ignore them, is not asked with the text
    // outside it. Tab moves the focus before it gets here.
    const int key = event->key();
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
        key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Escape ||
        key == Qt::Key_Menu || (key >= Qt::Key_F1 && key <= Qt::Key_F35)) {
        event->ignore();
        return true;
    }
    return false;
}

bool LongView::move_by_key(QKeyEvent* event) {
    const int size = static_cast<int>(text().size());
    if (event->matches(QKeySequence::SelectAll)) {
        select_all();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    enum class Move {
        Right,
        Left,
        NextWord,
        PreviousWord,
        Down,
        Up,
        PageDown,
        PageUp,
        LineStart,
        LineEnd,
        Start,
        End
    };
    static constexpr struct {
        QKeySequence::StandardKey move, select;
        Move where;
    } kMoves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::Right},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::Left},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::NextWord},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::PreviousWord},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::Down},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::Up},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::PageDown},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PageUp},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::LineStart},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::LineEnd},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::Start},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::End},
    };
    const auto found = std::find_if(std::begin(kMoves), std::end(kMoves), [event](const auto& m) {
        return event->matches(m.move) || event->matches(m.select);
    });
    if (found == std::end(kMoves)) {
        return false;
    }
    const bool select = event->matches(found->select);
    const bool collapse = !select && caret_ != anchor_;
    const int line = lines_.line_of(caret_);
    int to = caret_;
    bool keep_x = false;
    switch (found->where) {
    case Move::Right:
        to = collapse ? std::max(caret_, anchor_) : std::min(caret_ + 1, size);
        break;
    case Move::Left:
        to = collapse ? std::min(caret_, anchor_) : std::max(caret_ - 1, 0);
        break;
    case Move::NextWord:
        // From the caret even over a selection, as the document moves.
        to = lines_.next_word(caret_);
        break;
    case Move::PreviousWord:
        to = lines_.previous_word(caret_);
        break;
    case Move::Down:
    case Move::Up: {
        const int target = line + (found->where == Move::Down ? 1 : -1);
        if (target < 0 || target >= lines_.count()) {
            return true;
        }
        to = position_across(target);
        keep_x = true;
        break;
    }
    case Move::PageDown:
    case Move::PageUp: {
        // The document's view leaves the caret where the page move puts it,
        // whether in sight or not, and keeps its height for the next page move.
        to = page_move(found->where == Move::PageDown);
        const qreal y = *page_caret_y_;
        put_caret(to, select, true);
        page_caret_y_ = y;
        if (select) {
            offer_selection();
        }
        return true;
    }
    case Move::LineStart:
        to = lines_.start(line);
        break;
    case Move::LineEnd:
        // Before a blank that ends a line that is not the last, as the document
        // does.
        to = line + 1 < lines_.count() ? lines_.start(line + 1) : size;
        if (line + 1 < lines_.count() && text().at(to - 1).isSpace()) {
            --to;
        }
        break;
    case Move::Start:
        to = 0;
        break;
    case Move::End:
        to = size;
        break;
    }
    put_caret(to, select, keep_x);
    show_caret_line();
    if (select) {
        offer_selection();
    }
    return true;
}

int LongView::position_across(int line) {
    if (caret_x_ < 0) {
        const int from = lines_.line_of(caret_);
        caret_x_ = lay_out_lines(from, 2)->lineAt(0).cursorToX(caret_ - lines_.start(from));
    }
    return lines_.start(line) + lay_out_lines(line, 2)->lineAt(0).xToCursor(caret_x_);
}

int LongView::page_move(bool down) {
    // The document's one paragraph, in its own coordinates: line i stands i
    // steps below its top, and the box shows from `offset` down.
    const auto [step, natural, reach] = line_heights();
    const int count = lines_.count();
    const qreal height = box_.viewport()->rect().height();
    const auto offset = [this] { return -line_top(0); };
    show_caret_line();
    const int line = lines_.line_of(caret_);
    if (!page_caret_y_) {
        page_caret_y_ = line_top(line);
    }
    qreal y = *page_caret_y_;
    QScrollBar* bar = box_.verticalScrollBar();
    int target = line;
    if (down) {
        const qreal bottom = offset() + height;
        if ((count - 1) * step + reach + box_.document()->documentMargin() <= bottom) {
            y = bottom; // the caret goes to the last line
        } else {
            // The new top line: the first one whose text does not show whole.
            const int top = std::clamp(static_cast<int>(std::floor((bottom - natural) / step)) + 1,
                                       0, count - 1);
            bar->setValue(std::min(top, bar->maximum()));
        }
        y += offset();
        while (target + 1 < count) {
            ++target;
            if (target * step >= y) {
                break;
            }
        }
    } else {
        const qreal top_edge = offset() - height;
        if (top_edge <= 0 && bar->value() == 0) {
            y = 0; // the caret goes to the first line
        }
        // The new top line: the first one that starts at or below the edge.
        const int top = std::clamp(static_cast<int>(std::ceil(std::max<qreal>(top_edge, 0) / step)),
                                   0, count - 1);
        bar->setValue(std::min(top, bar->maximum()));
        y += offset();
        while (target > 0) {
            --target;
            if (target * step <= y) {
                break;
            }
        }
    }
    return target == line ? caret_ : position_across(target);
}

bool LongView::mouse_press(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton ||
        (event->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier) {
        return false;
    }
    const int at = position_at(event->position());
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // A press in the selection may start dragging it: the document does that.
    const auto [low, high] = selection();
    if (!extend && low < high && at >= low && at <= high) {
        return false;
    }
    put_caret(at, extend);
    show_caret_line();
    mouse_selecting_ = true;
    event->accept();
    return true;
}

bool LongView::mouse_move(QMouseEvent* event) {
    if (mouse_selecting_ && (event->buttons() & Qt::LeftButton)) {
        put_caret(position_at(event->position()), true);
        // Outside the box the text scrolls under the pointer, a line at a time.
        if (box_.viewport()->rect().contains(event->position().toPoint())) {
            auto_scroll_.stop();
        } else if (!auto_scroll_.isActive()) {
            auto_scroll_.start(100, &box_);
        }
    }
    event->accept();
    return true;
}

bool LongView::mouse_release(QMouseEvent* event) {
    auto_scroll_.stop();
    if (!mouse_selecting_) {
        return false;
    }
    mouse_selecting_ = false;
    offer_selection();
    event->accept();
    return true;
}

bool LongView::timer(QTimerEvent* event) {
    if (event->timerId() == auto_scroll_.timerId()) {
        const QPoint at = box_.viewport()->mapFromGlobal(QCursor::pos());
        put_caret(position_at(at), true);
        const QRect area = box_.viewport()->rect();
        if (std::max(at.y() - area.top(), area.bottom() - at.y()) > area.height()) {
            box_.verticalScrollBar()->triggerAction(at.y() < area.center().y()
                                                        ? QAbstractSlider::SliderSingleStepSub
                                                        : QAbstractSlider::SliderSingleStepAdd);
        }
        return true;
    }
    if (event->timerId() == caret_blink_.timerId()) {
        caret_shown_ = !caret_shown_;
        box_.viewport()->update();
        return true;
    }
    return false;
}

void LongView::focus_in() {
    if (!box_.isReadOnly() || box_.textInteractionFlags() & Qt::TextSelectableByKeyboard) {
        show_caret_now();
        box_.viewport()->update();
    }
}

void LongView::focus_out() {
    caret_blink_.stop();
    caret_shown_ = false;
    box_.viewport()->update();
}

void LongView::select_all() {
    anchor_ = 0;
    put_caret(static_cast<int>(text().size()), true);
    offer_selection();
}

void LongView::put_caret_in_sight(int position) {
    put_caret(position, false);
    show_caret_line();
}

QString LongView::selected_text() const {
    const auto [low, high] = selection();
    return text().mid(low, high - low).toString();
}

void LongView::copy() const {
    if (caret_ != anchor_) {
        QGuiApplication::clipboard()->setText(selected_text());
    }
}

void LongView::offer_selection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && caret_ != anchor_) {
        clipboard->setText(selected_text(), QClipboard::Selection);
    }
}

void LongView::adapt_menu(QMenu& menu, const std::function<void()>& to_document) {
    // The stand-ins act through the box, which outlives the view: the menu may
    // outlive it too.
    TextBox* box = &box_;
    const bool selected = caret_ != anchor_;
    for (QAction* entry : menu.actions()) {
        if (entry->isSeparator()) {
            continue;
        }
        if (QMenu* inner = entry->menu(); inner != nullptr) {
            // Its entries find what they insert by their place in it, so they
            // stay there, each triggered by a stand-in once the text is in the
            // document.
            auto* stand_in = new QMenu(inner->title(), &menu);
            for (QAction* original : inner->actions()) {
                if (original->isSeparator()) {
                    stand_in->addSeparator();
                    continue;
                }
                QAction* copy = stand_in->addAction(original->icon(), original->text());
                copy->setEnabled(original->isEnabled());
                QObject::connect(copy, &QAction::triggered, box, [to_document, original] {
                    to_document();
                    original->trigger();
                });
            }
            inner->setParent(stand_in, inner->windowFlags());
            stand_in->menuAction()->setEnabled(entry->isEnabled());
            menu.insertMenu(entry, stand_in);
            menu.removeAction(entry);
            continue;
        }
        auto* stand_in = new QAction(entry->icon(), entry->text(), &menu);
        stand_in->setObjectName(entry->objectName());
        stand_in->setShortcut(entry->shortcut());
        stand_in->setShortcutVisibleInContextMenu(entry->isShortcutVisibleInContextMenu());
        stand_in->setEnabled(entry->isEnabled());
        const QString name = entry->objectName();
        if (name == QLatin1String("edit-copy")) {
            stand_in->setEnabled(selected);
            QObject::connect(stand_in, &QAction::triggered, box, [box] { box->copy(); });
        } else if (name == QLatin1String("select-all")) {
            stand_in->setEnabled(true);
            QObject::connect(stand_in, &QAction::triggered, box, [box] { box->selectAll(); });
        } else {
            if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-delete")) {
                stand_in->setEnabled(selected);
            }
            entry->setParent(stand_in);
            QObject::connect(stand_in, &QAction::triggered, box, [to_document, entry] {
                to_document();
                entry->trigger();
            });
        }
        menu.insertAction(entry, stand_in);
        menu.removeAction(entry);
        entry->setObjectName(QString());
    }
}

} // namespace vq
