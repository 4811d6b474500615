// SPDX-License-Identifier: MIT
#include "windows/text_box.h"

#include "windows/long_lines.h"
#include "windows/long_view.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace vq {

namespace {

// Longer than any line of the program's boxes: a word this long is broken
// anywhere by either wrap mode, so word wrap only costs time on it.
constexpr qsizetype kLongestWord = 256;
// A paragraph whose layout is worth keeping between uses, and past which a box
// with the long view shows it there.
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

void TextBox::use_long_view() {
    uses_long_view_ = true;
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
    const auto mode = uses_long_view_ || has_longer_word(text)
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
    if (long_view_) {
        const QStringView shown = long_view_->text();
        return {reinterpret_cast<const char16_t*>(shown.data()),
                static_cast<std::size_t>(shown.size())};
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

std::u16string_view TextBox::text_view(std::u16string& room) const {
    if (long_view_) {
        const QStringView shown = long_view_->text();
        return {reinterpret_cast<const char16_t*>(shown.data()),
                static_cast<std::size_t>(shown.size())};
    }
    room = text();
    return room;
}

void TextBox::set_text(std::u16string_view text) {
    if (suits_long_view(text)) {
        std::u16string copy(text);
        if (show_in_long_view(copy)) {
            return;
        }
    }
    put_in_document(text);
}

void TextBox::adopt_text(std::u16string&& text) {
    if (!suits_long_view(text) || !show_in_long_view(text)) {
        put_in_document(text);
    }
}

bool TextBox::suits_long_view(std::u16string_view text) const {
    // A screen reader reads the document, so it gets the text there.
    return uses_long_view_ && std::cmp_greater(text.size(), kLongParagraph) &&
           !QAccessible::isActive() &&
           LongLines::may_suit(QStringView(text.data(), static_cast<qsizetype>(text.size())),
                               font());
}

bool TextBox::show_in_long_view(std::u16string& text) {
    // Broken into lines before anything changes: a character that the lines
    // cannot measure leaves the text to the document, as it was.
    std::unique_ptr<LongView> view = LongView::make(*this, text);
    if (!view) {
        return false;
    }
    pastes_.clear();
    // The view shows its text from the top: the bar goes there first, so that
    // neither the old text's view nor the new one scrolls on the way.
    verticalScrollBar()->setValue(0);
    setUndoRedoEnabled(false); // nothing before the program's write can be undone
    setting_text_ = true;
    {
        // One textChanged for the whole change, with the new text in place.
        const QSignalBlocker quiet(this);
        long_view_ = std::move(view);
        choose_wrap(long_view_->text());
        if (!document()->isEmpty()) {
            document()->clear();
        }
        setUndoRedoEnabled(!isReadOnly());
    }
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
    long_view_.reset();
    pastes_.clear();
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
    if (!long_view_) {
        return;
    }
    const int top = verticalScrollBar()->value();
    const std::unique_ptr<LongView> view = std::move(long_view_);
    const std::vector<Paste> pastes = std::move(pastes_);
    pastes_.clear();
    setting_text_ = true;
    {
        const QSignalBlocker quiet(this); // the text is the same
        // The text before the pastes, then each paste again as the document's own
        // edit, so that the document's undo takes them back as it takes back its
        // own pastes.
        std::u16string text = view->take_text();
        std::vector<std::u16string> inserted(pastes.size());
        for (std::size_t i = pastes.size(); i-- > 0;) {
            const Paste& paste = pastes[i];
            const auto low = static_cast<std::size_t>(std::min(paste.anchor, paste.caret));
            const auto size = static_cast<std::size_t>(paste.inserted);
            inserted[i] = text.substr(low, size);
            text.replace(low, size, paste.removed);
        }
        fill_document(QString::fromStdU16String(text));
        for (std::size_t i = 0; i < pastes.size(); ++i) {
            QTextCursor cursor(document());
            cursor.setPosition(pastes[i].anchor);
            cursor.setPosition(pastes[i].caret, QTextCursor::KeepAnchor);
            cursor.beginEditBlock();
            cursor.insertText(QString::fromStdU16String(inserted[i]));
            cursor.endEditBlock();
        }
    }
    setting_text_ = false;
    // The paragraph's lines are counted once it is laid out, and only then can
    // the scroll bar reach the line that was at the top.
    blockBoundingRect(document()->firstBlock());
    QTextCursor cursor(document());
    cursor.setPosition(view->anchor());
    cursor.setPosition(view->caret(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(top);
    viewport()->update();
}

void TextBox::fit_long_view() {
    if (long_view_ && !long_view_->fit()) {
        take_into_document(); // in a box too wide for the lines to measure
    }
}

void TextBox::refit_long_view(int top) {
    // The base class set the scroll bar for its empty document.
    if (long_view_) {
        fit_long_view();
        verticalScrollBar()->setValue(top);
    }
}

bool TextBox::empty() const {
    return !long_view_ && document()->isEmpty();
}

QString TextBox::plain_text() const {
    if (long_view_) {
        return long_view_->text().toString();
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
    if (long_view_) {
        long_view_->select_all();
        return;
    }
    QPlainTextEdit::selectAll();
}

void TextBox::copy() {
    if (long_view_) {
        long_view_->copy();
        return;
    }
    QPlainTextEdit::copy();
}

int TextBox::caret_position() const {
    return long_view_ ? long_view_->caret() : textCursor().position();
}

int TextBox::anchor_position() const {
    return long_view_ ? long_view_->anchor() : textCursor().anchor();
}

void TextBox::paste() {
    // Through insertFromMimeData(), which leaves the text in the long view where
    // it can.
    QPlainTextEdit::paste();
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText() && paste_into_long_view(source->text())) {
        return;
    }
    take_into_document();
    QPlainTextEdit::insertFromMimeData(source);
}

bool TextBox::paste_into_long_view(const QString& pasted, std::optional<int> at) {
    // A document with an undo of its own would lose it with its text; one of
    // several paragraphs does not become one by a paste that the view takes.
    if (!uses_long_view_ || isReadOnly() ||
        (!long_view_ && (document()->isUndoAvailable() || document()->blockCount() > 1))) {
        return false;
    }
    const int anchor = at ? *at : anchor_position();
    const int caret = at ? *at : caret_position();
    const auto [low, high] = std::minmax(anchor, caret);
    std::u16string room;
    const std::u16string_view old = text_view(room);
    const std::size_t size =
        old.size() - static_cast<std::size_t>(high - low) + static_cast<std::size_t>(pasted.size());
    if (std::cmp_less_equal(size, kLongParagraph)) {
        return false;
    }
    std::u16string text;
    text.reserve(size);
    text.append(old.substr(0, static_cast<std::size_t>(low)))
        .append(reinterpret_cast<const char16_t*>(pasted.utf16()),
                static_cast<std::size_t>(pasted.size()))
        .append(old.substr(static_cast<std::size_t>(high)));
    if (!suits_long_view(text)) {
        return false;
    }
    Paste paste{anchor, caret,
                std::u16string(old.substr(static_cast<std::size_t>(low),
                                          static_cast<std::size_t>(high - low))),
                static_cast<int>(pasted.size())};
    // Showing the text forgets the pastes before it, as a program's write does.
    std::vector<Paste> pastes = std::move(pastes_);
    pastes_.clear();
    const int top = verticalScrollBar()->value();
    if (!show_in_long_view(text)) {
        pastes_ = std::move(pastes);
        return false;
    }
    pastes.push_back(std::move(paste));
    pastes_ = std::move(pastes);
    // As the document's view: where it was, then as far as the caret needs.
    verticalScrollBar()->setValue(top);
    long_view_->put_caret_in_sight(low + static_cast<int>(pasted.size()));
    emit edited();
    return true;
}

std::unique_ptr<QMenu> TextBox::context_menu(QPoint at) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu(at));
    if (long_view_) {
        long_view_->adapt_menu(*menu, [this] { take_into_document(); });
        // The document's undo, once it takes the text, takes back the pastes.
        for (QAction* entry : menu->actions()) {
            if (!pastes_.empty() && entry->objectName() == QLatin1String("edit-undo")) {
                entry->setEnabled(true);
            }
        }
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
    if (long_view_) {
        long_view_->paint(event->rect());
        return;
    }
    QPlainTextEdit::paintEvent(event);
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

void TextBox::changeEvent(QEvent* event) {
    // Another font measures its characters anew; the document does that.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        take_into_document();
    }
    QPlainTextEdit::changeEvent(event);
}

void TextBox::scrollContentsBy(int dx, int dy) {
    if (long_view_) {
        long_view_->scroll();
        return;
    }
    QPlainTextEdit::scrollContentsBy(dx, dy);
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    if (long_view_ && long_view_->mouse_press(event)) {
        return;
    }
    // The right button's press leaves the text in the long view for the context
    // menu, which acts on it there.
    if (event->button() != Qt::RightButton) {
        take_into_document();
    }
    QPlainTextEdit::mousePressEvent(event);
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
    if (long_view_ && long_view_->mouse_move(event)) {
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (long_view_ && long_view_->mouse_release(event)) {
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    take_into_document();
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (long_view_ && long_view_->key_press(event)) {
        return;
    }
    // A paste from the clipboard, as the document takes it, but in the view where
    // the result suits it. (Ctrl+Shift+Insert pastes the selection: the
    // document's.)
    if (long_view_ && !isReadOnly() && event->matches(QKeySequence::Paste) &&
        event->modifiers() != (Qt::ControlModifier | Qt::ShiftModifier)) {
        paste();
        event->accept();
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

void TextBox::dropEvent(QDropEvent* event) {
    // A drop of text from elsewhere onto a box with no undo of its own goes
    // where a paste goes; the document does the rest (a move within the box, a
    // drop it refuses), as it draws the drag over it.
    const QMimeData* data = event->mimeData();
    if (uses_long_view_ && !isReadOnly() && event->source() == nullptr && data != nullptr &&
        data->hasText() && !document()->isUndoAvailable()) {
        const int at = cursorForPosition(event->position().toPoint()).position();
        if (paste_into_long_view(data->text(), at)) {
            event->acceptProposedAction();
            return;
        }
    }
    QPlainTextEdit::dropEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    // A screen reader that started after the text came reads it from the
    // document too.
    if (QAccessible::isActive()) {
        take_into_document();
    }
    QPlainTextEdit::focusInEvent(event);
    if (long_view_) {
        long_view_->focus_in();
    }
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (long_view_) {
        long_view_->focus_out();
    }
}

void TextBox::timerEvent(QTimerEvent* event) {
    // The long view's timers tick on the box.
    if (long_view_ && long_view_->timer(event)) {
        return;
    }
    QPlainTextEdit::timerEvent(event);
}

} // namespace vq
