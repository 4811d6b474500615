// SPDX-License-Identifier: MIT
#pragma once

#include "windows/long_lines.h"

#include <QBasicTimer>
#include <QPointF>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QKeyEvent;
class QMenu;
class QMouseEvent;
class QRect;
class QTextLayout;
class QTimerEvent;

namespace vq {

class TextBox;

// A text box's long view: a long one-paragraph text kept out of the box's
// document and painted from LongLines, laying out only the lines in sight. It
// moves the caret and selects with the mouse and with the keys that do not edit,
// selects all and copies, as the document's view does them and to the pixel. The
// box hands it its events (and its timers' ticks, as the view's timers tick on
// the box) and takes the text into the document for whatever the view does not
// take; the view never does that itself.
class LongView {
public:
    // A view of `text`, taken over and broken into lines for the box's width; none,
    // with `text` as it was, where the lines cannot measure it.
    static std::unique_ptr<LongView> make(TextBox& box, std::u16string& text);

    QStringView text() const { return lines_.text(); }
    std::u16string take_text() { return lines_.take_text(); }
    int caret() const { return caret_; }
    int anchor() const { return anchor_; }

    // Breaks the lines for the box's width and sets the scroll range that the
    // document's layout would give them. False, with no lines, in a box too wide
    // for the lines to measure.
    bool fit();
    // Follows the scroll bar, as the document's view scrolls.
    void scroll();
    void paint(const QRect& area);

    // Each returns whether the view took the event; the box hands the document
    // what it did not take, taking the text there first where the event needs it.
    bool key_press(QKeyEvent* event);
    bool mouse_press(QMouseEvent* event);
    bool mouse_move(QMouseEvent* event);
    bool mouse_release(QMouseEvent* event);
    bool timer(QTimerEvent* event);
    void focus_in();
    void focus_out();

    void select_all();
    void copy() const;
    // Puts the caret at `position`, nothing selected, and scrolls it into sight
    // as the document's view does after an edit.
    void put_caret_in_sight(int position);
    // The box's standard context menu, made from its empty document, acts on the
    // view's text: each entry gives way to one that looks the same and either
    // acts in the view (copy, select-all) or calls `to_document` first.
    void adapt_menu(QMenu& menu, const std::function<void()>& to_document);

private:
    LongView(TextBox& box, LongLines lines);

    // How far the document's layout steps from line to line, how tall it counts
    // a line's text, and how far the last line reaches below its top.
    struct LineHeights {
        qreal step, natural, reach;
    };
    LineHeights line_heights() const;
    // `count` lines from `first` on, laid out where the document lays them out.
    // Two at least for a caret: how it stands at a line's end depends on what
    // follows.
    std::unique_ptr<QTextLayout> lay_out_lines(int first, int count) const;
    qreal line_top(int index) const;
    // How far the document's view counts its text scrolled with `top` at the top.
    qreal top_line_offset(int top) const;
    int position_at(QPointF point) const;

    bool move_by_key(QKeyEvent* event);
    // Where a caret moving up or down to `line` lands, keeping its place across
    // the box.
    int position_across(int line);
    // Page Up and Page Down as the document's view does them: the box scrolls by
    // about a page, and the caret moves line by line until it stands as far from
    // the top as it stood before the first of a run of page moves.
    int page_move(bool down);
    void put_caret(int position, bool keep_anchor, bool keep_x = false);
    void show_caret_now();
    void show_caret_line();
    // The selection's start and end; equal when nothing is selected.
    std::pair<int, int> selection() const { return std::minmax(caret_, anchor_); }
    QString selected_text() const;
    // Puts the selection where a middle click pastes it, where the system has
    // such a place.
    void offer_selection() const;

    TextBox& box_;
    LongLines lines_;
    int caret_ = 0;
    int anchor_ = 0;
    // Where a caret moving up or down aims across the box, as the document's
    // cursor remembers it; negative when the caret's own place counts.
    qreal caret_x_ = -1;
    // How far below the top of the box the caret stood before a run of page
    // moves; any other move of the caret ends the run.
    std::optional<qreal> page_caret_y_;
    // How far the text is scrolled up, in pixels, as the document's view counts
    // it.
    qreal offset_ = 0;
    bool mouse_selecting_ = false;
    QBasicTimer auto_scroll_;
    QBasicTimer caret_blink_;
    bool caret_shown_ = false;
};

} // namespace vq
