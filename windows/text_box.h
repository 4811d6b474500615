// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QMimeData;

namespace vq {

class LongView;

// A multi-line text box as the program sees it: the whole text at once, with
// line breaks as CR LF, word wrap and a vertical scroll bar only.
//
// A box with the long view breaks every text at any character (its texts are
// encoded lines, whose blanks do not part words), and shows a long one-paragraph
// text in its long view (LongView): out of its document, painting only the lines
// in sight, measured from each character's width. Moving the caret, selecting,
// copying and the context menu work there as on the document. A paste or a drop
// whose result is such a text goes there too, its undo kept for the document. The
// first other edit, or anything else the long view does not do, first takes the
// text into the document at the same place on the screen, with its caret,
// selection and undo. Both ways look alike to the pixel.
class TextBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString& name, QWidget* parent);
    ~TextBox() override;

    // Lets set_text() show long texts in the long view as described above, and
    // breaks lines at any character from now on; the box's font is used from then
    // on without kerning or ligatures, which is what makes each character's width
    // its own.
    void use_long_view();
    // Whether the text is in the long view now.
    bool in_long_view() const { return long_view_ != nullptr; }
    // Where the caret and the selection's other end stand, in the long view or
    // the document.
    int caret_position() const;
    int anchor_position() const;

    std::u16string text() const;
    // The same text, not copied where the long view holds it (a copy of a long
    // line costs as much as decoding it): otherwise text(), put in `room`. Valid
    // until the box's text changes or `room` goes.
    std::u16string_view text_view(std::u16string& room) const;
    // Replaces the whole text; the program's own writes are not undoable.
    void set_text(std::u16string_view text);
    // The same, taking `text` over where the long view shows it, so that a long
    // line is not copied.
    void adopt_text(std::u16string&& text);
    bool empty() const;
    // The whole text with LF line breaks and every character kept, as a copy puts
    // it on the clipboard.
    QString plain_text() const;
    // As QPlainTextEdit's, on the text in the long view or the document.
    void selectAll();
    void copy();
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
    // Each asks the long view first, if the text is there; what the view does not
    // take, the document gets, with the text taken into it where that matters.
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
    void dropEvent(QDropEvent* event) override;
    // Every paste and drop comes here: the long view takes what it can show.
    void insertFromMimeData(const QMimeData* source) override;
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
    // Whether a quick look lets the long view show `text`.
    bool suits_long_view(std::u16string_view text) const;
    // Shows `text` in the long view, taking it over, where its lines can be
    // measured; false, with `text` as it was, where they cannot.
    bool show_in_long_view(std::u16string& text);
    void put_in_document(std::u16string_view text);
    // Replaces the selection (or, for a drop, puts at `at`) `pasted` in the long
    // view, as the user's paste or drop, where the result is a text for it and the
    // document holds no undo that would be lost; false, with nothing changed,
    // elsewhere.
    bool paste_into_long_view(const QString& pasted, std::optional<int> at = std::nullopt);
    void keep_long_layouts(int position, int added);
    void on_contents_change(int position, int removed, int added);

    // Puts `plain` in the document, as the program's own write.
    void fill_document(const QString& plain);
    // Moves the text from the long view into the document, keeping the lines in
    // sight, the caret and the selection.
    void take_into_document();
    // The long view's lines and scroll range for the viewport's size, or the
    // text in the document where the box is too wide for them.
    void fit_long_view();
    // fit_long_view() after the base class handled a resize or a show, back at
    // the line that was at the top.
    void refit_long_view(int top);

    // A paste that the long view took, as the document's undo would take it back:
    // the selection it replaced, that selection's text, and how many characters
    // it put in their place.
    struct Paste {
        int anchor, caret;
        std::u16string removed;
        int inserted;
    };
    // The pastes since the program's last write, which the document replays as
    // its own undoable edits when it takes the text.
    std::vector<Paste> pastes_;
    bool setting_text_ = false;
    bool uses_long_view_ = false;
    std::unique_ptr<LongView> long_view_;
    std::vector<MenuEntry> menu_entries_;
};

} // namespace vq
