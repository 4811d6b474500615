// SPDX-License-Identifier: MIT
#include "files/file_messages.h"
#include "support/frame_fixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace vq {
namespace {

using test::FrameFixture;

// Turns a fixture name into a local-file URL under the VQ_TEST_DATA folder, the kind of URL a file
// manager puts into a drag.
QUrl fixture(const char* name) {
    return QUrl::fromLocalFile(QString(VQ_TEST_DATA "/") + name);
}

class DropTest : public FrameFixture {
protected:
    // Drags the URLs over the frame and drops them there, as a file manager would;
    // whether the frame took the drag.
    bool drop(const QList<QUrl>& urls, const QString& text = {}) {
        // Both events point at this mime data on the stack; sendEvent delivers them at once, so it
        // outlives both deliveries.
        QMimeData data;
        if (!urls.isEmpty()) {
            data.setUrls(urls);
        }
        if (!text.isEmpty()) {
            data.setText(text);
        }
        // The centre of the frame's own rectangle always lies inside the frame, so the events
        // reach it and not a point outside.
        const QPoint at = frame->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &dropped);
        QCoreApplication::processEvents();
        // The enter and the drop are expected to agree, so a frame that refuses the drag at the
        // enter also refuses the drop and loads nothing.
        EXPECT_EQ(enter.isAccepted(), dropped.isAccepted());
        return enter.isAccepted();
    }
    // frm_decode() can be null, as the failure cases check, so the text is read only when a decode
    // window exists; otherwise the result is empty.
    std::u16string loaded() const {
        return frame->frm_decode() != nullptr ? frame->frm_decode()->txt_code()->text()
                                              : std::u16string();
    }
};

TEST_F(DropTest, ADroppedFileOpensAsFromTheMenuWithoutTheFileDialog) {
    EXPECT_TRUE(frame->acceptDrops()); // else a real drag never reaches the frame
    hand_over_uncarried(u"a\tb");      // no key carries a tab: the verification stays pending
    ASSERT_TRUE(verification.pending());
    dialogs.messages.clear();
    dialogs.type(u"abc");
    EXPECT_TRUE(drop({fixture("password_abc.txt")}));
    // password_abc.txt opened with "abc" yields this text, the same one the file-command tests
    // expect from all three fixtures.
    EXPECT_EQ(loaded(), u"DB0ròpgrYur&q");
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].prompt, file_messages::open_prompt());
    EXPECT_EQ(dialogs.file_dialogs_shown, 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(verification.pending());
}

TEST_F(DropTest, AWrongPasswordOrADamagedFileIsSaid) {
    dialogs.type(u"abd");
    drop({fixture("password_abc.txt")});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], file_messages::wrong_password());
    // A failed open creates no decode window at all.
    EXPECT_EQ(frame->frm_decode(), nullptr);

    const std::pair<const char*, Message> cases[] = {
        {"not_quoted.txt", file_messages::damaged_file()},
        {"no_closing_quote.txt", file_messages::damaged_file()},
        {"no_such_file.txt", file_messages::cannot_read_file()},
    };
    for (const auto& [name, said] : cases) {
        dialogs.messages.clear();
        drop({fixture(name)});
        ASSERT_EQ(dialogs.messages.size(), 1u) << name;
        EXPECT_EQ(dialogs.messages[0], said) << name;
        EXPECT_EQ(frame->frm_decode(), nullptr) << name;
    }
    // Only the first drop prompted for a password; the damaged and unreadable files fail with
    // their message and no prompt, so the count stays at one.
    EXPECT_EQ(dialogs.prompts.size(), 1u);
}

TEST_F(DropTest, AnythingButOneLocalFileIsRefused) {
    QTemporaryDir folder;
    const struct {
        const char* what;
        QList<QUrl> urls;
        QString text;
    } cases[] = {
        {"two files", {fixture("no_password.txt"), fixture("password_abc.txt")}, {}},
        {"a folder", {QUrl::fromLocalFile(folder.path())}, {}},
        {"a web address", {QUrl("https://quillet.example.org/no_password.txt")}, {}},
        {"a text", {}, QStringLiteral("DB0ròpgrYur&q")},
    };
    // Every case must be refused already at the enter, open no window, and say nothing.
    for (const auto& c : cases) {
        EXPECT_FALSE(drop(c.urls, c.text)) << c.what;
        EXPECT_EQ(frame->frm_decode(), nullptr) << c.what;
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.prompts.empty());
}

} // namespace
} // namespace vq
