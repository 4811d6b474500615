// SPDX-License-Identifier: MIT
#include "windows/text_box.h"

#include "windows/long_lines.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace vq {

namespace {

// Longer than any line of the program's boxes: a word this long is broken
// anywhere by either wrap mode, so word wrap only costs time on it.
constexpr qsizetype kLongestWord = 256;
// A paragraph whose layout is worth keeping between uses, and past which a box
// that shows long texts lazily keeps it out of its document.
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

TextBox::~TextBox() = default;

void TextBox::show_long_texts_lazily() {
    lazy_long_texts_ = true;
    QFont unshaped = font();
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    setFont(unshaped);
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
    if (long_) {
        const QString& kept = long_->text();
        return {reinterpret_cast<const char16_t*>(kept.constData()),
                static_cast<std::size_t>(kept.size())};
    }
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
    if (text.find(u'\r') == std::u16string_view::npos) {
        plain = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    } else {
        plain.reserve(static_cast<qsizetype>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                continue; // the LF that follows stands for the pair
            }
            plain.append(QChar(text[i] == u'\r' ? u'\n' : text[i]));
        }
    }
    setUndoRedoEnabled(false); // nothing before the program's write can be undone
    setting_text_ = true;
    // A screen reader reads the document, so it gets the text there.
    if (lazy_long_texts_ && plain.size() > kLongParagraph && has_longer_word(plain) &&
        !QAccessible::isActive() && LongLines::suits(plain, font())) {
        {
            // One textChanged for the whole change, with the new text in place.
            const QSignalBlocker quiet(this);
            long_ = std::make_unique<LongLines>(std::move(plain), font());
            choose_wrap(long_->text());
            if (!document()->isEmpty()) {
                document()->clear();
            }
            setUndoRedoEnabled(!isReadOnly());
        }
        verticalScrollBar()->setValue(0);
        fit_long_view();
        viewport()->update();
        emit textChanged();
        setting_text_ = false;
        return;
    }
    long_.reset();
    choose_wrap(plain);
    fill_document(plain);
    setting_text_ = false;
}

void TextBox::fill_document(const QString& plain) {
    setUndoRedoEnabled(false);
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
    setUndoRedoEnabled(!isReadOnly());
}

void TextBox::take_into_document() {
    if (!long_) {
        return;
    }
    const int top = verticalScrollBar()->value();
    const std::unique_ptr<LongLines> kept = std::move(long_);
    setting_text_ = true;
    {
        const QSignalBlocker quiet(this); // the text is the same
        fill_document(kept->take_text());
    }
    setting_text_ = false;
    // The paragraph's lines are counted once it is laid out, and only then can
    // the scroll bar reach the line that was at the top.
    blockBoundingRect(document()->firstBlock());
    verticalScrollBar()->setValue(top);
    viewport()->update();
}

TextBox::LineHeights TextBox::line_heights() const {
    // As the document's layout steps from line to line, and as tall as it counts
    // a line when it puts the line above the top of the box.
    QTextLayout layout(QStringLiteral("x"), document()->defaultFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return {line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : 0),
            line.naturalTextRect().height()};
}

void TextBox::fit_long_view() {
    if (!long_) {
        return;
    }
    const qreal margin = document()->documentMargin();
    long_->wrap(viewport()->width() - 2 * margin);
    // The range the document's layout gives: the last top line is the first one
    // from which the rest fits above the bottom margin.
    const int lines = long_->count();
    const qreal height = line_heights().step;
    int last_top = 0;
    int page = 0;
    if (isVisible()) {
        const qreal bottom = lines * height + margin;
        const qreal visible = viewport()->rect().height() - margin - 1;
        if (bottom > visible) {
            last_top = std::min(lines, static_cast<int>(std::ceil((bottom - visible) / height)));
        }
        page = lines - last_top;
    } else {
        last_top = std::max(0, lines - 1);
        const int spacing = fontMetrics().lineSpacing();
        page = spacing != 0 ? viewport()->height() / spacing : 0;
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, last_top);
    bar->setPageStep(page);
}

bool TextBox::empty() const {
    return !long_ && document()->isEmpty();
}

QString TextBox::plain_text() const {
    if (long_) {
        return long_->text();
    }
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

void TextBox::selectAll() {
    take_into_document();
    QPlainTextEdit::selectAll();
}

void TextBox::paste() {
    take_into_document();
    QPlainTextEdit::paste();
}

std::unique_ptr<QMenu> TextBox::context_menu(QPoint at) {
    take_into_document();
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

void TextBox::paintEvent(QPaintEvent* event) {
    if (!long_) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    // The lines in sight, each laid out on its own where the document's layout
    // puts it: the top margin shows only above the first line.
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.setClipRect(area);
    painter.setPen(palette().text().color());
    const qreal margin = document()->documentMargin();
    const qreal width = viewport()->width() - 2 * margin;
    const auto [height, natural] = line_heights();
    const int top = verticalScrollBar()->value();
    // The top line is placed by the bottom of the line above it.
    qreal y = top == 0 ? margin : height - natural;
    for (int index = top; index < long_->count() && y <= viewport()->height(); ++index) {
        if (y + height >= area.top()) {
            QTextLayout layout(long_->line(index).toString(), document()->defaultFont());
            layout.setTextOption(document()->defaultTextOption());
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            line.setPosition(QPointF(margin, 0));
            layout.endLayout();
            layout.draw(&painter, QPointF(0, y));
            if (index == 0 && caret_shown_) {
                layout.drawCursor(&painter, QPointF(0, y), 0, cursorWidth());
            }
        }
        y += height;
    }
}

void TextBox::resizeEvent(QResizeEvent* event) {
    const int top = verticalScrollBar()->value();
    QPlainTextEdit::resizeEvent(event);
    if (long_) {
        fit_long_view();
        verticalScrollBar()->setValue(top);
    }
}

void TextBox::showEvent(QShowEvent* event) {
    const int top = verticalScrollBar()->value();
    QPlainTextEdit::showEvent(event);
    if (long_) {
        fit_long_view();
        verticalScrollBar()->setValue(top);
    }
}

void TextBox::changeEvent(QEvent* event) {
    // Another font measures its characters anew; the document does that.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        take_into_document();
    }
    QPlainTextEdit::changeEvent(event);
}

void TextBox::scrollContentsBy(int dx, int dy) {
    if (long_) {
        viewport()->update();
        return;
    }
    QPlainTextEdit::scrollContentsBy(dx, dy);
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    take_into_document();
    QPlainTextEdit::mousePressEvent(event);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    take_into_document();
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        break;
    default:
        take_into_document();
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    take_into_document();
    QPlainTextEdit::inputMethodEvent(event);
}

void TextBox::dragEnterEvent(QDragEnterEvent* event) {
    take_into_document();
    QPlainTextEdit::dragEnterEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    // A screen reader that started after the text came reads it from the
    // document too.
    if (QAccessible::isActive()) {
        take_into_document();
    }
    QPlainTextEdit::focusInEvent(event);
    if (long_ && (!isReadOnly() || textInteractionFlags() & Qt::TextSelectableByKeyboard)) {
        // The caret stands before the first character and blinks as the
        // document's does.
        caret_shown_ = true;
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        if (flash >= 2) {
            caret_blink_.start(flash / 2, this);
        }
        viewport()->update();
    }
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    caret_blink_.stop();
    caret_shown_ = false;
    if (long_) {
        viewport()->update();
    }
}

void TextBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == caret_blink_.timerId()) {
        caret_shown_ = long_ && !caret_shown_;
        if (!long_) {
            caret_blink_.stop();
        }
        viewport()->update();
        return;
    }
    QPlainTextEdit::timerEvent(event);
}

} // namespace vq
