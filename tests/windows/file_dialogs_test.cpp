// SPDX-License-Identifier: MIT
// The real file dialogs that "Apri un file" and "Salva in un file" show: the
// program's files first, the program's extension for a name typed without one,
// no title of their own, and a question before a save replaces a file.
#include "cipher/fast_random.h"
#include "product_info.h"
#include "support/fake_box.h"
#include "windows/file_commands.h"
#include "windows/qt_dialogs.h"
#include "windows/qt_in_italian.h"
#include "windows/window_texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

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

// Chooses the filters at `indexes` in turn in the dialog's list of file types,
// by the arrow keys as a user may, then the file at `path`.
ModalSteps::Step choose_file_under(std::vector<int> indexes, const QString& path) {
    return [indexes, path](QWidget* modal) {
        QFileDialog* dialog = file_dialog(modal);
        auto* types = dialog != nullptr ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
        if (types == nullptr) {
            ADD_FAILURE() << "no list of file types";
            qobject_cast<QDialog*>(modal)->reject();
            return;
        }
        for (int index : indexes) {
            while (types->currentIndex() != index) {
                const int before = types->currentIndex();
                QTest::keyClick(types, before < index ? Qt::Key_Down : Qt::Key_Up);
                if (types->currentIndex() == before) {
                    ADD_FAILURE() << "no file type " << index;
                    break;
                }
            }
        }
        choose_file(path)(modal);
    };
}

const ModalSteps::Step kCancel = [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); };

// Answers the save dialog's question whether to replace `name` by `answer`.
ModalSteps::Step answer_replace(const QString& name, std::function<void(QMessageBox*)> answer) {
    return [name, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            ADD_FAILURE() << "no question but " << modal->metaObject()->className();
            qobject_cast<QDialog*>(modal)->reject();
            return;
        }
        // Qt's own question, in Qt's Italian.
        EXPECT_EQ(box->text(), name + QString::fromUtf8(" esiste già.\nVuoi sostituirlo?"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove(u'&'), QString::fromUtf8("Sì"));
        answer(box);
    };
}

void press_yes(QMessageBox* box) {
    box->button(QMessageBox::Yes)->click();
}
void press_no(QMessageBox* box) {
    box->button(QMessageBox::No)->click();
}
// Enter presses the default button.
void press_enter(QMessageBox* box) {
    QTest::keyClick(box, Qt::Key_Return);
}
void press_esc(QMessageBox* box) {
    QTest::keyClick(box, Qt::Key_Escape);
}

const ModalSteps::Step kNoPassword = [](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::No)->click();
};

TEST(FileDialogs, OfferTheProgramsFilesFirstAndHaveNoTitleOfTheirOwn) {
    QtDialogs dialogs;
    const struct {
        const char* what;
        std::function<QString()> show;
        QFileDialog::AcceptMode mode;
        QFileDialog::FileMode files;
        QString default_suffix;
    } cases[] = {
        {"open", [&] { return dialogs.open_file_name(); }, QFileDialog::AcceptOpen,
         QFileDialog::ExistingFile, QString()},
        {"save", [&] { return dialogs.save_file_name(); }, QFileDialog::AcceptSave,
         QFileDialog::AnyFile, QString::fromUtf8(product::kFileExtension)},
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
            // Nothing turned off: the save confirms a replacement.
            EXPECT_EQ(dialog->options(), QFileDialog::Options());
            EXPECT_EQ(dialog->nameFilters(),
                      (QStringList{texts::encoded_files_filter(), texts::all_files_filter()}));
            EXPECT_EQ(dialog->selectedNameFilter(), texts::encoded_files_filter());
            EXPECT_EQ(dialog->defaultSuffix(), c.default_suffix);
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
    FileDialogsTest() : commands(dialogs, random) { use_italian(); }

    QByteArray contents(const QString& name) const {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // Puts `bytes` into the file `name` of the folder.
    void put(const QString& name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Saves the box through `steps`: whether the save says it wrote a file.
    bool save_through(std::deque<ModalSteps::Step> steps) {
        ModalSteps taken(std::move(steps));
        const bool saved = box.save(commands);
        EXPECT_TRUE(taken.all_taken());
        EXPECT_TRUE(taken.unexpected.isEmpty()) << taken.unexpected.join(", ").toStdString();
        return saved;
    }

    QTemporaryDir dir;
    QtDialogs dialogs;
    test::FakeBox box;
    FastRandom random;
    FileCommands commands;
};

// A name typed without an extension gets the program's, so that the file has
// the type that opens it; a file of that name without it is left alone. The
// file opens again through the open dialog.
TEST_F(FileDialogsTest, ANameWithoutExtensionIsSavedWithTheProgramsAndOpensAgain) {
    put("lettera", "vecchio contenuto\r\n");
    box.text = u"DB0r,òpgrYur&q";
    EXPECT_TRUE(save_through({kNoPassword, choose_file(dir.filePath("lettera"))}));
    EXPECT_EQ(files(), (QStringList{"lettera", "lettera.vq"}));
    EXPECT_EQ(contents("lettera"), "vecchio contenuto\r\n");
    const QByteArray saved = contents("lettera.vq");
    EXPECT_TRUE(saved.startsWith("\"\xD7")) << saved.constData();
    EXPECT_TRUE(saved.endsWith("DB0r,\xF2pgrYur&q\"\r\n")) << saved.constData();

    box.text.clear();
    ModalSteps steps({choose_file(dir.filePath("lettera.vq"))});
    box.open(commands);
    EXPECT_TRUE(steps.unexpected.isEmpty()) << steps.unexpected.join(", ").toStdString();
    EXPECT_EQ(box.text, u"DB0r,òpgrYur&q");
}

// The extension is added while the program's filter is chosen, to a name that
// has none; under "Tutti i file" the name is saved as typed.
TEST_F(FileDialogsTest, TheSavedNameFollowsTheChosenFilter) {
    const struct {
        const char* what;
        std::vector<int> filters; // the file types chosen, in order
        QString typed, saved;
    } cases[] = {
        {"program's files, no extension", {}, "lettera", "lettera.vq"},
        {"program's files, an extension of its own", {}, "lettera.txt", "lettera.txt"},
        {"all files, no extension", {1}, "lettera", "lettera"},
        {"all files, an extension of its own", {1}, "lettera.txt", "lettera.txt"},
        {"all files, then the program's again", {1, 0}, "lettera", "lettera.vq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& file : files()) {
            ASSERT_TRUE(QFile::remove(dir.filePath(file)));
        }
        box.text = u"DB0r";
        EXPECT_TRUE(
            save_through({kNoPassword, choose_file_under(c.filters, dir.filePath(c.typed))}));
        EXPECT_EQ(files(), QStringList{c.saved});
        EXPECT_TRUE(contents(c.saved).endsWith("DB0r\"\r\n"));
    }
}

// Choosing an existing file brings Qt's question, with No as the default: No
// (by its button, Enter or Esc) goes back to the dialog and keeps the file;
// Yes replaces it. The question names the file with its extension added.
TEST_F(FileDialogsTest, ReplacingAFileIsAskedFirstAndNoKeepsIt) {
    const QByteArray old = "vecchio contenuto\r\n";
    const QString typed = dir.filePath("lettera");
    const struct {
        const char* what;
        std::deque<ModalSteps::Step> after_question;
        bool saved;
        QStringList files;
        bool replaced;
    } cases[] = {
        {"No, then cancel",
         {answer_replace("lettera.vq", press_no), kCancel},
         false,
         {"lettera.vq"},
         false},
        {"Enter, then cancel",
         {answer_replace("lettera.vq", press_enter), kCancel},
         false,
         {"lettera.vq"},
         false},
        {"Esc, then cancel",
         {answer_replace("lettera.vq", press_esc), kCancel},
         false,
         {"lettera.vq"},
         false},
        {"No, then another name",
         {answer_replace("lettera.vq", press_no), choose_file(dir.filePath("nuova"))},
         true,
         {"lettera.vq", "nuova.vq"},
         false},
        {"Yes", {answer_replace("lettera.vq", press_yes)}, true, {"lettera.vq"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& file : files()) {
            ASSERT_TRUE(QFile::remove(dir.filePath(file)));
        }
        put("lettera.vq", old);
        box.text = u"DB0r";
        std::deque<ModalSteps::Step> steps{kNoPassword, choose_file(typed)};
        steps.insert(steps.end(), c.after_question.begin(), c.after_question.end());
        EXPECT_EQ(save_through(std::move(steps)), c.saved);
        EXPECT_EQ(files(), c.files);
        if (c.replaced) {
            EXPECT_TRUE(contents("lettera.vq").endsWith("DB0r\"\r\n"));
        } else {
            EXPECT_EQ(contents("lettera.vq"), old);
        }
    }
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
