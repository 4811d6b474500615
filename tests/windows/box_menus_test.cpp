// SPDX-License-Identifier: MIT
#include "messages/code_messages.h"
#include "support/frame_fixture.h"
#include "windows/mail_hand_over.h"
#include "windows/qt_in_italian.h"
#include "windows/window_texts.h"

#include <QAccessible>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <optional>
#include <vector>

namespace vq {
namespace {

using test::FrameFixture;

// Receives the mailto: addresses that the desktop would hand to the mail program.
class MailtoCatcher : public QObject {
    Q_OBJECT
public slots:
    // The slot is found by name through QDesktopServices::setUrlHandler and records each mailto:
    // address instead of starting a mail program.
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

// Copies the UTF-16 code units one for one, so text holding CR LF or characters outside ASCII
// compares exactly with a QString.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

class BoxMenusTest : public FrameFixture {
protected:
    // Italian makes the toolkit's entries read "Copia" and so on; the clipboard is cleared so text
    // left by an earlier test cannot enable the paste entries.
    BoxMenusTest() {
        use_italian();
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        clipboard().clear();
    }
    // The handler is removed so that no later mailto: address reaches this fixture's catcher once
    // it is destroyed.
    ~BoxMenusTest() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }

    // Opens the window only when it is not open yet, so repeated calls return the same window with
    // the text and state it already has.
    FrmDecode& decode_window() {
        if (frame->frm_decode() == nullptr) {
            choose("decode_text");
        }
        return *frame->frm_decode();
    }
    // Same rule as decode_window, for the encode window.
    FrmCode& code_window() {
        if (frame->frm_code() == nullptr) {
            choose("code_text");
        }
        return *frame->frm_code();
    }
    // Chooses the entry `name` of the box's context menu, as the user would.
    static void choose_entry(TextBox* box, const char* name) {
        // The menu is owned here and destroyed when the helper returns, after the entry has run.
        std::unique_ptr<QMenu> menu = box->context_menu();
        auto* entry = menu->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        // A greyed entry fails the test by its name instead of being triggered.
        ASSERT_TRUE(entry->isEnabled()) << name;
        entry->trigger();
    }
    // A press whose decoding is accepted: "Salva in un file" is enabled, and
    // with it the encoded box's copy and mail entries.
    void accept_a_press() {
        // The ASSERT inside a helper only returns from the helper; the calling test goes on.
        encode(u"ciao");
        ASSERT_TRUE(saving_enabled());
    }
    // A press that cannot decode what the encoded box holds: saving is disabled.
    void fail_a_press() {
        FrmDecode& window = decode_window();
        // A single "x" is a text that the press fails to decode.
        window.txt_code()->set_text(u"x");
        decode_button(window)->click();
        ASSERT_FALSE(saving_enabled());
        // The failure message is dropped so that it is not counted by the checks that follow.
        dialogs.messages.clear();
    }
    // Sends `text` from the encoded box, which it takes as the program's own
    // write after a press that made it savable.
    void send_by_mail(std::u16string_view text) {
        // A press is made only while saving is off, so the mail entry is enabled before the text
        // is replaced.
        if (!saving_enabled()) {
            accept_a_press();
        }
        decode_window().txt_code()->set_text(text);
        choose_entry(decode_window().txt_code(), "send_by_mail");
    }

    MailtoCatcher catcher;
};

// The toolkit's usual entries come first, in Italian; then a separator and the
// window's own entries, which a screen reader names by their texts.
TEST_F(BoxMenusTest, TheWindowsEntriesFollowTheToolkitsOwnAfterASeparator) {
    // Each box lists its own entries by object name and by the texts a screen reader should read,
    // in the order they appear in the menu.
    const struct Box {
        const char* what;
        std::function<TextBox*()> box;
        std::vector<const char*> entries; // object names, in menu order
        std::vector<QString> texts;
    } boxes[] = {
        {"encode box",
         [this] { return code_window().txt_free(); },
         {"paste_and_encode"},
         {texts::paste_and_encode_entry()}},
        {"encoded box",
         [this] { return decode_window().txt_code(); },
         {"copy_encoded", "send_by_mail", "paste_and_decode"},
         {texts::copy_encoded_entry(), texts::send_by_mail_entry(),
          texts::paste_and_decode_entry()}},
        {"result box",
         [this] { return decode_window().txt_free(); },
         {"copy_decoded"},
         {texts::copy_decoded_entry()}},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        std::unique_ptr<QMenu> menu = b.box()->context_menu();
        const QList<QAction*> actions = menu->actions();
        // The box's own entries are the last `own` actions, with the separator just before them;
        // for the encoded box, with 3 own entries in a menu of N actions, first_own is N - 3 and
        // the separator sits at N - 4.
        const qsizetype own = static_cast<qsizetype>(b.entries.size());
        // At least one toolkit entry and the separator must come before the box's own entries.
        ASSERT_GT(actions.size(), own + 1);
        const qsizetype first_own = actions.size() - own;
        EXPECT_TRUE(actions[first_own - 1]->isSeparator());
        auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
        ASSERT_NE(copy, nullptr);
        EXPECT_LT(actions.indexOf(copy), first_own);
        // The mnemonic ampersand and any shortcut after the tab are removed, so "&Copia\tCtrl+C"
        // compares as "Copia".
        EXPECT_EQ(copy->text().remove(u'&').section(u'\t', 0, 0), "Copia");

        QAccessibleInterface* menu_iface = QAccessible::queryAccessibleInterface(menu.get());
        ASSERT_NE(menu_iface, nullptr);
        // The accessible children must match the actions one for one, separators included, so that
        // child index first_own + i is the item of actions[first_own + i].
        ASSERT_EQ(menu_iface->childCount(), actions.size());
        for (qsizetype i = 0; i < own; ++i) {
            QAction* action = actions[first_own + i];
            EXPECT_EQ(action->objectName(), b.entries[i]);
            EXPECT_EQ(action->text(), b.texts[i]);
            QAccessibleInterface* item = menu_iface->child(static_cast<int>(first_own + i));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->role(), QAccessible::MenuItem);
            EXPECT_EQ(item->text(QAccessible::Name), b.texts[i]);
        }
    }
}

// The copy and mail entries need text in their box, and the encoded box's ones
// a text that "Salva in un file" may save; the paste-and-press entries need
// text on the clipboard, as the toolkit's own "Incolla" does.
TEST_F(BoxMenusTest, EntriesAreEnabledWhenThereIsSomethingToWorkOn) {
    struct Entry {
        std::function<TextBox*()> box;
        const char* name;
        bool needs_clipboard;
        bool needs_savable;
    } entries[] = {
        {[this] { return code_window().txt_free(); }, "paste_and_encode", true, false},
        {[this] { return decode_window().txt_code(); }, "copy_encoded", false, true},
        {[this] { return decode_window().txt_code(); }, "send_by_mail", false, true},
        {[this] { return decode_window().txt_code(); }, "paste_and_decode", true, false},
        {[this] { return decode_window().txt_free(); }, "copy_decoded", false, false},
    };
    // The failed press comes first, so savability goes from false to true only once, and every
    // combination of box text and clipboard text is then tried in each state.
    for (bool savable : {false, true}) {
        if (savable) {
            accept_a_press();
        } else {
            fail_a_press();
        }
        for (bool box_has_text : {false, true}) {
            for (bool clipboard_has_text : {false, true}) {
                if (clipboard_has_text) {
                    // Any non-empty clipboard text is enough to enable the paste entries.
                    clipboard().setText(QStringLiteral("ãã&q"));
                } else {
                    clipboard().clear();
                }
                for (const Entry& e : entries) {
                    SCOPED_TRACE(testing::Message()
                                 << e.name << " savable " << savable << " box text " << box_has_text
                                 << " clipboard text " << clipboard_has_text);
                    // Some entries share a box, so each entry sets its box's text again just
                    // before its menu is built.
                    e.box()->set_text(box_has_text ? u"ãã&q" : u"");
                    std::unique_ptr<QMenu> menu = e.box()->context_menu();
                    auto* action = menu->findChild<QAction*>(QString::fromLatin1(e.name));
                    ASSERT_NE(action, nullptr);
                    // Paste entries depend only on the clipboard; copy and mail entries need text
                    // in their box, and the encoded box's also need savability; copy_decoded with
                    // text and savable false is therefore enabled.
                    EXPECT_EQ(action->isEnabled(),
                              e.needs_clipboard ? clipboard_has_text
                                                : box_has_text && (savable || !e.needs_savable));
                }
            }
        }
    }
}

// The encoded box hands its text out as "Salva in un file" saves it: only one
// known to decode. After the "Ooooops..." message it holds a re-encoding that
// is not, and its copy and mail entries are greyed with the save; an accepted
// press or an opened file brings them back. Pasting over it stays free.
TEST_F(BoxMenusTest, TheEncodedTextIsHandedOutExactlyWhenItMayBeSaved) {
    // The clipboard keeps text throughout, so paste_and_decode stays enabled and the hand paste in
    // the last step has something to paste.
    clipboard().setText(QStringLiteral("ãã&q"));
    const struct Step {
        const char* what;
        std::function<void()> take;
        bool savable;
        std::optional<Message> message;
    } steps[] = {
        {"verification given up", [this] { hand_over_uncarried(u"a\tb"); }, false,
         code_messages::too_many_attempts()},
        {"an accepted press", [this] { encode(u"ciao"); }, true, std::nullopt},
        {"a text that does not decode",
         [this] {
             // The steps run in order on one decode window, each starting from the state the
             // previous one left.
             decode_window().txt_code()->set_text(u"x");
             decode_button(decode_window())->click();
         },
         false, code_messages::decoding_failed()},
        {"an opened file",
         [this] {
             // choose_open scripts the path that the open dialog returns when mnuapri asks for
             // one.
             dialogs.choose_open(QStringLiteral(VQ_TEST_DATA "/no_password.txt"));
             choose("mnuapri");
         },
         true, std::nullopt},
        {"verification given up again", [this] { hand_over_uncarried(u"a\tb"); }, false,
         code_messages::too_many_attempts()},
        {"a text pasted by hand and pressed",
         [this] {
             TextBox* code = decode_window().txt_code();
             code->setFocus();
             QTest::keySequence(code, QKeySequence::SelectAll);
             QTest::keySequence(code, QKeySequence::Paste);
             decode_button(decode_window())->click();
         },
         true, std::nullopt},
    };
    // Messages are cleared before each step, so each step is checked only against what it showed
    // itself.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        dialogs.messages.clear();
        step.take();
        if (step.message) {
            EXPECT_EQ(dialogs.messages, std::vector<Message>{*step.message});
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        EXPECT_EQ(saving_enabled(), step.savable);
        TextBox* code = decode_window().txt_code();
        // The box must hold text, so the greyed copy and mail entries below can come only from
        // savability and not from an empty box.
        ASSERT_FALSE(code->empty());
        std::unique_ptr<QMenu> menu = code->context_menu();
        for (const char* name : {"copy_encoded", "send_by_mail"}) {
            auto* entry = menu->findChild<QAction*>(QString::fromLatin1(name));
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->isEnabled(), step.savable) << name;
        }
        // Pasting over the encoded box stays enabled whether or not its text may be saved.
        EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("paste_and_decode"))->isEnabled());
    }
}

// Whatever is selected, the whole text goes, with the line breaks that a copy
// by the toolkit gives.
TEST_F(BoxMenusTest, CopyEntriesPutTheWholeTextOnTheClipboard) {
    // The CR LF in the box becomes a single LF on the clipboard, as a copy by the toolkit gives.
    const std::u16string text = u"ab§ c\r\nã&+%\u00A0fine";
    const QString copied = QStringLiteral("ab§ c\nã&+%\u00A0fine");
    struct Case {
        const char* entry;
        std::function<TextBox*()> box;
    } cases[] = {
        {"copy_encoded", [this] { return decode_window().txt_code(); }},
        {"copy_decoded", [this] { return decode_window().txt_free(); }},
    };
    // Makes the encoded box savable so that copy_encoded is enabled.
    accept_a_press();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        clipboard().setText(QStringLiteral("prima"));
        TextBox* box = c.box();
        box->set_text(text);
        // Characters 1 to 3 are selected, so a copy of only the selection would differ from the
        // whole text.
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        choose_entry(box, c.entry);
        EXPECT_EQ(clipboard().text(), copied);
        // Copying must leave the box's text as it was, CR LF included.
        EXPECT_EQ(box->text(), text);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// The body survives the trip through the address: every character but the
// unreserved ones is percent-encoded, and the body decodes back exactly.
TEST_F(BoxMenusTest, TheMailBodyCarriesTheEncodedTextExactly) {
    // Encoding gives a fresh encoded line to try alongside the hand-written texts below.
    encode(u"Ciao, come stai? 100% & più #1 + 2 = 3");
    const std::u16string fresh = decode_window().txt_code()->text();
    const std::u16string texts[] = {
        fresh,
        u"§ã&+%#?=; /:@!$'()*,[]{}^£ù°",
        u"riga uno\r\nriga due",
        u"%41%2B+&body=x#frammento",
        u"  spazi in testa e in coda  ",
    };
    // The whole address is "mailto:?body=" followed only by unreserved characters or percent
    // escapes in upper case, so none of & # + ? = or a space can appear raw.
    const QRegularExpression fully_encoded(
        QStringLiteral("^mailto:\\?body=([A-Za-z0-9._~-]|%[0-9A-F]{2})+$"));
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(qs(text).toStdString());
        catcher.urls.clear();
        clipboard().setText(QStringLiteral("prima"));
        send_by_mail(text);
        ASSERT_EQ(catcher.urls.size(), 1u);
        const QUrl& url = catcher.urls[0];
        EXPECT_EQ(url.scheme(), "mailto");
        EXPECT_TRUE(url.path().isEmpty());
        EXPECT_TRUE(fully_encoded.match(QString::fromLatin1(url.toEncoded())).hasMatch())
            << url.toEncoded().toStdString();
        const QUrlQuery query(url);
        // One query item only: an "&body=x" inside the text must stay part of the body and not
        // become a second item.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), qs(text));
        // When the body carries the text, the clipboard is left untouched.
        EXPECT_EQ(clipboard().text(), "prima");
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// An address longer than the limit would be cut short or refused by some mail
// handlers: the text goes by the clipboard into an empty message instead.
TEST_F(BoxMenusTest, ATextTooLongForTheAddressGoesByTheClipboard) {
    // "mailto:?body=" is 13 bytes, so with a limit of 2000 there is room for 1987 encoded bytes in
    // the body.
    const qsizetype prefix = QByteArrayLiteral("mailto:?body=").size();
    const qsizetype room = MailHandOver::kLongestAddress - prefix;
    // The case lengths below follow from 2000; a different limit fails here first.
    ASSERT_EQ(MailHandOver::kLongestAddress, 2000);
    struct Case {
        const char* what;
        std::u16string text;
        bool in_body;
    } cases[] = {
        {"unreserved letters up to the limit", std::u16string(room, u'a'), true},
        {"one letter more", std::u16string(room + 1, u'a'), false},
        {"six characters for each section sign", std::u16string(room / 6, u'§'), true},
        {"one section sign more", std::u16string(room / 6 + 1, u'§'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        catcher.urls.clear();
        dialogs.messages.clear();
        clipboard().setText(QStringLiteral("prima"));
        send_by_mail(c.text);
        ASSERT_EQ(catcher.urls.size(), 1u);
        if (c.in_body) {
            EXPECT_LE(catcher.urls[0].toEncoded().size(), MailHandOver::kLongestAddress);
            EXPECT_EQ(QUrlQuery(catcher.urls[0]).queryItemValue("body", QUrl::FullyDecoded),
                      qs(c.text));
            EXPECT_EQ(clipboard().text(), "prima");
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            // Too long: the address is a bare "mailto:", the text is on the clipboard, and one
            // message says it was copied.
            EXPECT_EQ(catcher.urls[0].toEncoded(), "mailto:");
            EXPECT_EQ(clipboard().text(), qs(c.text));
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0], texts::mail_text_copied());
        }
    }
}

// When no mail program starts, short or long, the text is on the clipboard and
// one message says so.
TEST_F(BoxMenusTest, WithoutAMailProgramTheTextGoesToTheClipboard) {
    test::RecordingStarter& mail = platform.programs;
    // With opens set to false, each address is recorded in opened and the fallback to the
    // clipboard is expected.
    mail.opens = false;
    struct Case {
        const char* what;
        std::u16string text;
        QByteArray tried;
    } cases[] = {
        {"short", u"ãã&q", "mailto:?body=%C3%A3%C3%A3%26q"},
        {"long", std::u16string(3000, u'a'), "mailto:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mail.opened.clear();
        dialogs.messages.clear();
        clipboard().setText(QStringLiteral("prima"));
        send_by_mail(c.text);
        ASSERT_EQ(mail.opened.size(), 1u);
        // The short text was still tried in the body; the long one only as a bare address.
        EXPECT_EQ(mail.opened[0].toEncoded(), c.tried);
        EXPECT_EQ(clipboard().text(), qs(c.text));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], texts::mail_not_started());
    }
    // The addresses go to the recording starter, so none reaches the desktop handler.
    EXPECT_TRUE(catcher.urls.empty());
}

// What a window shows after its paste-and-press entry or after the user's own
// select-all, paste and press.
struct EndState {
    // The encoded and decoded texts come from the decode window, which an encoding may have
    // opened.
    std::u16string box, encoded, decoded, reference;
    bool undo_available, pending, saving;
    qint64 bar;
    std::vector<Message> messages;
};

// Field by field, so a failure names the field that differs.
void expect_same(const EndState& a, const EndState& b) {
    EXPECT_EQ(a.box, b.box);
    EXPECT_EQ(a.encoded, b.encoded);
    EXPECT_EQ(a.decoded, b.decoded);
    EXPECT_EQ(a.reference, b.reference);
    EXPECT_EQ(a.undo_available, b.undo_available);
    EXPECT_EQ(a.pending, b.pending);
    EXPECT_EQ(a.saving, b.saving);
    EXPECT_EQ(a.bar, b.bar);
    EXPECT_EQ(a.messages, b.messages);
}

class PasteAndPressTest : public BoxMenusTest {
protected:
    // The decode window may not exist after a failed encoding, and empty texts then stand for its
    // boxes.
    EndState end_state(TextBox* box) {
        FrmDecode* decode = frame->frm_decode();
        EndState s{box->text(),
                   decode != nullptr ? decode->txt_code()->text() : u"",
                   decode != nullptr ? decode->txt_free()->text() : u"",
                   verification.reference_text(),
                   box->document()->isUndoAvailable(),
                   verification.pending(),
                   saving_enabled(),
                   static_cast<qint64>(progress_bar()->value()),
                   dialogs.messages};
        // Messages are cleared with each snapshot, so the next run's snapshot holds only its own.
        dialogs.messages.clear();
        return s;
    }
    // Select-all and paste by keys replace the whole text, as a user's own paste over the box
    // does.
    static void paste_by_hand(TextBox* box) {
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keySequence(box, QKeySequence::Paste);
    }
};

// Each case runs once by the menu entry and once by hand, and the two end states must match.
TEST_F(PasteAndPressTest, PasteAndEncodeEndsAsAPasteAndAPressDo) {
    const struct Case {
        const char* what;
        QString clipboard;
        std::u16string decoded;
    } cases[] = {
        {"one trailing line break is trimmed", "Caro amico,\nti scrivo\n",
         u"Caro amico,\r\nti scrivo"},
        {"nothing to trim: the paste can be undone", "Ciao, mondo", u"Ciao, mondo"},
        {"two trailing line breaks fail", "abc\n\n", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clipboard().setText(c.clipboard);
        EndState by_entry, by_hand;
        for (bool entry : {true, false}) {
            FrmCode& window = code_window();
            // The same earlier text before both runs, so the paste replaces it and undo has the
            // same history to work from.
            window.txt_free()->set_text(u"testo di prima");
            // The same seed before both runs makes the two encodings draw the same reals, so their
            // encoded texts can be compared.
            random = FastRandom(7);
            if (entry) {
                choose_entry(window.txt_free(), "paste_and_encode");
                by_entry = end_state(window.txt_free());
            } else {
                paste_by_hand(window.txt_free());
                code_button(window)->click();
                by_hand = end_state(window.txt_free());
            }
            // Closing the window and settling gives each run a fresh window.
            window.close();
            settle();
        }
        expect_same(by_entry, by_hand);
        // An empty expected decoding marks the case whose encoding fails with one message.
        if (!c.decoded.empty()) {
            EXPECT_EQ(by_entry.decoded, c.decoded);
            EXPECT_TRUE(by_entry.messages.empty());
        } else {
            ASSERT_EQ(by_entry.messages.size(), 1u);
            EXPECT_EQ(by_entry.messages[0], code_messages::encoding_failed());
        }
    }
}

// The paste is a hand edit: a verification left pending by a failed encoding
// ends, and the pasted text is decoded as it stands instead of being replaced
// by a re-encoding.
TEST_F(PasteAndPressTest, PasteAndDecodeEndsAsAPasteAndAPressDo) {
    // The test expects a verification left pending here, so the paste can be seen to end it.
    hand_over_uncarried(u"a\tb"); // no key carries the tab: verification stays pending
    ASSERT_TRUE(verification.pending());
    FrmDecode& window = decode_window();
    // The unverified text is restored before every run, so both runs start from the same box.
    const std::u16string unverified = window.txt_code()->text();
    dialogs.messages.clear();
    const struct Case {
        const char* what;
        QString clipboard;
        std::u16string decoded;
    } cases[] = {
        {"an encoded text", "ãã&q", u"\"\""},
        {"one wrapped by a mail client", "ãã\r\n&q", u"\"\""},
        {"no encoded text", "x", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clipboard().setText(c.clipboard);
        EndState by_entry, by_hand;
        for (bool entry : {true, false}) {
            // Each run enters the pending state again, as the previous run ended it.
            hand_over_uncarried(u"a\tb");
            ASSERT_TRUE(verification.pending());
            dialogs.messages.clear();
            window.txt_code()->set_text(unverified);
            // The result box is emptied so an earlier decoding cannot pass for this run's.
            window.txt_free()->set_text(u"");
            if (entry) {
                choose_entry(window.txt_code(), "paste_and_decode");
                by_entry = end_state(window.txt_code());
            } else {
                paste_by_hand(window.txt_code());
                decode_button(window)->click();
                by_hand = end_state(window.txt_code());
            }
        }
        expect_same(by_entry, by_hand);
        // Both ways end the pending verification.
        EXPECT_FALSE(by_entry.pending);
        // The encoded box holds the clipboard text as pasted, CR LF of the wrapped case included,
        // not a re-encoding.
        EXPECT_EQ(by_entry.encoded, c.clipboard.toStdU16String());
        EXPECT_EQ(by_entry.decoded, c.decoded);
        // No decoded text means the press failed and showed exactly the decoding-failed message.
        if (c.decoded.empty()) {
            ASSERT_EQ(by_entry.messages.size(), 1u);
            EXPECT_EQ(by_entry.messages[0], code_messages::decoding_failed());
        } else {
            EXPECT_TRUE(by_entry.messages.empty());
        }
    }
}

} // namespace
} // namespace vq

#include "box_menus_test.moc"
