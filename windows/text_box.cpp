// SPDX-License-Identifier: MIT
#include "windows/text_box.h"

#include "windows/long_lines.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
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
#include <cmath>
#include <utility>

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
    setWordWrapMode(QTextOption::WrapAnywhere);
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
    // An encoded line's blanks do not part words: some keys put one every few
    // dozen characters, and word wrap would lay such a line out whole.
    const auto mode = lazy_long_texts_ || has_longer_word(text)
                          ? QTextOption::WrapAnywhere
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
        const QStringView kept = long_->text();
        return {reinterpret_cast<const char16_t*>(kept.data()),
                static_cast<std::size_t>(kept.size())};
    }
    // The raw text keeps every character as typed (toPlainText would turn no-break
    // spaces into blanks); its paragraph and line separators are line breaks.
    const QString raw = document()->toRawText();
    const auto breaks = static_cast<std::size_t>(raw.count(QChar::ParagraphSeparator) +
                                                 raw.count(QChar::LineSeparator));
    // Sized once and written in place: growing a long text's buffer copies it
    // into fresh memory.
    std::u16string out(static_cast<std::size_t>(raw.size()) + breaks, u'\0');
    char16_t* to = out.data();
    for (const QChar q : raw) {
        const char16_t c = q.unicode();
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            *to++ = u'\r';
            *to++ = u'\n';
        } else {
            *to++ = c;
        }
    }
    return out;
}

void TextBox::set_text(std::u16string_view text) {
    if (may_keep_apart(text)) {
        std::u16string copy(text);
        if (keep_apart(copy)) {
            return;
        }
    }
    put_in_document(text);
}

void TextBox::adopt_text(std::u16string&& text) {
    if (!may_keep_apart(text) || !keep_apart(text)) {
        put_in_document(text);
    }
}

bool TextBox::may_keep_apart(std::u16string_view text) const {
    // A screen reader reads the document, so it gets the text there.
    return lazy_long_texts_ && std::cmp_greater(text.size(), kLongParagraph) &&
           !QAccessible::isActive() &&
           LongLines::may_suit(QStringView(text.data(), static_cast<qsizetype>(text.size())),
                               font());
}

bool TextBox::keep_apart(std::u16string& text) {
    // Broken into lines before anything changes: a character that the lines
    // cannot measure leaves the text to the document, as it was.
    auto lines = std::make_unique<LongLines>(std::move(text), font());
    if (!lines->wrap(line_width())) {
        text = lines->take_text();
        return false;
    }
    setUndoRedoEnabled(false); // nothing before the program's write can be undone
    setting_text_ = true;
    {
        // One textChanged for the whole change, with the new text in place.
        const QSignalBlocker quiet(this);
        long_ = std::move(lines);
        caret_ = anchor_ = 0;
        caret_x_ = -1;
        page_caret_y_.reset();
        mouse_selecting_ = false;
        choose_wrap(long_->text());
        if (!document()->isEmpty()) {
            document()->clear();
        }
        setUndoRedoEnabled(!isReadOnly());
    }
    verticalScrollBar()->setValue(0);
    kept_offset_ = top_line_offset(0);
    fit_long_view();
    viewport()->update();
    emit textChanged();
    setting_text_ = false;
    return true;
}

void TextBox::put_in_document(std::u16string_view text) {
    QString plain;
    if (text.find(u'\r') == std::u16string_view::npos) {
        plain = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    } else {
        // Of the text's size exactly: the document's copy of it is made as large
        // as its room, and kept.
        plain = QString(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
        auto* to = reinterpret_cast<char16_t*>(plain.data());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                continue; // the LF that follows stands for the pair
            }
            *to++ = text[i] == u'\r' ? u'\n' : text[i];
        }
        plain.truncate(to - reinterpret_cast<const char16_t*>(plain.constData()));
    }
    setUndoRedoEnabled(false); // nothing before the program's write can be undone
    setting_text_ = true;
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
        fill_document(QString::fromStdU16String(kept->take_text()));
    }
    setting_text_ = false;
    // The paragraph's lines are counted once it is laid out, and only then can
    // the scroll bar reach the line that was at the top.
    blockBoundingRect(document()->firstBlock());
    QTextCursor cursor(document());
    cursor.setPosition(anchor_);
    cursor.setPosition(caret_, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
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
            line.naturalTextRect().height(), line.height()};
}

qreal TextBox::line_width() const {
    return viewport()->width() - 2 * document()->documentMargin();
}

void TextBox::fit_long_view() {
    if (!long_) {
        return;
    }
    if (!long_->wrap(line_width())) {
        take_into_document(); // in a box too wide for the lines to measure
        return;
    }
    const qreal margin = document()->documentMargin();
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
        return long_->text().toString();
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
                             std::function<void()> run, std::function<bool()> allowed) {
    menu_entries_.push_back({name, text, needs, std::move(run), std::move(allowed)});
}

void TextBox::selectAll() {
    if (long_) {
        anchor_ = 0;
        put_caret(static_cast<int>(long_->text().size()), true);
        offer_kept_selection();
        return;
    }
    QPlainTextEdit::selectAll();
}

int TextBox::caret_position() const {
    return long_ ? caret_ : textCursor().position();
}

int TextBox::anchor_position() const {
    return long_ ? anchor_ : textCursor().anchor();
}

void TextBox::paste() {
    take_into_document();
    QPlainTextEdit::paste();
}

std::unique_ptr<QMenu> TextBox::context_menu(QPoint at) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu(at));
    if (long_) {
        keep_menu_on_kept_text(menu.get());
    }
    if (menu_entries_.empty()) {
        return menu;
    }
    menu->addSeparator();
    for (const MenuEntry& entry : menu_entries_) {
        QAction* action = menu->addAction(entry.text);
        action->setObjectName(entry.name);
        action->setEnabled((entry.needs == EntryNeeds::Text ? !empty() : canPaste()) &&
                           (!entry.allowed || entry.allowed()));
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
    // The lines in sight and the one below them laid out together, as the
    // document lays them out: a selection is drawn as it is there, where the
    // last line of a layout would also mark the paragraph's end.
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    painter.setPen(palette().text().color());
    // The line above the top one too: part of a pixel of it can show.
    const int top = std::max(0, verticalScrollBar()->value() - 1);
    int below = top;
    while (below < long_->count() && line_top(below) <= viewport()->height()) {
        ++below;
    }
    const std::unique_ptr<QTextLayout> layout = lay_out_lines(top, below - top + 1);
    const int begin = long_->start(top);
    const int end = begin + static_cast<int>(layout->text().size());
    QList<QTextLayout::FormatRange> selections;
    const auto [low, high] = kept_selection();
    // A selection from before the laid-out lines starts before them here too:
    // the layout draws a line selected whole as one rectangle, and a line where
    // the selection starts glyph by glyph, a pixel apart at the edge.
    const int from = std::max(low, begin - 1);
    const int to = std::min(high, end);
    if (from < to) {
        const auto group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        QTextLayout::FormatRange selection;
        selection.start = from - begin;
        selection.length = to - from;
        selection.format.setBackground(palette().brush(group, QPalette::Highlight));
        selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selections.append(selection);
    }
    const QPointF at(0, line_top(top));
    layout->draw(&painter, at, selections);
    if (caret_shown_ && caret_ >= begin && caret_ <= end) {
        layout->drawCursor(&painter, at, caret_ - begin, cursorWidth());
    }
}

qreal TextBox::line_top(int index) const {
    return index * line_heights().step - kept_offset_;
}

qreal TextBox::top_line_offset(int top) const {
    // How far the document's view counts its text scrolled for a top line: to the
    // bottom of the line above it, or up by the margin at the top.
    const auto [height, natural, reach] = line_heights();
    return top == 0 ? -document()->documentMargin() : height * (top - 1) + natural;
}

std::unique_ptr<QTextLayout> TextBox::lay_out_lines(int first, int count) const {
    const int last = std::min(first + count - 1, long_->count() - 1);
    const int begin = long_->start(first);
    const int end =
        last + 1 < long_->count() ? long_->start(last + 1) : static_cast<int>(long_->text().size());
    auto layout = std::make_unique<QTextLayout>(long_->text().mid(begin, end - begin).toString(),
                                                document()->defaultFont());
    layout->setTextOption(document()->defaultTextOption());
    const qreal margin = document()->documentMargin();
    layout->beginLayout();
    for (int index = first; index <= last; ++index) {
        QTextLine line = layout->createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(viewport()->width() - 2 * margin);
        line.setPosition(QPointF(margin, line_top(index) - line_top(first)));
    }
    layout->endLayout();
    return layout;
}

int TextBox::position_at(QPointF point) const {
    // As the document finds it: the line whose text the point is level with; in
    // the gap below a line's text, the end of that line.
    const auto [height, natural, reach] = line_heights();
    const int top = verticalScrollBar()->value();
    const int index = top + static_cast<int>(std::floor((point.y() - line_top(top)) / height));
    const int size = static_cast<int>(long_->text().size());
    if (index < 0) {
        return 0;
    }
    if (index >= long_->count()) {
        return size;
    }
    if (point.y() >= line_top(index) + natural) {
        return index + 1 < long_->count() ? long_->start(index + 1) : size;
    }
    return long_->start(index) + lay_out_lines(index, 2)->lineAt(0).xToCursor(point.x());
}

void TextBox::put_caret(int position, bool keep_anchor, bool keep_x) {
    caret_ = position;
    page_caret_y_.reset();
    if (!keep_anchor) {
        anchor_ = position;
    }
    if (!keep_x) {
        caret_x_ = -1;
    }
    if (hasFocus()) {
        show_caret_now();
    }
    viewport()->update();
}

void TextBox::show_caret_now() {
    // Shown at once, then blinking as the document's caret does.
    caret_shown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash >= 2) {
        caret_blink_.start(flash / 2, this);
    }
}

std::pair<int, int> TextBox::kept_selection() const {
    return std::minmax(caret_, anchor_);
}

void TextBox::show_caret_line() {
    // As the document scrolls to its cursor: a line at or past the bottom comes up
    // to the lowest place where all its text shows; one above the top becomes the
    // top.
    const auto [height, natural, reach] = line_heights();
    const int line = long_->line_of(caret_);
    const qreal y = line_top(line);
    const qreal bottom = viewport()->rect().height();
    QScrollBar* bar = verticalScrollBar();
    if (y + natural >= bottom) {
        bar->setValue(std::max(0, static_cast<int>(std::ceil(line - (bottom - natural) / height))));
    } else if (y < 0) {
        bar->setValue(line);
    }
}

bool TextBox::handle_kept_key(QKeyEvent* event) {
    const int size = static_cast<int>(long_->text().size());
    if (event->matches(QKeySequence::SelectAll)) {
        anchor_ = 0;
        put_caret(size, true);
        offer_kept_selection();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy_kept_selection();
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
    const int line = long_->line_of(caret_);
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
        to = long_->next_word(caret_);
        break;
    case Move::PreviousWord:
        to = long_->previous_word(caret_);
        break;
    case Move::Down:
    case Move::Up: {
        const int target = line + (found->where == Move::Down ? 1 : -1);
        if (target < 0 || target >= long_->count()) {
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
            offer_kept_selection();
        }
        return true;
    }
    case Move::LineStart:
        to = long_->start(line);
        break;
    case Move::LineEnd:
        // Before a blank that ends a line that is not the last, as the document
        // does.
        to = line + 1 < long_->count() ? long_->start(line + 1) : size;
        if (line + 1 < long_->count() && long_->text().at(to - 1).isSpace()) {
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
        offer_kept_selection();
    }
    return true;
}

int TextBox::position_across(int line) {
    if (caret_x_ < 0) {
        const int from = long_->line_of(caret_);
        caret_x_ = lay_out_lines(from, 2)->lineAt(0).cursorToX(caret_ - long_->start(from));
    }
    return long_->start(line) + lay_out_lines(line, 2)->lineAt(0).xToCursor(caret_x_);
}

int TextBox::page_move(bool down) {
    // The document's one paragraph, in its own coordinates: line i stands i
    // steps below its top, and the box shows from `offset` down.
    const auto [step, natural, reach] = line_heights();
    const int count = long_->count();
    const qreal height = viewport()->rect().height();
    const auto offset = [this] { return -line_top(0); };
    show_caret_line();
    const int line = long_->line_of(caret_);
    if (!page_caret_y_) {
        page_caret_y_ = line_top(line);
    }
    qreal y = *page_caret_y_;
    QScrollBar* bar = verticalScrollBar();
    int target = line;
    if (down) {
        const qreal bottom = offset() + height;
        if ((count - 1) * step + reach + document()->documentMargin() <= bottom) {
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

void TextBox::copy_kept_selection() const {
    const auto [low, high] = kept_selection();
    if (low < high) {
        QGuiApplication::clipboard()->setText(long_->text().mid(low, high - low).toString());
    }
}

void TextBox::offer_kept_selection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto [low, high] = kept_selection();
    if (clipboard->supportsSelection() && low < high) {
        clipboard->setText(long_->text().mid(low, high - low).toString(), QClipboard::Selection);
    }
}

void TextBox::keep_menu_on_kept_text(QMenu* menu) {
    // The menu was made from the empty document: each of its entries is replaced
    // by one that looks the same and acts on the kept text.
    const bool selected = caret_ != anchor_;
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator()) {
            continue;
        }
        if (QMenu* inner = entry->menu(); inner != nullptr) {
            // Its entries find what they insert by their place in it, so they
            // stay there, each triggered by a stand-in once the text is in the
            // document.
            auto* stand_in = new QMenu(inner->title(), menu);
            for (QAction* original : inner->actions()) {
                if (original->isSeparator()) {
                    stand_in->addSeparator();
                    continue;
                }
                QAction* copy = stand_in->addAction(original->icon(), original->text());
                copy->setEnabled(original->isEnabled());
                connect(copy, &QAction::triggered, this, [this, original] {
                    take_into_document();
                    original->trigger();
                });
            }
            inner->setParent(stand_in, inner->windowFlags());
            stand_in->menuAction()->setEnabled(entry->isEnabled());
            menu->insertMenu(entry, stand_in);
            menu->removeAction(entry);
            continue;
        }
        auto* stand_in = new QAction(entry->icon(), entry->text(), menu);
        stand_in->setObjectName(entry->objectName());
        stand_in->setShortcut(entry->shortcut());
        stand_in->setShortcutVisibleInContextMenu(entry->isShortcutVisibleInContextMenu());
        stand_in->setEnabled(entry->isEnabled());
        const QString name = entry->objectName();
        if (name == QLatin1String("edit-copy")) {
            stand_in->setEnabled(selected);
            connect(stand_in, &QAction::triggered, this, [this] {
                if (long_) {
                    copy_kept_selection();
                }
            });
        } else if (name == QLatin1String("select-all")) {
            stand_in->setEnabled(true);
            connect(stand_in, &QAction::triggered, this, [this] { selectAll(); });
        } else {
            if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-delete")) {
                stand_in->setEnabled(selected);
            }
            entry->setParent(stand_in);
            connect(stand_in, &QAction::triggered, this, [this, entry] {
                take_into_document();
                entry->trigger();
            });
        }
        menu->insertAction(entry, stand_in);
        menu->removeAction(entry);
        entry->setObjectName(QString());
    }
}

void TextBox::resizeEvent(QResizeEvent* event) {
    const int top = verticalScrollBar()->value();
    QPlainTextEdit::resizeEvent(event);
    refit_long_view(top);
}

void TextBox::showEvent(QShowEvent* event) {
    const int top = verticalScrollBar()->value();
    QPlainTextEdit::showEvent(event);
    refit_long_view(top);
}

void TextBox::refit_long_view(int top) {
    // The base class set the scroll bar for its empty document.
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
        // As the document's view scrolls: by whole pixels, keeping the part of a
        // pixel left over, so that where a line lands depends on the way there
        // (down to the line, its offset is cut down to a whole pixel; up, it is
        // rounded up).
        const qreal target = top_line_offset(verticalScrollBar()->value());
        const auto whole = static_cast<int>(kept_offset_ - target);
        kept_offset_ = whole != 0 ? kept_offset_ - whole : target;
        viewport()->update();
        return;
    }
    QPlainTextEdit::scrollContentsBy(dx, dy);
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    if (long_ && event->button() == Qt::LeftButton &&
        (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        const int at = position_at(event->position());
        const bool extend = event->modifiers() & Qt::ShiftModifier;
        // A press in the selection may start dragging it: the document does that.
        const auto [low, high] = kept_selection();
        const bool in_selection = low < high && at >= low && at <= high;
        if (extend || !in_selection) {
            put_caret(at, extend);
            show_caret_line();
            mouse_selecting_ = true;
            event->accept();
            return;
        }
    }
    if (event->button() != Qt::RightButton) {
        take_into_document();
    }
    QPlainTextEdit::mousePressEvent(event);
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
    if (!long_) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    if (mouse_selecting_ && (event->buttons() & Qt::LeftButton)) {
        put_caret(position_at(event->position()), true);
        // Outside the box the text scrolls under the pointer, a line at a time.
        if (viewport()->rect().contains(event->position().toPoint())) {
            auto_scroll_.stop();
        } else if (!auto_scroll_.isActive()) {
            auto_scroll_.start(100, this);
        }
    }
    event->accept();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    auto_scroll_.stop();
    if (long_ && mouse_selecting_) {
        mouse_selecting_ = false;
        offer_kept_selection();
        event->accept();
        return;
    }
    mouse_selecting_ = false;
    QPlainTextEdit::mouseReleaseEvent(event);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    take_into_document();
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (long_ && handle_kept_key(event)) {
        event->accept();
        return;
    }
    // Keys the document leaves to the window (closing, the context menu, the
    // function keys) and modifiers alone leave the text kept; the document's
    // handler, which would ignore them, is not asked with the text outside it.
    // Tab moves the focus before it gets here.
    const int key = event->key();
    const bool left_to_window = key == Qt::Key_Shift || key == Qt::Key_Control ||
                                key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr ||
                                key == Qt::Key_Escape || key == Qt::Key_Menu ||
                                (key >= Qt::Key_F1 && key <= Qt::Key_F35);
    if (long_ && left_to_window) {
        event->ignore();
        return;
    }
    take_into_document();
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
        show_caret_now();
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
    if (event->timerId() == auto_scroll_.timerId()) {
        const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
        if (!long_) {
            auto_scroll_.stop();
            return;
        }
        put_caret(position_at(at), true);
        const QRect box = viewport()->rect();
        if (std::max(at.y() - box.top(), box.bottom() - at.y()) > box.height()) {
            verticalScrollBar()->triggerAction(at.y() < box.center().y()
                                                   ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd);
        }
        return;
    }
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
