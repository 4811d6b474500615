// SPDX-License-Identifier: MIT
// The real file dialogs that "Apri un file" and "Salva in un file" show: no
// filter, no default extension, no title of their own, and a save that replaces
// an existing file without asking.
#include "cipher/fast_random.h"
#include "support/fake_box.h"
#include "windows/file_commands.h"
#include "windows/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>

namespace vq {
namespace {

// Takes one step on each modal dialog as it comes up, in order. A dialog that
// no step expects, or one that a step left open, is recorded and rejected, so
// that a test fails instead of waiting for a user.
class ModalSteps {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalSteps(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(10);
    }
    bool all_taken() const { return steps_.empty(); }

    QStringList unexpected;

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (modal == current_) {
            if (++ticks_ > 100) {
                unexpected.append("left open: " + modal->windowTitle());
                qobject_cast<QDialog*>(modal)->reject();
            }
            return;
        }
        current_ = modal;
        ticks_ = 0;
        if (steps_.empty()) {
            unexpected.append(modal->windowTitle());
            qobject_cast<QDialog*>(modal)->reject();
            return;
        }
        // Taken from the event loop, not from this timer: a step that brings up
        // another dialog must leave the timer free to see it.
        QTimer::singleShot(0, modal, [modal, step = std::move(steps_.front())] { step(modal); });
        steps_.pop_front();
    }

    std::deque<Step> steps_;
    QTimer timer_;
    QPointer<QWidget> current_;
    int ticks_ = 0;
};

QFileDialog* file_dialog(QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    EXPECT_NE(dialog, nullptr) << modal->metaObject()->className();
    return dialog;
}

ModalSteps::Step choose_file(const QString& path) {
    return [path](QWidget* modal) {
        if (QFileDialog* dialog = file_dialog(modal)) {
            // The dialog leaves a name being typed alone: nobody types now.
            if (QWidget* focused = dialog->focusWidget()) {
                focused->clearFocus();
            }
            dialog->selectFile(path);
            // As the dialog's own button does: its checks run, overwrite included.
            static_cast<QDialog*>(dialog)->accept();
        }
    };
}

const ModalSteps::Step kCancel = [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); };

const ModalSteps::Step kNoPassword = [](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::No)->click();
};

TEST(FileDialogs, HaveNoFilterNoDefaultExtensionAndNoTitleOfTheirOwn) {
    QtDialogs dialogs;
    const struct {
        const char* what;
        std::function<QString()> show;
        QFileDialog::AcceptMode mode;
        QFileDialog::FileMode files;
        QFileDialog::Options options;
    } cases[] = {
        {"open",
         [&] { return dialogs.open_file_name(); },
         QFileDialog::AcceptOpen,
         QFileDialog::ExistingFile,
         {}},
        {"save", [&] { return dialogs.save_file_name(); }, QFileDialog::AcceptSave,
         QFileDialog::AnyFile, QFileDialog::DontConfirmOverwrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalSteps steps({[&c](QWidget* modal) {
            QFileDialog* dialog = file_dialog(modal);
            ASSERT_NE(dialog, nullptr);
            // What a dialog that nobody configured shows.
            QFileDialog plain;
            plain.setAcceptMode(c.mode);
            plain.setFileMode(c.files);
            EXPECT_EQ(dialog->acceptMode(), c.mode);
            EXPECT_EQ(dialog->fileMode(), c.files);
            EXPECT_EQ(dialog->options(), c.options);
            EXPECT_EQ(dialog->nameFilters(), plain.nameFilters());
            EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
            EXPECT_EQ(dialog->windowTitle(), plain.windowTitle());
            dialog->reject();
        }});
        EXPECT_TRUE(c.show().isEmpty()) << "a cancel gives no path";
        EXPECT_TRUE(steps.all_taken());
        EXPECT_TRUE(steps.unexpected.isEmpty()) << steps.unexpected.join(", ").toStdString();
    }
}

class FileDialogsTest : public ::testing::Test {
protected:
    FileDialogsTest() : commands(dialogs, random) {}

    QByteArray contents(const QString& name) const {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QtDialogs dialogs;
    test::FakeBox box;
    FastRandom random;
    FileCommands commands;
};

// A name without extension stays without one, and the old file is replaced
// without a question; the file opens again through the open dialog.
TEST_F(FileDialogsTest, SaveReplacesWithoutAskingAndOpensAgain) {
    const QString name = dir.filePath("lettera");
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vecchio contenuto\r\n");
    old.close();

    box.text = u"DB0r,òpgrYur&q";
    {
        ModalSteps steps({kNoPassword, choose_file(name)});
        box.save(commands);
        EXPECT_TRUE(steps.all_taken());
        EXPECT_TRUE(steps.unexpected.isEmpty()) << steps.unexpected.join(", ").toStdString();
    }
    EXPECT_EQ(files(), QStringList{"lettera"});
    const QByteArray saved = contents("lettera");
    EXPECT_TRUE(saved.startsWith("\"\xD7")) << saved.constData();
    EXPECT_TRUE(saved.endsWith("DB0r,\xF2pgrYur&q\"\r\n")) << saved.constData();

    box.text.clear();
    ModalSteps steps({choose_file(name)});
    box.open(commands);
    EXPECT_TRUE(steps.unexpected.isEmpty()) << steps.unexpected.join(", ").toStdString();
    EXPECT_EQ(box.text, u"DB0r,òpgrYur&q");
}

TEST_F(FileDialogsTest, ACancelledSaveWritesNothing) {
    box.text = u"DB0r,òpgrYur&q";
    ModalSteps steps({kNoPassword, kCancel});
    box.save(commands);
    EXPECT_TRUE(steps.all_taken());
    EXPECT_TRUE(steps.unexpected.isEmpty()) << steps.unexpected.join(", ").toStdString();
    EXPECT_TRUE(files().isEmpty()) << files().join(", ").toStdString();
}

} // namespace
} // namespace vq
