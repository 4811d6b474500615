// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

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

signals:
    // The user changed the text: typed, pasted, cut or deleted. The program's own
    // set_text() does not count.
    void edited();

public:
    // Light text on a dark ground: `ground` and `ink` are palette roles of the
    // system colours.
    void set_colours(QPalette::ColorRole ground, QPalette::ColorRole ink);

private:
    // Word wrap for texts of ordinary words; breaking anywhere for a text with a
    // word far longer than a line, which word wrap would lay out in time growing
    // with the square of that word's length.
    void choose_wrap(QStringView text);
    void keep_long_layouts(int position, int added);
    void on_contents_change(int position, int removed, int added);

    bool setting_text_ = false;
};

} // namespace vq
