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

    // Light text on a dark ground: `ground` and `ink` are palette roles of the
    // system colours.
    void set_colours(QPalette::ColorRole ground, QPalette::ColorRole ink);
};

} // namespace vq
