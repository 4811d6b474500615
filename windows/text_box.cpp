// SPDX-License-Identifier: MIT
#include "windows/text_box.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vq {

namespace {

// Longer than any line of the program's boxes: a word this long is broken
// anywhere by either wrap mode, so word wrap only costs time on it.
constexpr qsizetype kLongestWord = 256;
// A paragraph whose layout is worth keeping between uses.
constexpr int kLongParagraph = 4096;

// Blanks that allow a line break there: the no-break ones join words.
bool breaks_words(QChar c) {
    return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x2007) && c != QChar(0x202F);
}

bool has_longer_word(QStringView text) {
    qsizetype run = 0;
    for (QChar c : text) {
        run = breaks_words(c) ? 0 : run + 1;
        if (run > kLongestWord) {
            return true;
        }
    }
    return false;
}

} // namespace

TextBox::TextBox(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(name);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!setting_text_) {
            emit edited();
        }
    });
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::on_contents_change);
}

void TextBox::keep_long_layouts(int position, int added) {
    // The caret's place and every paint need the whole paragraph's glyphs; a
    // layout that drops them after each use shapes a long paragraph all over
    // again for each blink of the caret. Called before the layout is made.
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid();
         block = block.next()) {
        if (block.length() > kLongParagraph) {
            block.layout()->setCacheEnabled(true);
        }
        if (block == last) {
            break;
        }
    }
}

void TextBox::choose_wrap(QStringView text) {
    const auto mode = has_longer_word(text) ? QTextOption::WrapAnywhere
                                            : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (mode != wordWrapMode()) {
        // A change of mode lays out the whole text again: the old one goes first.
        if (!document()->isEmpty()) {
            const bool setting = setting_text_;
            setting_text_ = true;
            document()->clear();
            setting_text_ = setting;
        }
        setWordWrapMode(mode);
    }
}

void TextBox::on_contents_change(int position, int /*removed*/, int added) {
    keep_long_layouts(position, added);
    // A long word pasted into a box of ordinary words; a box already breaking
    // anywhere keeps doing so until its next set_text().
    if (setting_text_ || added <= kLongestWord || wordWrapMode() == QTextOption::WrapAnywhere) {
        return;
    }
    // The change can count the document's closing paragraph end, one past the
    // last place a cursor can take.
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(std::min(position + added, document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    if (has_longer_word(cursor.selectedText())) {
        setWordWrapMode(QTextOption::WrapAnywhere);
    }
}

std::u16string TextBox::text() const {
    // The raw text keeps every character as typed (toPlainText would turn no-break
    // spaces into blanks); its paragraph and line separators are line breaks.
    const QString raw = document()->toRawText();
    std::u16string out;
    out.reserve(static_cast<std::size_t>(raw.size()));
    for (QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            out += u"\r\n";
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

void TextBox::set_text(std::u16string_view text) {
    QString plain;
    plain.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue; // the LF that follows stands for the pair
        }
        plain.append(QChar(text[i] == u'\r' ? u'\n' : text[i]));
    }
    setUndoRedoEnabled(false);
    setting_text_ = true;
    choose_wrap(plain);
    // Qt's plain-text layout lays a changed paragraph out twice when the document
    // keeps its number of paragraphs, and once, when it is first needed, when
    // that number changes: the box is first given a different number.
    const qsizetype paragraphs = plain.count(u'\n') + 1;
    if (document()->blockCount() == paragraphs) {
        document()->setPlainText(paragraphs == 1 ? QStringLiteral("\n") : QString());
    }
    // Straight into the document: QPlainTextEdit::setPlainText() lays a
    // paragraph out once to select it and once more after formatting it.
    document()->setPlainText(plain);
    moveCursor(QTextCursor::Start);
    setting_text_ = false;
    setUndoRedoEnabled(!isReadOnly());
}

bool TextBox::empty() const {
    return document()->isEmpty();
}

QString TextBox::plain_text() const {
    QString raw = document()->toRawText();
    for (QChar& c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            c = u'\n';
        }
    }
    return raw;
}

void TextBox::add_menu_entry(const QString& name, const QString& text, EntryNeeds needs,
                             std::function<void()> run) {
    menu_entries_.push_back({name, text, needs, std::move(run)});
}

std::unique_ptr<QMenu> TextBox::context_menu(QPoint at) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu(at));
    if (menu_entries_.empty()) {
        return menu;
    }
    menu->addSeparator();
    for (const MenuEntry& entry : menu_entries_) {
        QAction* action = menu->addAction(entry.text);
        action->setObjectName(entry.name);
        action->setEnabled(entry.needs == EntryNeeds::Text ? !empty() : canPaste());
        connect(action, &QAction::triggered, this, entry.run);
    }
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = context_menu(event->pos()).release();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextBox::set_colours(QPalette::ColorRole ground, QPalette::ColorRole ink) {
    QPalette p = palette();
    const QColor ground_colour = p.color(ground);
    const QColor ink_colour = p.color(ink);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, ground_colour);
        p.setColor(group, QPalette::Text, ink_colour);
    }
    setPalette(p);
}

} // namespace vq
