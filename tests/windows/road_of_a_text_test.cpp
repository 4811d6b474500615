// SPDX-License-Identifier: MIT
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "messages/code_messages.h"
#include "support/frame_fixture.h"
#include "support/scripted_dialogs.h"
#include "test_support/scripted_random.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/progress_bar.h"
#include "windows/text_box.h"
#include "windows/window_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <new>

namespace vq {
namespace {

using test::FrameFixture;

class RoadOfATextTest : public FrameFixture {
protected:
    // The user pastes `text` over the whole box.
    static void paste_into(TextBox* box, std::u16string_view text) {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(std::u16string(text)));
        box->selectAll();
        box->paste();
    }
    static std::u16string encode_with(std::u16string_view text, int key) {
        test::ScriptedRandom random{test::ScriptedRandom::key(key)};
        random.set_fallback(0.5);
        NoProgress progress;
        return cipher_encode(text, progress, random).value();
    }
};

TEST_F(RoadOfATextTest, EncodeVerifySaveCloseOpenDecode) {
    const std::u16string text = u"Caro amico, \"ti scrivo\"\r\ncosì mi distraggo un po'.";
    encode(text);
    FrmDecode* decode = frame->frm_decode();
    ASSERT_NE(decode, nullptr);
    const std::u16string encoded = decode->txt_code()->text();
    EXPECT_FALSE(encoded.empty());
    EXPECT_EQ(encoded.find_first_of(u"\r\n\""), std::u16string::npos);
    EXPECT_EQ(decode->txt_free()->text(), text);
    EXPECT_TRUE(saving_enabled());
    EXPECT_FALSE(verification.pending());
    EXPECT_EQ(verification.reference_text(), text);
    EXPECT_EQ(frame->frm_code(), nullptr); // the next encoding opens a new window
    EXPECT_EQ(progress_bar()->value(), static_cast<int>(text.size()));
    EXPECT_TRUE(dialogs.messages.empty());

    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.txt");
    const QString locked = dir.filePath("locked.txt");
    dialogs.answer(MessageAnswer::No).choose_save(plain);
    choose("mnusav");
    dialogs.answer(MessageAnswer::Yes).type(u"Pw1").choose_save(locked);
    choose("mnusav");

    decode->close();
    settle();
    ASSERT_EQ(frame->frm_decode(), nullptr);

    for (const QString& file : {plain, locked}) {
        dialogs.choose_open(file);
        if (file == locked) {
            dialogs.type(u"Pw1");
        }
        choose("mnuapri");
        FrmDecode* reopened = frame->frm_decode();
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(reopened->isVisible());
        EXPECT_EQ(reopened->txt_code()->text(), encoded);
        EXPECT_TRUE(reopened->txt_free()->empty());
        EXPECT_TRUE(saving_enabled()); // what a file held can be saved again
        decode_button(*reopened)->click();
        EXPECT_EQ(reopened->txt_free()->text(), text);
        EXPECT_TRUE(saving_enabled());
        reopened->close();
        settle();
    }
    EXPECT_TRUE(dialogs.script_used_up());
}

TEST_F(RoadOfATextTest, AnEmptyTextGetsItsMessage) {
    progress_bar()->set_value(42);
    encode(u"");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], code_messages::empty_text());
    EXPECT_EQ(progress_bar()->value(), 0);
    EXPECT_EQ(frame->frm_decode(), nullptr);
    // Blanks are a text.
    frame->frm_code()->txt_free()->set_text(u"   ");
    code_button(*frame->frm_code())->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(RoadOfATextTest, OneTrailingLineBreakIsTrimmed) {
    encode(u"abc\r\n");
    EXPECT_EQ(frame->frm_decode()->txt_free()->text(), u"abc");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RoadOfATextTest, ADoubleTrailingLineBreakFailsTheEncoding) {
    encode(u"abc\r\n\r\n");
    FrmCode* window = frame->findChild<FrmCode*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txt_free()->text(), u"abc\r\n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], code_messages::encoding_failed());
    EXPECT_EQ(frame->frm_decode(), nullptr);
    EXPECT_EQ(frame->frm_code(), window); // still the window the menu brings forward
    // Nothing was handed over, so nothing waits for a verification.
    EXPECT_FALSE(verification.pending());
    EXPECT_EQ(verification.reference_text(), u"");
}

// A failing encoding leaves the bar at the group count the encoder had reached,
// also between two of its reports; a text that trims to nothing leaves an empty
// bar that stands still.
TEST_F(RoadOfATextTest, AFailingEncodingLeavesTheBarWhereTheEncoderStopped) {
    struct Case {
        std::u16string typed;
        int maximum, value; // as the bar shows them
    } cases[] = {
        {u"abc\r\n\r\n", 5, 5},
        {std::u16string(300, u'a') + u"\r\n\r\n", 302, 302},
        {std::u16string(510, u'a') + u"\r\n\r\n", 512, 512},
        {u"\r\n", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.size());
        encode(c.typed);
        EXPECT_EQ(progress_bar()->maximum(), c.maximum);
        EXPECT_EQ(progress_bar()->value(), c.value);
        EXPECT_NE(progress_bar()->minimum(), progress_bar()->maximum()); // not busy
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], code_messages::encoding_failed());
        dialogs.messages.clear();
    }
}

TEST_F(RoadOfATextTest, ATextNoKeyCarriesGivesUpAndAPasteAfterwardsIsDecoded) {
    hand_over_uncarried(u"a\tb");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], code_messages::too_many_attempts());
    FrmDecode* decode = frame->frm_decode();
    EXPECT_FALSE(decode->txt_code()->empty());
    EXPECT_TRUE(decode->txt_free()->empty());
    EXPECT_FALSE(saving_enabled());
    EXPECT_TRUE(verification.pending());

    // The user pastes another encoded text over the unverified one: it is decoded
    // and shown as it is, not overwritten by a re-encoding of the old text.
    const std::u16string pasted = u"ãã&q"; // two quotes under key 10
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(pasted));
    decode->txt_code()->selectAll();
    decode->txt_code()->paste();
    ASSERT_EQ(decode->txt_code()->text(), pasted);
    EXPECT_FALSE(verification.pending());
    decode_button(*decode)->click();
    EXPECT_EQ(decode->txt_code()->text(), pasted);
    EXPECT_EQ(decode->txt_free()->text(), u"\"\"");
    EXPECT_TRUE(saving_enabled());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(RoadOfATextTest, OnlyTheUsersOwnEditsEndAPendingVerification) {
    hand_over_uncarried(u"euro €"); // gives up, and leaves the verification pending
    FrmDecode* decode = frame->frm_decode();
    ASSERT_TRUE(verification.pending());
    decode->txt_code()->set_text(u"scritto dal programma");
    EXPECT_TRUE(verification.pending());
    QTest::keyClicks(decode->txt_code(), "q");
    EXPECT_FALSE(verification.pending());

    // A fresh encoding sets it again; typing into the result box is impossible.
    encode(u"di nuovo");
    QTest::keyClicks(decode->txt_free(), "q");
    EXPECT_EQ(decode->txt_free()->text(), u"di nuovo");
}

TEST_F(RoadOfATextTest, AManyCharacterTextVerifiesOnEveryPress) {
    // 75 different characters, with the real random source: most keys put one of
    // them on a doubled entry, and the re-encoding picks one that does not.
    const std::u16string text =
        u"Quel ramo del lago di Como, che volge a mezzogiorno: tra due catene "
        u"non interrotte di monti, è tutto a seni e a golfi! Perché? Sì, così; "
        u"però più \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" e 0123456789 forse - jkwxy'.";
    constexpr int kPresses = 100;
    int verified = 0;
    choose("code_text");
    FrmCode* window = frame->frm_code();
    ASSERT_NE(window, nullptr);
    for (int press = 0; press < kPresses; ++press) {
        window->txt_free()->set_text(text);
        code_button(*window)->click();
        verified += frame->frm_decode()->txt_free()->text() == text && !verification.pending();
    }
    EXPECT_EQ(verified, kPresses);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RoadOfATextTest, TwoEncodeWindowsHandToOneDecodeWindow) {
    encode(u"primo");
    FrmCode* first = frame->findChild<FrmCode*>();
    encode(u"secondo");
    EXPECT_EQ(frame->findChildren<FrmCode*>().size(), 2);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first->txt_free()->text(), u"primo");
    EXPECT_EQ(frame->frm_decode()->txt_free()->text(), u"secondo");
    first->txt_free()->set_text(u"di nuovo");
    code_button(*first)->click();
    EXPECT_EQ(frame->frm_decode()->txt_free()->text(), u"di nuovo");
    EXPECT_EQ(frame->findChildren<FrmDecode*>().size(), 1);
}

TEST_F(RoadOfATextTest, APastedTextDecodesWithoutComparison) {
    choose("decode_text");
    FrmDecode* decode = frame->frm_decode();
    decode->txt_code()->set_text(u"ãã&q\r\n"); // two quotes under key 10, then a line break
    decode_button(*decode)->click();
    EXPECT_EQ(decode->txt_free()->text(), u"\"\"");
    EXPECT_TRUE(saving_enabled());
}

TEST_F(RoadOfATextTest, TheResultBoxIsReadOnly) {
    encode(u"x");
    EXPECT_TRUE(frame->frm_decode()->txt_free()->isReadOnly());
    EXPECT_FALSE(frame->frm_decode()->txt_code()->isReadOnly());
    EXPECT_FALSE(decode_button(*frame->frm_decode())->isDefault());
}

TEST_F(RoadOfATextTest, ADecodingLongerThanTheBarLeavesTheBarButShowsTheResult) {
    encode(u"lungo testo");
    FrmDecode* decode = frame->frm_decode();
    const std::u16string encoded = decode->txt_code()->text();
    decode->txt_free()->set_text(u"");
    progress_bar()->set_maximum(3);
    progress_bar()->set_value(2);
    decode_button(*decode)->click();
    EXPECT_EQ(decode->txt_free()->text(), u"lungo testo");
    EXPECT_TRUE(saving_enabled());
    EXPECT_EQ(progress_bar()->value(), 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A press that ends without an accepted decoding leaves nothing that reads as its
// result: the result box is emptied, saving is off, and a message says why.
TEST_F(RoadOfATextTest, APressWithoutAnAcceptedDecodingLeavesNoResultToSave) {
    const std::u16string whole = encode_with(u"prezzo 5 euro", 23);
    const std::u16string cut = whole.substr(0, whole.size() - 2);
    ASSERT_FALSE(cipher_decode(cut).has_value());
    struct Case {
        const char* name;
        std::u16string pasted; // empty: encode a text that no key carries
        Message message;
    } cases[] = {
        {"not an encoding", u"abc", code_messages::decoding_failed()},
        {"an encoding cut short", cut, code_messages::decoding_failed()},
        {"a verification given up", u"", code_messages::too_many_attempts()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        encode(u"una decodifica riuscita");
        FrmDecode* decode = frame->frm_decode();
        ASSERT_EQ(decode->txt_free()->text(), u"una decodifica riuscita");
        ASSERT_TRUE(saving_enabled());
        if (c.pasted.empty()) {
            hand_over_uncarried(u"a\tb");
        } else {
            paste_into(decode->txt_code(), c.pasted);
            decode_button(*decode)->click();
        }
        EXPECT_TRUE(decode->txt_free()->empty());
        EXPECT_FALSE(saving_enabled());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], c.message);
        dialogs.messages.clear();
    }
}

// After such a press, saving comes back with a decoding that is accepted or with
// a file that is opened.
TEST_F(RoadOfATextTest, SavingComesBackWithAnAcceptedDecodingOrAnOpen) {
    QTemporaryDir dir;
    const QString file = dir.filePath("saved.txt");
    encode(u"da salvare");
    dialogs.answer(MessageAnswer::No).choose_save(file);
    choose("mnusav");
    const std::u16string encoded = frame->frm_decode()->txt_code()->text();

    for (const char* way : {"decoding", "open"}) {
        SCOPED_TRACE(way);
        FrmDecode* decode = frame->frm_decode();
        paste_into(decode->txt_code(), u"abc");
        decode_button(*decode)->click();
        ASSERT_FALSE(saving_enabled());
        if (std::string_view(way) == "decoding") {
            paste_into(decode->txt_code(), encoded);
            decode_button(*decode)->click();
            EXPECT_EQ(decode->txt_free()->text(), u"da salvare");
        } else {
            dialogs.choose_open(file);
            choose("mnuapri");
            EXPECT_EQ(decode->txt_code()->text(), encoded);
        }
        EXPECT_TRUE(saving_enabled());
    }
    EXPECT_TRUE(dialogs.script_used_up());
}

// A source that has no memory left to give: every draw fails as an allocation
// would.
class OutOfMemory final : public RandomSource {
public:
    double next_real() override { throw std::bad_alloc(); }
};

// Memory running out in the middle of a press ends it as a decoding that failed:
// the message, an empty result box, and nothing thrown out of the window.
TEST(DecodePress, RunningOutOfMemoryEndsThePressAsAFailedDecoding) {
    test::ScriptedDialogs dialogs;
    ProgressBar bar;
    VerificationState state;
    state.encoding_handed_over(u"not what the text decodes to");
    OutOfMemory random;
    FrmDecode decode(dialogs, bar, state, random);
    int failures = 0;
    QObject::connect(&decode, &FrmDecode::decoding_failed, [&] { ++failures; });

    decode.verify_encoding(u"\u00E3\u00E3&q"); // decodes, but not to the reference
    EXPECT_EQ(decode.findChild<TextBox*>(QStringLiteral("txt_free"))->text(), u"");
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], code_messages::decoding_failed());
}

} // namespace
} // namespace vq
