// SPDX-License-Identifier: MIT
#include "windows/text_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

// What the box shows and how it wraps it, for texts that word wrap handles and
// texts with a word far longer than any line.
TEST(TextBoxTest, SetTextKeepsTheTextAndChoosesTheWrap) {
    std::u16string short_words;
    for (int i = 0; i < 2000; ++i) {
        short_words += u"ab cd\u00A0";
    }
    std::u16string nbsp_words;
    for (int i = 0; i < 100; ++i) {
        nbsp_words += u"ab\u00A0cd\u202F";
    }
    const struct Case {
        const char* what;
        std::u16string text;
        std::u16string shown; // what text() gives back
        QTextOption::WrapMode wrap;
    } cases[] = {
        {"words and line breaks", u"uno due\r\ntre\r\n", u"uno due\r\ntre\r\n",
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a lone CR is a line break", u"uno\rdue", u"uno\r\ndue",
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a CR before a CR LF, and one at the end", u"uno\r\r\ndue\r", u"uno\r\n\r\ndue\r\n",
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a long text of short words", short_words, short_words,
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"one word of 300 letters", std::u16string(300, u'a'), std::u16string(300, u'a'),
         QTextOption::WrapAnywhere},
        {"a long word after ordinary ones", u"uno due " + std::u16string(5000, u'&'),
         u"uno due " + std::u16string(5000, u'&'), QTextOption::WrapAnywhere},
        {"words joined by no-break blanks", nbsp_words, nbsp_words, QTextOption::WrapAnywhere},
        {"back to ordinary words", u"tre quattro", u"tre quattro",
         QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    TextBox box(QStringLiteral("box"), nullptr);
    box.resize(400, 200);
    box.show();
    QSignalSpy edited(&box, &TextBox::edited);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.set_text(c.text);
        QCoreApplication::processEvents();
        EXPECT_EQ(box.text(), c.shown);
        EXPECT_EQ(box.wordWrapMode(), c.wrap);
        EXPECT_EQ(box.textCursor().position(), 0);
        EXPECT_FALSE(box.document()->isUndoAvailable());
    }
    EXPECT_EQ(edited.count(), 0);
}

TEST(TextBoxTest, APastedLongWordSwitchesToBreakingAnywhereAndCountsAsAnEdit) {
    TextBox box(QStringLiteral("box"), nullptr);
    box.set_text(u"uno due");
    QSignalSpy edited(&box, &TextBox::edited);
    box.moveCursor(QTextCursor::End);
    box.insertPlainText(QStringLiteral(" tre"));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.insertPlainText(QString(1000, QLatin1Char('x')));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(box.text(), u"uno due tre" + std::u16string(1000, u'x'));
    EXPECT_EQ(edited.count(), 2);
    EXPECT_TRUE(box.document()->isUndoAvailable());
}

// A paste of several paragraphs is reported up to the document's closing
// paragraph end; the box must not look past the last place a cursor can take,
// which Qt answers with a warning (and the window tests fail on).
TEST(TextBoxTest, APasteOfParagraphsIsLookedAtWithinTheText) {
    const QString paragraph = QStringLiteral("parola ").repeated(60);
    struct Case {
        const char* what;
        QString pasted;
        bool select_all; // paste over the whole text
        QTextOption::WrapMode wrap;
    } cases[] = {
        {"into an empty box", paragraph + '\n' + paragraph, false,
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"over the whole text", paragraph + '\n' + paragraph + '\n', true,
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a long word at the end", paragraph + '\n' + QString(400, 'x'), true,
         QTextOption::WrapAnywhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBox box(QStringLiteral("box"), nullptr);
        if (c.select_all) {
            box.set_text(u"testo di prima");
            box.selectAll();
        }
        QGuiApplication::clipboard()->setText(c.pasted);
        box.paste();
        EXPECT_EQ(box.document()->toPlainText(), c.pasted);
        EXPECT_EQ(box.wordWrapMode(), c.wrap);
    }
}

} // namespace
} // namespace vq
