// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMenu;

namespace vq {

// A multi-line text box as the program sees it: the whole text at once, with
// line breaks as CR LF, word wrap and a vertical scroll bar only.
class TextBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString& name, QWidget* parent);

    std::u16string text() const;
    // Replaces the whole text; the program's own writes are not undoable.
    void set_text(std::u16string_view text);
    bool empty() const;
    // The whole text with LF line breaks and every character kept, as a copy puts
    // it on the clipboard.
    QString plain_text() const;

    // What an added context-menu entry needs to be usable: text in the box, or
    // text on the clipboard that a paste would insert.
    enum class EntryNeeds { Text, ClipboardText };
    // Adds an entry of the window's own to the context menu, after the toolkit's
    // usual entries and a separator. `name` is its object name.
    void add_menu_entry(const QString& name, const QString& text, EntryNeeds needs,
                        std::function<void()> run);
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

private:
    struct MenuEntry {
        QString name, text;
        EntryNeeds needs;
        std::function<void()> run;
    };

    // Word wrap for texts of ordinary words; breaking anywhere for a text with a
    // word far longer than a line, which word wrap would lay out in time growing
    // with the square of that word's length.
    void choose_wrap(QStringView text);
    void keep_long_layouts(int position, int added);
    void on_contents_change(int position, int removed, int added);

    bool setting_text_ = false;
    std::vector<MenuEntry> menu_entries_;
};

} // namespace vq
