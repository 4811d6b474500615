// SPDX-License-Identifier: MIT
#include "cipher/cipher_alphabet.h"
#include "windows/fonts.h"
#include "windows/long_lines.h"
#include "windows/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace vq {
namespace {

// The encoded box's size and font.
constexpr QSize kBoxSize(465, 233);

QFont unshaped_font() {
    QFont font = ms_sans_serif(9.75);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// An encoded-looking line: the cipher table's characters, blanks among them.
std::u16string encoded_line(int size, unsigned seed = 1) {
    const std::u16string_view table = CipherAlphabet::shared().entries();
    std::mt19937 random(seed);
    std::u16string text;
    for (int i = 0; i < size; ++i) {
        text.push_back(table[random() % table.size()]);
    }
    return text;
}

std::vector<int> layout_starts(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    std::vector<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

TEST(LongLinesTest, BreaksWhereTheTextLayoutBreaks) {
    const QFont font = unshaped_font();
    std::u16string with_blank_runs = encoded_line(20000, 7);
    for (std::size_t i = 1; i + 9 < with_blank_runs.size(); i += 97) {
        const std::size_t run = i % 8 + 1;
        with_blank_runs.replace(i - 1, run + 2, u'x' + std::u16string(run, u' ') + u'x');
    }
    const struct Case {
        const char* what;
        std::u16string text;
        qreal width;
    } cases[] = {
        {"the encoded box", encoded_line(60000), kBoxSize.width() - 19 - 8.0},
        {"a wide box", encoded_line(60000, 2), 1500},
        {"a box narrower than some characters", encoded_line(3000, 3), 6},
        {"runs of blanks", with_blank_runs, 300},
        {"leading blanks", u"        " + encoded_line(5000, 4), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = QString::fromStdU16String(c.text);
        ASSERT_TRUE(LongLines::may_suit(text, font));
        LongLines lines(c.text, font);
        ASSERT_TRUE(lines.wrap(c.width));
        std::vector<int> starts;
        for (int i = 0; i < lines.count(); ++i) {
            starts.push_back(lines.start(i));
        }
        const std::vector<int> expected = layout_starts(text, font, c.width);
        EXPECT_EQ(starts.size(), expected.size());
        const auto differ =
            std::mismatch(starts.begin(), starts.end(), expected.begin(), expected.end());
        EXPECT_TRUE(differ.first == starts.end())
            << "line " << (differ.first - starts.begin()) << " starts at " << *differ.first
            << ", not " << *differ.second;
    }
}

TEST(LongLinesTest, WordMovesLandWhereTheTextLayoutLands) {
    // Runs of blanks and of the characters that end words, next to each other
    // and at both ends, among the table's characters.
    const std::u16string pieces[] = {u"  ",  u"...", u" - ",          u"(x)", u"\"",
                                     u"a,b", u"\\|", u"\u00E0\u00F9", u"  ;", u"~"};
    std::u16string mixed = u"  " + encoded_line(40, 9);
    for (int i = 0; i < 40; ++i) {
        mixed += pieces[i % std::size(pieces)] + encoded_line(i % 7, 10 + i);
    }
    mixed += u". ";
    const struct Case {
        const char* what;
        std::u16string text;
    } cases[] = {
        {"short runs", mixed},
        // Longer than the few hundred characters that a move first looks at, up
        // to both ends: the move looks further.
        {"long runs", std::u16string(700, u'q') + std::u16string(600, u'.') + u"a" +
                          std::u16string(600, u' ') + std::u16string(300, u'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString qtext = QString::fromStdU16String(c.text);
        QTextLayout layout(qtext, unshaped_font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const LongLines lines(c.text, unshaped_font());
        for (int at = 0; at <= qtext.size(); ++at) {
            ASSERT_EQ(lines.next_word(at), layout.nextCursorPosition(at, QTextLayout::SkipWords))
                << "forward from " << at;
            ASSERT_EQ(lines.previous_word(at),
                      layout.previousCursorPosition(at, QTextLayout::SkipWords))
                << "back from " << at;
        }
    }
}

// Whether the lines take `text` in `font`, broken at `width`: the quick look
// first, then the breaks, which find the characters they cannot measure.
bool taken(const QString& text, const QFont& font, qreal width) {
    return LongLines::may_suit(text, font) && LongLines(text.toStdU16String(), font).wrap(width);
}

TEST(LongLinesTest, TakesOnlyTextsWhoseCharactersKeepTheirWidth) {
    const QString line = QString::fromStdU16String(encoded_line(100));
    // Every character below U+0100 that is not simple: the controls (line breaks
    // and tabs among them), DEL, U+0080 to U+00A0, the soft hyphen.
    std::vector<QChar> odd;
    for (char16_t c = 0; c <= 0xFF; ++c) {
        if (c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD) {
            odd.emplace_back(c);
        }
    }
    const struct Case {
        const char* what;
        QString text;
        bool taken;
    } cases[] = {
        {"an encoded line", line, true},
        {"a character past U+00FF", line + QChar(0x0101), false},
        {"one whose low byte is a letter", line + QChar(0x0141), false},
        {"a run of nine blanks", line + QString(9, u' ') + line, false},
    };
    // The breaks in a box narrower than a character, the encoded box, one as
    // wide as the line, and the widest they take (a unit short of 2^27).
    for (qreal width : {6.0, 438.0, 5000.0, 2097151.984375}) {
        SCOPED_TRACE(width);
        for (const Case& c : cases) {
            EXPECT_EQ(taken(c.text, unshaped_font(), width), c.taken) << c.what;
        }
        // Each character that no line can measure, wherever it stands: first,
        // after leading blanks, at each place of a group, among the last few.
        for (const QChar c : odd) {
            for (int at : {0, 3, 50, 51, 52, 53, 54, 55, 56, 57, 95, 99, 100}) {
                QString text = QString(3, u' ') + line;
                text.insert(at, c);
                EXPECT_FALSE(taken(text, unshaped_font(), width))
                    << "U+" << std::hex << int{c.unicode()} << std::dec << " at " << at;
            }
        }
    }
    // Runs of blanks are looked for at every ninth place only: a run of nine is
    // found wherever it starts, one of eight nowhere.
    for (int lead = 0; lead < 10; ++lead) {
        for (int run : {8, 9}) {
            const QString text = QString(lead, u'x') + QString(run, u' ') + line;
            EXPECT_EQ(LongLines::may_suit(text, unshaped_font()), run == 8)
                << run << " blanks after " << lead << " characters";
            EXPECT_EQ(LongLines::may_suit(line + QString(run, u' ') + QString(lead, u'x'),
                                          unshaped_font()),
                      run == 8)
                << run << " blanks before the last " << lead << " characters";
        }
    }
    EXPECT_FALSE(LongLines::may_suit(line, ms_sans_serif(9.75))) << "a shaped font";
    EXPECT_FALSE(LongLines(line.toStdU16String(), unshaped_font()).wrap(2097152))
        << "a box too wide for the breaks to tell an odd character";
    // A refusal leaves no lines, not even for a later width.
    LongLines refused((line + QChar(0x0009) + line).toStdU16String(), unshaped_font());
    EXPECT_FALSE(refused.wrap(438));
    EXPECT_EQ(refused.count(), 0);
    EXPECT_FALSE(refused.wrap(-1));
}

// A box as the decode window makes it, and one that always keeps its text in the
// document with the same font, side by side.
struct TwoBoxes {
    TwoBoxes() {
        lazy.use_long_view();
        for (TextBox* box : {&lazy, &plain}) {
            box->setFont(unshaped_font());
            box->resize(kBoxSize);
            box->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        }
    }
    void set_both(const std::u16string& text) {
        lazy.set_text(text);
        plain.set_text(text);
        QCoreApplication::processEvents();
    }

    TextBox lazy{QStringLiteral("lazy"), nullptr};
    TextBox plain{QStringLiteral("plain"), nullptr};
};

class LongViewTest : public ::testing::Test, protected TwoBoxes {};

// The two ways of showing a text look the same to the pixel, at the top, in the
// middle and at the end, scrolled down and up, just under and just over the
// length that switches.
TEST(LongViewLooks, LikeTheDocumentAtEveryScroll) {
    const int switch_length = 4096;
    for (int size : {switch_length, switch_length + 1, 300000}) {
        SCOPED_TRACE(size);
        // Fresh boxes: a document box scrolled before it takes a new text can keep
        // part of a pixel of that scroll.
        TwoBoxes boxes;
        TextBox& lazy = boxes.lazy;
        TextBox& plain = boxes.plain;
        boxes.set_both(encoded_line(size, static_cast<unsigned>(size)));
        EXPECT_EQ(lazy.in_long_view(), size > switch_length);
        EXPECT_FALSE(plain.in_long_view());
        QScrollBar* lazy_bar = lazy.verticalScrollBar();
        QScrollBar* plain_bar = plain.verticalScrollBar();
        ASSERT_EQ(lazy_bar->maximum(), plain_bar->maximum());
        EXPECT_EQ(lazy_bar->pageStep(), plain_bar->pageStep());
        // Down, then back up: scrolled up, the document's view rounds a line's
        // place the other way.
        const int last = lazy_bar->maximum();
        for (int top : {0, 1, last / 2, last, last - 1, last / 2 + 3, last / 2, 2, 1, 0}) {
            SCOPED_TRACE(top);
            lazy_bar->setValue(top);
            plain_bar->setValue(top);
            QCoreApplication::processEvents();
            EXPECT_TRUE(lazy.grab().toImage() == plain.grab().toImage());
        }
        // A narrower box wraps the long view's text again.
        lazy.resize(200, 150);
        plain.resize(200, 150);
        QCoreApplication::processEvents();
        EXPECT_EQ(lazy_bar->maximum(), plain_bar->maximum());
        EXPECT_EQ(lazy_bar->value(), plain_bar->value());
        EXPECT_TRUE(lazy.grab().toImage() == plain.grab().toImage());
    }
}

// A selection that starts above the box and runs through it looks as in the
// document, scrolled down or back up: the line above the top one can show a
// pixel of it.
TEST(LongViewLooks, ASelectionFromAboveLooksAsInTheDocument) {
    const std::u16string text = encoded_line(20000, 5);
    const struct Selection {
        const char* what;
        std::function<void(TextBox&)> make;
    } selections[] = {
        {"all", [](TextBox& box) { box.selectAll(); }},
        {"sixty lines from the start",
         [](TextBox& box) {
             for (int i = 0; i < 60; ++i) {
                 QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
             }
         }},
    };
    const std::vector<int> paths[] = {{40},       {40, 30}, {344},   {344, 330},
                                      {316, 330}, {17, 3},  {3, 17}, {100, 99}};
    for (const Selection& selection : selections) {
        for (const std::vector<int>& path : paths) {
            SCOPED_TRACE(testing::Message() << selection.what << ", scrolled to " << path.front()
                                            << " then " << path.back());
            TwoBoxes boxes;
            boxes.set_both(text);
            for (TextBox* box : {&boxes.lazy, &boxes.plain}) {
                selection.make(*box);
                for (int top : path) {
                    box->verticalScrollBar()->setValue(top);
                }
            }
            QCoreApplication::processEvents();
            ASSERT_TRUE(boxes.lazy.in_long_view());
            EXPECT_EQ(boxes.lazy.verticalScrollBar()->value(),
                      boxes.plain.verticalScrollBar()->value());
            EXPECT_TRUE(boxes.lazy.grab().toImage() == boxes.plain.grab().toImage());
        }
    }
}

// Some keys put a blank every few dozen characters into the encoded line, which
// word wrap would lay out whole: the encoded box breaks every text anywhere, from
// the start, short or long, so that such a line goes to the long view too.
TEST(LongViewLooks, ShortWordsBreakAnywhereToo) {
    std::u16string words = encoded_line(20000, 9);
    for (std::size_t i = 30; i < words.size(); i += 31) {
        words[i] = u' ';
    }
    EXPECT_EQ(TwoBoxes().lazy.wordWrapMode(), QTextOption::WrapAnywhere) << "before any text";
    for (std::size_t size : {std::size_t{40}, std::size_t{4096}, words.size()}) {
        SCOPED_TRACE(size);
        TwoBoxes boxes;
        boxes.lazy.set_text(std::u16string_view(words).substr(0, size));
        EXPECT_EQ(boxes.lazy.wordWrapMode(), QTextOption::WrapAnywhere);
        EXPECT_EQ(boxes.lazy.in_long_view(), size > 4096);
    }
}

// Whatever a user does to a text in the long view, the box ends as the document
// box does: the same text, caret, selection, scroll and clipboard, one edit
// reported, and undone by the same undo. Moving, selecting and copying leave the
// text in the long view; anything else takes it into the document.
TEST(LongViewActs, WhatAUserDoesEndsAsInTheDocument) {
    const std::u16string text = encoded_line(20000, 5);
    const QString original = QString::fromStdU16String(text);
    auto keys = [](TextBox& box, std::initializer_list<QKeySequence::StandardKey> which) {
        for (QKeySequence::StandardKey key : which) {
            const QKeyCombination combination = QKeySequence(key)[0];
            QTest::keyClick(&box, combination.key(), combination.keyboardModifiers());
        }
    };
    const struct Case {
        const char* what;
        std::function<void(TextBox&)> act;
        bool edits, stays_kept;
    } cases[] = {
        {"a click after scrolling, then a letter",
         [](TextBox& box) {
             box.verticalScrollBar()->setValue(40);
             QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(120, 37));
             QTest::keyClick(&box, Qt::Key_Z);
         },
         true, false},
        {"select-all and cut",
         [&](TextBox& box) {
             keys(box, {QKeySequence::SelectAll, QKeySequence::Cut});
         },
         true, false},
        {"select-all and copy",
         [&](TextBox& box) {
             keys(box, {QKeySequence::SelectAll, QKeySequence::Copy});
         },
         false, true},
        {"to the end and delete back",
         [](TextBox& box) {
             QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
             QTest::keyClick(&box, Qt::Key_Backspace);
         },
         true, false},
        {"Enter", [](TextBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, true, false},
        {"Escape and F1, which the window takes",
         [](TextBox& box) {
             for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F1, Qt::Key_Shift}) {
                 QTest::keyClick(&box, key);
             }
         },
         false, true},
        {"paste over all",
         [](TextBox& box) {
             QGuiApplication::clipboard()->setText(QStringLiteral("incollato"));
             box.selectAll();
             box.paste();
         },
         true, false},
        {"a click, moves along and across lines, then a selection copied",
         [&](TextBox& box) {
             box.verticalScrollBar()->setValue(40);
             QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(120, 37));
             keys(box, {QKeySequence::MoveToNextLine, QKeySequence::MoveToNextLine,
                        QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousLine,
                        QKeySequence::MoveToEndOfLine, QKeySequence::MoveToNextChar,
                        QKeySequence::MoveToEndOfLine, QKeySequence::MoveToPreviousChar,
                        QKeySequence::SelectNextLine, QKeySequence::SelectNextLine,
                        QKeySequence::SelectEndOfLine, QKeySequence::Copy});
         },
         false, true},
        {"moves that scroll, selections collapsed left and right",
         [&](TextBox& box) {
             keys(box, {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectPreviousLine,
                        QKeySequence::MoveToPreviousChar, QKeySequence::MoveToStartOfDocument});
             for (int i = 0; i < 30; ++i) {
                 keys(box, {QKeySequence::SelectNextLine});
             }
             keys(box, {QKeySequence::MoveToNextChar, QKeySequence::SelectStartOfLine,
                        QKeySequence::Copy, QKeySequence::MoveToPreviousLine});
         },
         false, true},
        {"page moves down and up, from a caret out of sight, selecting, then copy",
         [&](TextBox& box) {
             box.verticalScrollBar()->setValue(40);
             keys(box, {QKeySequence::MoveToNextPage, QKeySequence::MoveToNextPage,
                        QKeySequence::MoveToNextChar, QKeySequence::MoveToNextPage,
                        QKeySequence::SelectNextPage, QKeySequence::SelectNextPage,
                        QKeySequence::SelectPreviousPage, QKeySequence::Copy});
             for (int i = 0; i < 6; ++i) {
                 keys(box, {QKeySequence::MoveToPreviousPage});
             }
         },
         false, true},
        {"page moves at the end of the text and back",
         [&](TextBox& box) {
             keys(box,
                  {QKeySequence::MoveToEndOfDocument, QKeySequence::MoveToPreviousChar,
                   QKeySequence::MoveToNextPage, QKeySequence::MoveToPreviousPage,
                   QKeySequence::MoveToPreviousPage, QKeySequence::SelectNextPage,
                   QKeySequence::SelectNextPage, QKeySequence::SelectNextPage, QKeySequence::Copy});
         },
         false, true},
        {"word moves from a caret out of sight, then selections by words copied",
         [&](TextBox& box) {
             box.verticalScrollBar()->setValue(40);
             for (int i = 0; i < 12; ++i) {
                 keys(box, {QKeySequence::MoveToNextWord});
             }
             keys(box, {QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord,
                        QKeySequence::SelectNextWord, QKeySequence::MoveToNextWord,
                        QKeySequence::SelectPreviousWord, QKeySequence::SelectPreviousWord,
                        QKeySequence::SelectPreviousWord, QKeySequence::Copy,
                        QKeySequence::MoveToEndOfDocument, QKeySequence::MoveToNextWord,
                        QKeySequence::SelectPreviousWord, QKeySequence::SelectPreviousWord});
         },
         false, true},
        {"a drag, out of the box and back, a shift-click, copy",
         [&](TextBox& box) {
             QTest::mousePress(box.viewport(), Qt::LeftButton, {}, QPoint(30, 20));
             for (int y : {40, 90, 150, 260, 170}) {
                 QMouseEvent move(QEvent::MouseMove, QPointF(200, y),
                                  box.viewport()->mapToGlobal(QPointF(200, y)), Qt::NoButton,
                                  Qt::LeftButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(box.viewport(), &move);
             }
             QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, QPoint(200, 170));
             QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 60));
             keys(box, {QKeySequence::Copy});
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh boxes, as above.
        TwoBoxes boxes;
        TextBox& lazy = boxes.lazy;
        TextBox& plain = boxes.plain;
        boxes.set_both(text);
        ASSERT_TRUE(lazy.in_long_view());
        struct End {
            std::u16string text;
            int caret, anchor, top, edits;
            QString clipboard;
        };
        auto run = [&](TextBox& box) {
            QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
            QSignalSpy edited(&box, &TextBox::edited);
            box.setFocus();
            c.act(box);
            QCoreApplication::processEvents();
            return End{box.text(),
                       box.caret_position(),
                       box.anchor_position(),
                       box.verticalScrollBar()->value(),
                       static_cast<int>(edited.count()),
                       QGuiApplication::clipboard()->text()};
        };
        const End by_plain = run(plain);
        const End by_lazy = run(lazy);
        EXPECT_EQ(lazy.in_long_view(), c.stays_kept);
        EXPECT_TRUE(by_lazy.text == by_plain.text);
        EXPECT_EQ(by_lazy.caret, by_plain.caret);
        EXPECT_EQ(by_lazy.anchor, by_plain.anchor);
        EXPECT_EQ(by_lazy.top, by_plain.top);
        EXPECT_EQ(by_lazy.clipboard.toStdString(), by_plain.clipboard.toStdString());
        EXPECT_EQ(by_lazy.edits, c.edits ? 1 : 0);
        EXPECT_EQ(by_lazy.text != text, c.edits);
        if (c.stays_kept) {
            // What the view shows: the selection, where the document shows it.
            lazy.clearFocus();
            plain.clearFocus();
            QCoreApplication::processEvents();
            EXPECT_TRUE(lazy.grab().toImage() == plain.grab().toImage());
            // Taken into the document later, by Insert, which switches typing
            // over, the text keeps its caret and selection.
            QTest::keyClick(&lazy, Qt::Key_Insert);
            QTest::keyClick(&plain, Qt::Key_Insert);
            EXPECT_FALSE(lazy.in_long_view());
            EXPECT_EQ(lazy.caret_position(), plain.caret_position());
            EXPECT_EQ(lazy.anchor_position(), plain.anchor_position());
        }
        if (c.edits) {
            QTest::keyClick(&lazy, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(lazy.plain_text() == original);
        }
    }
}

// Tab from the long view moves the focus on, as from the document, and the text
// stays in the long view.
TEST(LongViewActs, TabMovesTheFocusOn) {
    QWidget window;
    auto* box = new TextBox(QStringLiteral("lazy"), &window);
    box->use_long_view();
    box->setTabChangesFocus(true);
    box->resize(kBoxSize);
    auto* next = new QPushButton(QStringLiteral("avanti"), &window);
    next->move(0, kBoxSize.height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    box->set_text(encoded_line(9000, 3));
    box->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_TRUE(box->in_long_view());
}

// The long view's timers tick on the box: a drag held below the box scrolls the
// text on a line at a time, selecting as it goes, until the button is released;
// the caret blinks.
TEST_F(LongViewTest, ItsTimersScrollAHeldDragAndBlinkTheCaret) {
    set_both(encoded_line(20000, 3));
    QApplication::setActiveWindow(&lazy);
    lazy.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lazy));
    QWidget* area = lazy.viewport();
    QScrollBar* bar = lazy.verticalScrollBar();
    const QPoint below(200, area->height() + 40);
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(30, 20));
    const int anchor = lazy.anchor_position();
    QCursor::setPos(area->mapToGlobal(below));
    QMouseEvent move(QEvent::MouseMove, QPointF(below), area->mapToGlobal(QPointF(below)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &move);
    const int first_caret = lazy.caret_position();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() >= 3; }, 3000)) << bar->value();
    EXPECT_GT(lazy.caret_position(), first_caret);
    QTest::mouseRelease(area, Qt::LeftButton, {}, below);
    const int top = bar->value();
    const int caret = lazy.caret_position();
    QTest::qWait(300);
    EXPECT_EQ(bar->value(), top) << "released";
    EXPECT_EQ(lazy.caret_position(), caret);
    EXPECT_EQ(lazy.anchor_position(), anchor);
    EXPECT_TRUE(lazy.in_long_view());

    // Shown at once after a click, then hidden, then shown again. The selection
    // goes first: a press in it would start dragging it, in the document.
    QTest::keyClick(&lazy, Qt::Key_Left);
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(30, 20));
    ASSERT_TRUE(lazy.in_long_view());
    const QImage shown = lazy.grab().toImage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lazy.grab().toImage() != shown; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lazy.grab().toImage() == shown; }, 3000));
}

// A click anywhere in the box puts the caret where the document puts it: on each
// line, between lines, past a line's end, above and below the text.
TEST_F(LongViewTest, AClickPutsTheCaretWhereTheDocumentPutsIt) {
    set_both(encoded_line(9000, 7));
    for (int top : {0, 3}) {
        lazy.verticalScrollBar()->setValue(top);
        plain.verticalScrollBar()->setValue(top);
        for (int y = -2; y < kBoxSize.height(); y += 3) {
            for (int x : {0, 4, 57, 230, 440, 470}) {
                QTest::mouseClick(plain.viewport(), Qt::LeftButton, {}, QPoint(x, y));
                QTest::mouseClick(lazy.viewport(), Qt::LeftButton, {}, QPoint(x, y));
                ASSERT_EQ(lazy.caret_position(), plain.caret_position())
                    << "top " << top << " at " << x << "," << y;
                ASSERT_EQ(lazy.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
            }
        }
    }
    EXPECT_TRUE(lazy.in_long_view());
}

// The context menu's entries as a user sees them: name, text, shortcut, state.
std::vector<std::string> menu_entries(TextBox& box) {
    std::vector<std::string> seen;
    const std::unique_ptr<QMenu> menu = box.context_menu();
    for (QAction* entry : menu->actions()) {
        seen.push_back((entry->objectName() + u'|' + entry->text() + u'|' +
                        entry->shortcut().toString() +
                        QString::fromUtf16(entry->isEnabled() ? u"|on" : u"|off"))
                           .toStdString());
    }
    return seen;
}

// The context menu of the long view offers what the document box's offers, and its
// copy and select-all work in the view.
TEST_F(LongViewTest, TheContextMenuOffersWhatTheDocumentOffers) {
    const std::u16string text = encoded_line(12000, 9);
    set_both(text);
    QGuiApplication::clipboard()->setText(QStringLiteral("negli appunti"));
    EXPECT_EQ(menu_entries(lazy), menu_entries(plain));
    auto trigger = [](TextBox& box, const char* name) {
        const std::unique_ptr<QMenu> menu = box.context_menu();
        QAction* entry = menu->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(entry, nullptr) << name;
        entry->trigger();
    };
    trigger(lazy, "select-all");
    trigger(plain, "select-all");
    EXPECT_EQ(menu_entries(lazy), menu_entries(plain));
    trigger(lazy, "edit-copy");
    EXPECT_TRUE(lazy.in_long_view());
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == QString::fromStdU16String(text));
    QGuiApplication::clipboard()->setText(QStringLiteral("incollato"));
    trigger(lazy, "edit-paste");
    trigger(plain, "edit-paste");
    EXPECT_FALSE(lazy.in_long_view());
    EXPECT_EQ(lazy.plain_text().toStdString(), "incollato");
    EXPECT_EQ(plain.plain_text().toStdString(), "incollato");
}

// A long text that the long view's lines cannot measure, by a character that only
// their breaks find, is the document's: whole, shown as the document box shows
// it, with the same changes, whether the box is handed a copy or the text itself.
TEST(LongViewLooks, ATextWithACharacterTheLinesCannotMeasureIsTheDocuments) {
    const std::u16string line = encoded_line(20000, 11);
    const struct Case {
        const char* what;
        std::u16string text;
    } cases[] = {
        {"line breaks near the end", line + u"\r\n" + encoded_line(30, 12) + u"\r\n"},
        {"a soft hyphen first", u'\u00AD' + line},
        {"a tab in the middle", line.substr(0, 9001) + u'\t' + line.substr(9001)},
        {"a no-break blank among the last few", line + u"ab\u00A0c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool adopted : {false, true}) {
            // Each box already holds a long line, which the lazy one shows in its long view.
            TwoBoxes boxes;
            boxes.set_both(encoded_line(10000, 13));
            ASSERT_TRUE(boxes.lazy.in_long_view());
            QSignalSpy changed(&boxes.lazy, &QPlainTextEdit::textChanged);
            QSignalSpy edited(&boxes.lazy, &TextBox::edited);
            QSignalSpy plain_changed(&boxes.plain, &QPlainTextEdit::textChanged);
            if (adopted) {
                boxes.lazy.adopt_text(std::u16string(c.text));
            } else {
                boxes.lazy.set_text(c.text);
            }
            boxes.plain.set_text(c.text);
            QCoreApplication::processEvents();
            EXPECT_FALSE(boxes.lazy.in_long_view());
            EXPECT_EQ(changed.count(), plain_changed.count());
            EXPECT_EQ(edited.count(), 0);
            EXPECT_TRUE(boxes.lazy.text() == boxes.plain.text());
            EXPECT_EQ(boxes.lazy.plain_text().size(), boxes.plain.plain_text().size());
            EXPECT_TRUE(boxes.lazy.grab().toImage() == boxes.plain.grab().toImage());
        }
    }
}

// A paste or a drop whose result is one long line leaves the text in the long
// view, and the box ends as the document box does: the same text, caret,
// selection, scroll, pixels, edits and menu; undo and redo take the pastes back
// and forth as in the document. Where the result is not such a line, or the box
// holds an undo of its own, the document takes the paste.
TEST(LongViewPastes, APastedLongLineEndsAsInTheDocument) {
    const std::u16string line = encoded_line(20000, 21);
    const QString pasted = QString::fromStdU16String(encoded_line(15000, 22));
    auto key = [](TextBox& box, QKeySequence::StandardKey which) {
        const QKeyCombination combination = QKeySequence(which)[0];
        QTest::keyClick(&box, combination.key(), combination.keyboardModifiers());
    };
    auto menu_paste = [](TextBox& box) {
        const std::unique_ptr<QMenu> menu = box.context_menu();
        QAction* entry = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
    };
    auto drop = [](TextBox& box, const QString& text, QPoint at) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box.viewport(), &move);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box.viewport(), &dropped);
    };
    const struct Case {
        const char* what;
        std::u16string before; // the program's write
        QString clipboard;
        std::function<void(TextBox&)> act;
        int edits; // the user's, each undone and redone
        bool in_view;
    } cases[] = {
        {"Ctrl+V into the empty box", u"", pasted,
         [&](TextBox& box) { key(box, QKeySequence::Paste); }, 1, true},
        {"paste over all, as the window's paste entries do", u"vecchio", pasted,
         [](TextBox& box) {
             box.selectAll();
             box.paste();
         },
         1, true},
        {"the context menu's paste into the empty box", u"", pasted, menu_paste, 1, true},
        {"a drop into the empty box", u"", pasted,
         [&](TextBox& box) { drop(box, pasted, QPoint(40, 30)); }, 1, true},
        {"a drop into a short line, between its letters", u"abcdef", pasted,
         [&](TextBox& box) { drop(box, pasted, QPoint(14, 8)); }, 1, true},
        {"a short paste over a selection in a long line", line, QStringLiteral("incollato"),
         [&](TextBox& box) {
             box.verticalScrollBar()->setValue(40);
             QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(120, 37));
             key(box, QKeySequence::SelectNextLine);
             key(box, QKeySequence::SelectNextLine);
             key(box, QKeySequence::Paste);
         },
         1, true},
        {"two pastes: at the end of a long line, then over its start", line, pasted,
         [&](TextBox& box) {
             key(box, QKeySequence::MoveToEndOfDocument);
             key(box, QKeySequence::Paste);
             key(box, QKeySequence::MoveToStartOfDocument);
             key(box, QKeySequence::SelectNextLine);
             key(box, QKeySequence::Paste);
         },
         2, true},
        {"a paste that brings a line break", u"", pasted + QStringLiteral("\nriga"),
         [&](TextBox& box) { key(box, QKeySequence::Paste); }, 1, false},
        {"a paste whose result is short", u"", QStringLiteral("breve"),
         [&](TextBox& box) { key(box, QKeySequence::Paste); }, 1, false},
        {"a paste after typing, which the document can undo", u"", pasted,
         [&](TextBox& box) {
             QTest::keyClick(&box, Qt::Key_A);
             key(box, QKeySequence::Paste);
         },
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoBoxes boxes;
        boxes.set_both(c.before);
        struct End {
            std::u16string text;
            int caret, anchor, top, edits, changes;
            std::vector<std::string> menu;
        };
        auto look = [](TextBox& box, int edits, int changes) {
            return End{box.text(),
                       box.caret_position(),
                       box.anchor_position(),
                       box.verticalScrollBar()->value(),
                       edits,
                       changes,
                       menu_entries(box)};
        };
        auto run = [&](TextBox& box) {
            QGuiApplication::clipboard()->setText(c.clipboard);
            QSignalSpy edited(&box, &TextBox::edited);
            QSignalSpy changed(&box, &QPlainTextEdit::textChanged);
            box.setFocus();
            c.act(box);
            QCoreApplication::processEvents();
            return look(box, static_cast<int>(edited.count()), static_cast<int>(changed.count()));
        };
        auto expect_same = [](const End& lazy, const End& plain) {
            EXPECT_TRUE(lazy.text == plain.text) << lazy.text.size() << " " << plain.text.size();
            EXPECT_EQ(lazy.caret, plain.caret);
            EXPECT_EQ(lazy.anchor, plain.anchor);
            EXPECT_EQ(lazy.top, plain.top);
            EXPECT_EQ(lazy.edits, plain.edits);
            EXPECT_EQ(lazy.changes, plain.changes);
            EXPECT_EQ(lazy.menu, plain.menu);
        };
        const End by_plain = run(boxes.plain);
        const End by_lazy = run(boxes.lazy);
        EXPECT_EQ(boxes.lazy.in_long_view(), c.in_view);
        EXPECT_EQ(by_lazy.edits, c.edits);
        expect_same(by_lazy, by_plain);
        if (c.in_view) {
            // (The document of a box with the long view breaks anywhere, where
            // the plain box may keep words whole.)
            boxes.lazy.clearFocus();
            boxes.plain.clearFocus();
            QCoreApplication::processEvents();
            EXPECT_TRUE(boxes.lazy.grab().toImage() == boxes.plain.grab().toImage());
        }
        // Each paste undone, then done again, as the document does it.
        for (auto step : {QKeySequence::Undo, QKeySequence::Redo}) {
            for (int i = 0; i < c.edits; ++i) {
                SCOPED_TRACE(step == QKeySequence::Undo ? "undo" : "redo");
                key(boxes.plain, step);
                key(boxes.lazy, step);
                QCoreApplication::processEvents();
                expect_same(look(boxes.lazy, 0, 0), look(boxes.plain, 0, 0));
            }
        }
    }
}

// The text as a press reads it: from either box the same as text(), and not
// copied out of the long view.
TEST_F(LongViewTest, ATextViewIsTheTextNotCopiedOutOfTheLongView) {
    for (const std::u16string& text : {encoded_line(9000, 3), std::u16string(u"due\r\nrighe")}) {
        set_both(text);
        EXPECT_EQ(lazy.in_long_view(), text.size() > 4096);
        for (TextBox* box : {&lazy, &plain}) {
            std::u16string room;
            const std::u16string_view read = box->text_view(room);
            EXPECT_TRUE(read == text) << box->objectName().toStdString();
            EXPECT_EQ(room.empty(), box->in_long_view()) << box->objectName().toStdString();
        }
    }
}

// The program's own write of a long text is one change, not an edit, and cannot be
// undone into what the box held before.
TEST_F(LongViewTest, SetTextOfALongTextIsOneChangeAndNoEdit) {
    lazy.set_text(u"scritto a mano");
    QSignalSpy changed(&lazy, &QPlainTextEdit::textChanged);
    QSignalSpy edited(&lazy, &TextBox::edited);
    const std::u16string text = encoded_line(10000);
    std::vector<std::u16string> seen;
    QObject::connect(&lazy, &QPlainTextEdit::textChanged, [&] { seen.push_back(lazy.text()); });
    lazy.set_text(text);
    EXPECT_TRUE(seen == std::vector<std::u16string>{text}) << seen.size() << " changes";
    EXPECT_EQ(edited.count(), 0);
    EXPECT_FALSE(lazy.empty());
    EXPECT_FALSE(lazy.document()->isUndoAvailable());
    lazy.set_text(u"");
    EXPECT_FALSE(lazy.in_long_view());
    EXPECT_TRUE(lazy.empty());
}

} // namespace
} // namespace vq
