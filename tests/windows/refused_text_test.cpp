// SPDX-License-Identifier: MIT
// The encode press and a text with characters that the cipher refuses: the
// message names them, the box shows the first, and where each has a stand-in the
// window offers to put the stand-ins in and encode.
#include "cipher/decoder.h"
#include "cipher/stand_ins.h"
#include "messages/code_messages.h"
#include "support/frame_fixture.h"

#include <QTest>
#include <QTextCursor>

namespace vq {
namespace {

using test::FrameFixture;

// What a box has selected, and from where to where as the box counts.
struct Selection {
    QString text;
    int start, end;
    bool operator==(const Selection&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Selection& s) {
    return out << '"' << s.text.toStdString() << "\" " << s.start << ".." << s.end;
}

Selection selection(FrmCode& window) {
    const QTextCursor cursor = window.txt_free()->textCursor();
    return {cursor.selectedText(), cursor.selectionStart(), cursor.selectionEnd()};
}

class RefusedTextTest : public FrameFixture {
protected:
    // Types `text` into the encode window, presses ">> Code on <<" and gives
    // the window back.
    FrmCode* press(std::u16string_view text) {
        choose("code_text");
        FrmCode* window = frame->frm_code();
        EXPECT_NE(window, nullptr);
        window->txt_free()->set_text(text);
        code_button(*window)->click();
        return window;
    }
    // Nothing was encoded: no decode window, nothing waiting on a verification.
    void expect_nothing_encoded() const {
        EXPECT_EQ(frame->frm_decode(), nullptr);
        EXPECT_FALSE(verification.pending());
        EXPECT_EQ(verification.reference_text(), u"");
    }
};

// The message is the one of a verification given up, with the refused
// characters and their places under it; the box then shows the first of them
// selected, counting each line break as one place as the box does.
TEST_F(RefusedTextTest, TheMessageNamesWhatIsRefusedAndTheBoxSelectsTheFirst) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const struct Case {
        const char* what;
        std::u16string text;
        std::vector<RefusedCharacter> refused;
        bool more;
        Selection selected;
    } cases[] = {
        {"a tab", u"a\tb", {{U'\t', {1, 1, 2}}}, false, {"\t", 1, 2}},
        {"a euro on the second line",
         u"Il prezzo:\r\n5 €, pagati.",
         {{U'€', {14, 2, 3}}},
         false,
         {"€", 13, 14}},
        {"a character above U+FFFF",
         u"ciao\r\n\r\nok \U0001F600 ecco €",
         {{U'\U0001F600', {11, 3, 4}}, {U'€', {19, 3, 11}}},
         false,
         {"\U0001F600", 9, 11}},
        {"more than five distinct",
         u"€\r\n\tÈ…’–\t€ﬁ",
         {{U'€', {0, 1, 1}},
          {U'\t', {3, 2, 1}},
          {U'È', {4, 2, 2}},
          {U'…', {5, 2, 3}},
          {U'’', {6, 2, 4}}},
         true,
         {"€", 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool selected_before_the_box_closed = true;
        dialogs.watch = [&](std::string_view) {
            selected_before_the_box_closed =
                frame->frm_code() != nullptr &&
                frame->frm_code()->txt_free()->textCursor().hasSelection();
        };
        choose("code_text");
        code_button(*frame->frm_code())->setFocus(); // as a click would leave it
        FrmCode* window = press(c.text);
        dialogs.watch = nullptr;
        RefusedCharacters refused;
        refused.first = c.refused;
        refused.more = c.more;
        // Each text has a character without a stand-in: nothing is offered.
        EXPECT_EQ(dialogs.messages,
                  std::vector<Message>{code_messages::refused_characters(refused)});
        EXPECT_FALSE(selected_before_the_box_closed);
        EXPECT_EQ(selection(*window), c.selected);
        EXPECT_TRUE(window->txt_free()->hasFocus());
        EXPECT_EQ(window->txt_free()->text(), c.text);
        expect_nothing_encoded();
        dialogs.messages.clear();
    }
}

// Where every refused character has a stand-in, the window asks after the
// refusal; Yes puts the stand-ins into the box and encodes, anything else leaves
// the text as it was, with its first refused character selected.
TEST_F(RefusedTextTest, TheStandInsAreOfferedAndPutInOnlyOnYes) {
    const std::u16string typed = u"È vero: disse “ciao”…\r\nL’anno\u00A0scorso – È così.";
    const std::u16string replaced = u"E' vero: disse \"ciao\"...\r\nL'anno scorso - E' così.";
    const RefusedCharacters refused =
        refused_characters(typed, code_messages::kRefusedCharactersNamed);
    ASSERT_TRUE(refused.more); // six kinds: the question names them all
    const std::vector<RefusedCharacter> all = {
        {U'È', {0, 1, 1}},  {U'“', {14, 1, 15}},     {U'”', {19, 1, 20}}, {U'…', {20, 1, 21}},
        {U'’', {24, 2, 2}}, {U'\u00A0', {29, 2, 7}}, {U'–', {37, 2, 15}},
    };
    ASSERT_EQ(refused_characters(typed, 99).first, all);
    const std::vector<Message> asked = {code_messages::refused_characters(refused),
                                        code_messages::stand_ins_question(all)};

    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        dialogs.answer(MessageAnswer::Ok).answer(answer);
        FrmCode* window = press(typed);
        EXPECT_EQ(dialogs.messages, asked);
        EXPECT_EQ(window->txt_free()->text(), typed);
        EXPECT_EQ(selection(*window), (Selection{"È", 0, 1}));
        expect_nothing_encoded();
        dialogs.messages.clear();
    }

    dialogs.answer(MessageAnswer::Ok).answer(MessageAnswer::Yes);
    FrmCode* window = press(typed);
    EXPECT_EQ(dialogs.messages, asked); // and nothing after: the encoding verified
    EXPECT_EQ(window->txt_free()->text(), replaced);
    ASSERT_NE(frame->frm_decode(), nullptr);
    EXPECT_EQ(frame->frm_decode()->txt_free()->text(), replaced);
    EXPECT_EQ(cipher_decode(frame->frm_decode()->txt_code()->text()), replaced);
    EXPECT_FALSE(verification.pending());
    EXPECT_EQ(verification.reference_text(), replaced);
    EXPECT_TRUE(saving_enabled());
    EXPECT_TRUE(dialogs.script_used_up());
}

// The text is trimmed before it is looked at, and what a text with a
// stand-in for each refused character holds beside them (a double quote, which
// the cipher carries; a trailing line break) is kept.
TEST_F(RefusedTextTest, TheOfferWorksOnTheTrimmedText) {
    dialogs.answer(MessageAnswer::Ok).answer(MessageAnswer::Yes);
    FrmCode* window = press(u"«sì» \"no\"\r\n");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(window->txt_free()->text(), u"\"sì\" \"no\"");
    ASSERT_NE(frame->frm_decode(), nullptr);
    EXPECT_EQ(frame->frm_decode()->txt_free()->text(), u"\"sì\" \"no\"");
}

} // namespace
} // namespace vq
