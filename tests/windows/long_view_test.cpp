// SPDX-License-Identifier: MIT
#include "cipher/cipher_alphabet.h"
#include "windows/fonts.h"
#include "windows/long_lines.h"
#include "windows/text_box.h"

#include <QApplication>
#include <QClipboard>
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
        ASSERT_TRUE(LongLines::suits(text, font));
        LongLines lines(text, font);
        lines.wrap(c.width);
        std::vector<int> starts;
        for (int i = 0; i < lines.count(); ++i) {
            starts.push_back(static_cast<int>(lines.line(i).data() - lines.text().data()));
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

TEST(LongLinesTest, TakesOnlyTextsWhoseCharactersKeepTheirWidth) {
    const QString line = QString::fromStdU16String(encoded_line(100));
    const struct Case {
        const char* what;
        QString text;
        bool suits;
    } cases[] = {
        {"an encoded line", line, true},
        {"a line break", line + u'\n' + line, false},
        {"a no-break blank", line + QChar(0x00A0) + line, false},
        {"a soft hyphen", line + QChar(0x00AD) + line, false},
        {"a character past U+00FF", line + QChar(0x0101), false},
        {"a run of nine blanks", line + QString(9, u' ') + line, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LongLines::suits(c.text, unshaped_font()), c.suits) << c.what;
    }
    EXPECT_FALSE(LongLines::suits(line, ms_sans_serif(9.75))) << "a shaped font";
}

// A box as the decode window makes it, and one that always keeps its text in the
// document with the same font, side by side.
struct TwoBoxes {
    TwoBoxes() {
        lazy.show_long_texts_lazily();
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
// middle and at the end, just under and just over the length that switches.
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
        EXPECT_EQ(lazy.text_kept_apart(), size > switch_length);
        EXPECT_FALSE(plain.text_kept_apart());
        QScrollBar* lazy_bar = lazy.verticalScrollBar();
        QScrollBar* plain_bar = plain.verticalScrollBar();
        ASSERT_EQ(lazy_bar->maximum(), plain_bar->maximum());
        EXPECT_EQ(lazy_bar->pageStep(), plain_bar->pageStep());
        for (int top : {0, 1, lazy_bar->maximum() / 2, lazy_bar->maximum()}) {
            SCOPED_TRACE(top);
            lazy_bar->setValue(top);
            plain_bar->setValue(top);
            QCoreApplication::processEvents();
            EXPECT_TRUE(lazy.grab().toImage() == plain.grab().toImage());
        }
        // A narrower box wraps the kept text again.
        lazy.resize(200, 150);
        plain.resize(200, 150);
        QCoreApplication::processEvents();
        EXPECT_EQ(lazy_bar->maximum(), plain_bar->maximum());
        EXPECT_EQ(lazy_bar->value(), plain_bar->value());
        EXPECT_TRUE(lazy.grab().toImage() == plain.grab().toImage());
    }
}

// Whatever a user does to a kept text, the box ends as the document box does:
// the same text, caret, scroll and clipboard, one edit reported, and undone by
// the same undo.
TEST_F(LongViewTest, WhatAUserDoesEndsAsInTheDocument) {
    const std::u16string text = encoded_line(20000, 5);
    const QString original = QString::fromStdU16String(text);
    const struct Case {
        const char* what;
        std::function<void(TextBox&)> act;
        bool edits;
    } cases[] = {
        {"a click after scrolling, then a letter",
         [](TextBox& box) {
             box.verticalScrollBar()->setValue(40);
             QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(120, 37));
             QTest::keyClick(&box, Qt::Key_Z);
         },
         true},
        {"select-all and cut",
         [](TextBox& box) {
             QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
         },
         true},
        {"select-all and copy",
         [](TextBox& box) {
             QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
         },
         false},
        {"to the end and delete back",
         [](TextBox& box) {
             QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
             QTest::keyClick(&box, Qt::Key_Backspace);
         },
         true},
        {"Enter", [](TextBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, true},
        {"paste over all",
         [](TextBox& box) {
             QGuiApplication::clipboard()->setText(QStringLiteral("incollato"));
             box.selectAll();
             box.paste();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_both(text);
        ASSERT_TRUE(lazy.text_kept_apart());
        struct End {
            std::u16string text;
            int caret, top, edits;
            QString clipboard;
        };
        auto run = [&](TextBox& box) {
            QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
            QSignalSpy edited(&box, &TextBox::edited);
            box.setFocus();
            c.act(box);
            QCoreApplication::processEvents();
            return End{box.text(), box.textCursor().position(), box.verticalScrollBar()->value(),
                       static_cast<int>(edited.count()), QGuiApplication::clipboard()->text()};
        };
        const End by_plain = run(plain);
        const End by_lazy = run(lazy);
        EXPECT_TRUE(by_lazy.text == by_plain.text);
        EXPECT_EQ(by_lazy.caret, by_plain.caret);
        EXPECT_EQ(by_lazy.top, by_plain.top);
        EXPECT_EQ(by_lazy.clipboard, by_plain.clipboard);
        EXPECT_EQ(by_lazy.edits, c.edits ? 1 : 0);
        EXPECT_EQ(by_lazy.text != text, c.edits);
        if (c.edits) {
            QTest::keyClick(&lazy, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(lazy.plain_text() == original);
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
    EXPECT_FALSE(lazy.text_kept_apart());
    EXPECT_TRUE(lazy.empty());
}

} // namespace
} // namespace vq
