// SPDX-License-Identifier: MIT
#pragma once

#include <QBasicTimer>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QMenu;

namespace vq {

class LongLines;

// A multi-line text box as the program sees it: the whole text at once, with
// line breaks as CR LF, word wrap and a vertical scroll bar only.
//
// A box that shows long texts lazily breaks every text at any character (its
// texts are encoded lines, whose blanks do not part words), and keeps a long
// one-paragraph text out of its document and paints only the lines in sight,
// measured from each character's width. Moving the caret, selecting, copying
// and the context menu work there as on the document; the first edit, or
// anything else the view does not do, first moves the text into the document at
// the same place on the screen, with its caret and selection. Both ways look
// alike to the pixel.
class TextBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString& name, QWidget* parent);
    ~TextBox() override;

    // Lets set_text() keep long texts out of the document as described above,
    // and breaks lines at any character from now on; the box's font is used from
    // then on without kerning or ligatures, which is what makes each character's
    // width its own.
    void show_long_texts_lazily();
    // Whether the text is kept out of the document now.
    bool text_kept_apart() const { return long_ != nullptr; }
    // Where the caret and the selection's other end stand, wherever the text is
    // kept.
    int caret_position() const;
    int anchor_position() const;

    std::u16string text() const;
    // Replaces the whole text; the program's own writes are not undoable.
    void set_text(std::u16string_view text);
    // The same, taking `text` over where the box keeps it out of its document, so
    // that a long line is not copied.
    void adopt_text(std::u16string&& text);
    bool empty() const;
    // The whole text with LF line breaks and every character kept, as a copy puts
    // it on the clipboard.
    QString plain_text() const;
    // As QPlainTextEdit's, on the whole text wherever it is kept.
    void selectAll();
    void paste();

    // What an added context-menu entry needs to be usable: text in the box, or
    // text on the clipboard that a paste would insert.
    enum class EntryNeeds { Text, ClipboardText };
    // Adds an entry of the window's own to the context menu, after the toolkit's
    // usual entries and a separator. `name` is its object name. An entry with
    // `allowed` is usable only while it also returns true.
    void add_menu_entry(const QString& name, const QString& text, EntryNeeds needs,
                        std::function<void()> run, std::function<bool()> allowed = {});
    // The context menu as the right mouse button or the menu key shows it at `at`,
    // each entry enabled as the box and the clipboard stand now.
    std::unique_ptr<QMenu> context_menu(QPoint at = {});

    // Gives the box's ground and text the colours that the palette roles `ground`
    // and `ink` hold now, the same whether the window is active, inactive or
    // disabled.
    void set_colours(QPalette::ColorRole ground, QPalette::ColorRole ink);

signals:
    // The user changed the text: typed, pasted, cut or deleted. The program's own
    // set_text() does not count.
    void edited();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct MenuEntry {
        QString name, text;
        EntryNeeds needs;
        std::function<void()> run;
        std::function<bool()> allowed;
    };

    // Word wrap for texts of ordinary words; breaking anywhere for a text with a
    // word far longer than a line, which word wrap would lay out in time growing
    // with the square of that word's length.
    void choose_wrap(QStringView text);
    // Whether a quick look lets the box keep `text` apart from the document.
    bool may_keep_apart(std::u16string_view text) const;
    // Keeps `text` apart, taking it over, where its lines can be measured; false,
    // with `text` as it was, where they cannot.
    bool keep_apart(std::u16string& text);
    void put_in_document(std::u16string_view text);
    void keep_long_layouts(int position, int added);
    void on_contents_change(int position, int removed, int added);

    // Puts `plain` in the document, as the program's own write.
    void fill_document(const QString& plain);
    // Moves a text kept apart into the document, keeping the lines in sight, the
    // caret and the selection.
    void take_into_document();
    // The width that the document's lines take.
    qreal line_width() const;
    // The kept text's lines and scroll range for the viewport's width and height,
    // as the document's layout would give them.
    void fit_long_view();
    // fit_long_view() after the base class handled a resize or a show, back at
    // the line that was at the top.
    void refit_long_view(int top);
    // How far the document's layout steps from line to line, how tall it counts
    // a line's text, and how far the last line reaches below its top.
    struct LineHeights {
        qreal step, natural, reach;
    };
    LineHeights line_heights() const;

    // What the view does itself with a kept text: moving the caret and selecting
    // with the mouse and the keys that do not edit, select-all and copy. Anything
    // else takes the text into the document first.
    //
    // `count` lines from `first` on, laid out where the document lays them out.
    // Two at least for a caret: how it stands at a line's end depends on what
    // follows.
    std::unique_ptr<QTextLayout> lay_out_lines(int first, int count) const;
    qreal line_top(int index) const;
    qreal top_line_offset(int top) const;
    int position_at(QPointF point) const;
    bool handle_kept_key(QKeyEvent* event);
    // Where a caret moving up or down to `line` lands, keeping its place across
    // the box.
    int position_across(int line);
    // Page Up and Page Down as the document's view does them: the box scrolls by
    // about a page, and the caret moves line by line until it stands as far from
    // the top as it stood before the first of a run of page moves.
    int page_move(bool down);
    void put_caret(int position, bool keep_anchor, bool keep_x = false);
    void show_caret_now();
    // The kept selection's start and end; equal when nothing is selected.
    std::pair<int, int> kept_selection() const;
    void show_caret_line();
    void copy_kept_selection() const;
    void offer_kept_selection() const;
    // The standard menu's entries act on the kept text: copy and select-all in the
    // view, the others on the document once the text is there.
    void keep_menu_on_kept_text(QMenu* menu);

    bool setting_text_ = false;
    bool lazy_long_texts_ = false;
    std::unique_ptr<LongLines> long_;
    QBasicTimer caret_blink_;
    bool caret_shown_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    // Where a caret moving up or down aims across the box, as the document's
    // cursor remembers it; negative when the caret's own place counts.
    qreal caret_x_ = -1;
    // How far below the top of the box the caret stood before a run of page
    // moves; any other move of the caret ends the run.
    std::optional<qreal> page_caret_y_;
    // How far the kept text is scrolled up, in pixels, as the document's view
    // counts it.
    qreal kept_offset_ = 0;
    bool mouse_selecting_ = false;
    QBasicTimer auto_scroll_;
    std::vector<MenuEntry> menu_entries_;
};

} // namespace vq
