// SPDX-License-Identifier: MIT
#include "windows/last_folder.h"
#include "windows/qt_dialogs.h"

#include "files/file_messages.h"
#include "windows/qt_in_italian.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <functional>

namespace vq {
namespace {

// Runs `inspect` on the modal box as soon as it is up; `inspect` must close it.
void when_modal(std::function<void(QWidget*)> inspect) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            inspect(modal);
        }
    });
    timer->start();
}

// The buttons the user sees, in the order of their standard buttons.
QList<QAbstractButton*> shown_buttons(QMessageBox* box) {
    QList<QAbstractButton*> shown;
    for (QAbstractButton* button : box->buttons()) {
        if (button->isVisible()) {
            shown.append(button);
        }
    }
    std::sort(shown.begin(), shown.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        return box->standardButton(a) < box->standardButton(b);
    });
    return shown;
}

TEST(QtDialogs, MessageBoxShowsTitleIconAndButtons) {
    QtDialogs dialogs;
    when_modal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Opzioni di salvataggio");
        EXPECT_EQ(box->text(), "Vuoi?");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(shown_buttons(box), (QList<QAbstractButton*>{box->button(QMessageBox::Yes),
                                                               box->button(QMessageBox::No)}));
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.show_message(
                  {u"Vuoi?", u"Opzioni di salvataggio", MessageButtons::YesNo, MessageIcon::None}),
              MessageAnswer::No);
}

// Esc and the close box answer a Yes and No question with neither: the save
// that asked it ends.
TEST(QtDialogs, AQuestionClosedWithoutAnAnswerIsCancelled) {
    QtDialogs dialogs;
    const struct Case {
        const char* how;
        std::function<void(QMessageBox*)> close;
        MessageAnswer answer;
    } cases[] = {
        {"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); },
         MessageAnswer::Yes},
        {"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, MessageAnswer::No},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
         MessageAnswer::Cancel},
        {"close box", [](QMessageBox* box) { box->close(); }, MessageAnswer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        when_modal([&c](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            c.close(box);
        });
        EXPECT_EQ(dialogs.show_message({u"Vuoi?", u"Opzioni di salvataggio", MessageButtons::YesNo,
                                        MessageIcon::None}),
                  c.answer);
    }
}

TEST(QtDialogs, MessageBoxWithoutTitleShowsTheApplicationTitle) {
    QtDialogs dialogs;
    struct Case {
        MessageIcon icon;
        QMessageBox::Icon shown;
    } cases[] = {{MessageIcon::Error, QMessageBox::Critical},
                 {MessageIcon::Exclamation, QMessageBox::Warning},
                 {MessageIcon::Information, QMessageBox::Information}};
    for (const auto& c : cases) {
        when_modal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Vorka Quillet");
            EXPECT_EQ(box->icon(), c.shown);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(dialogs.show_message({u"<b>x</b>", std::nullopt, MessageButtons::Ok, c.icon}),
                  MessageAnswer::Ok);
    }
}

TEST(QtDialogs, InputBoxShowsWhatIsTypedAndGivesNothingOnCancel) {
    QtDialogs dialogs;
    // The save and the open prompt: both show the typed password, so that a typo
    // is seen before a file is locked with it.
    const std::u16string_view prompts[] = {file_messages::save_prompt(),
                                           file_messages::open_prompt()};
    for (std::u16string_view prompt : prompts) {
        for (bool cancel : {false, true}) {
            when_modal([cancel, prompt](QWidget* w) {
                auto* dialog = qobject_cast<QInputDialog*>(w);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->windowTitle().toStdU16String(), file_messages::password_title());
                // Wide enough that a window manager shows the whole title.
                EXPECT_GE(dialog->width(), QtDialogs::title_bar_width(*dialog));
                EXPECT_GT(QtDialogs::title_bar_width(*dialog),
                          dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()));
                EXPECT_EQ(dialog->labelText().toStdU16String(), prompt);
                auto* edit = dialog->findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                EXPECT_TRUE(edit->text().isEmpty());
                EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
                edit->setText("segreto");
                if (cancel) {
                    dialog->reject();
                } else {
                    dialog->accept();
                }
            });
            EXPECT_EQ(dialogs.input_box(prompt, file_messages::password_title()),
                      cancel ? u"" : u"segreto");
        }
    }
}

TEST(QtDialogs, StandardButtonsSpeakItalian) {
    ASSERT_TRUE(use_italian());
    QtDialogs dialogs;
    when_modal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sì"));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(dialogs.show_message({u"?", u"t", MessageButtons::YesNo, MessageIcon::None}),
              MessageAnswer::Yes);
}

QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// Checks that the file dialog starts in `folder`, or anywhere but there when
// `elsewhere` is set, then chooses `path`, or cancels when `path` is empty.
void when_file_dialog(const QString& folder, const QString& path, bool elsewhere = false) {
    when_modal([folder, path, elsewhere](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        const QString start = dialog->directory().absolutePath();
        if (elsewhere) {
            EXPECT_TRUE(QFileInfo(start).isDir());
            EXPECT_NE(start, folder);
        } else {
            EXPECT_EQ(canonical(start), canonical(folder));
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The dialog leaves a name being typed alone, and its name box may have
        // the focus by now: nobody types here.
        if (QWidget* focused = dialog->focusWidget()) {
            focused->clearFocus();
        }
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog did not take " << path.toStdString();
            dialog->reject();
        }
    });
}

// Open and save share the folder of the file last opened or saved; a cancel
// keeps it, and it is still there after a restart.
TEST(QtDialogs, FileDialogsStartInTheFolderLastChosenInEither) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kept = dir.filePath(QStringLiteral("impostazioni.ini"));
    const QString letters = dir.filePath(QStringLiteral("lettere"));
    const QString drafts = dir.filePath(QStringLiteral("bozze e prove"));
    ASSERT_TRUE(QDir().mkpath(letters) && QDir().mkpath(drafts));
    const QString letter = letters + QStringLiteral("/lettera.txt");
    const QString draft = drafts + QStringLiteral("/nuova bozza.txt"); // saved: not there yet
    ASSERT_TRUE(QFile(letter).open(QIODevice::WriteOnly));
    {
        QSettings settings(kept, QSettings::IniFormat);
        QtDialogs dialogs;
        dialogs.keep_last_folder_in(settings);
        // Nothing kept yet: the dialog starts where Qt starts it.
        when_file_dialog(letters, letter, true);
        EXPECT_EQ(canonical(dialogs.open_file_name()), canonical(letter));
        dialogs.file_used(letter);
        // A save that failed there is no reason to start there.
        when_file_dialog(letters, drafts + QStringLiteral("/failed.txt"));
        dialogs.save_file_name();
        when_file_dialog(letters, draft);
        EXPECT_EQ(dialogs.save_file_name(), draft);
        dialogs.file_used(draft);
        when_file_dialog(drafts, QString());
        EXPECT_EQ(dialogs.open_file_name(), QString());
    }
    // A restart: new settings on the same place, new dialogs.
    QSettings settings(kept, QSettings::IniFormat);
    QtDialogs dialogs;
    dialogs.keep_last_folder_in(settings);
    when_file_dialog(drafts, QString());
    EXPECT_EQ(dialogs.save_file_name(), QString());
    // A kept folder that is gone leaves the start to Qt again.
    ASSERT_TRUE(QDir(drafts).removeRecursively());
    when_file_dialog(drafts, QString(), true);
    EXPECT_EQ(dialogs.open_file_name(), QString());
}

#ifndef _WIN32
// (POSIX only: a FIFO, a device and /proc are what it refuses.)
// The settings file is used only where it is missing or a small regular file;
// a folder of the system's own is never kept, nor started in when the settings
// already name it.
TEST(LastFolder, KeepsOnlyWhatADialogCanListInAFileThatCannotHoldTheProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString small = dir.filePath(QStringLiteral("small.conf"));
    const QString large = dir.filePath(QStringLiteral("large.conf"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.conf"));
    const QString device = dir.filePath(QStringLiteral("device.conf"));
    QFile small_file(small);
    ASSERT_TRUE(small_file.open(QIODevice::WriteOnly));
    small_file.close();
    QFile large_file(large);
    ASSERT_TRUE(large_file.open(QIODevice::WriteOnly) && large_file.resize(1 << 20));
    large_file.close();
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const struct {
        QString file;
        bool usable;
    } files[] = {
        {dir.filePath(QStringLiteral("missing.conf")), true},
        {small, true},
        {large, false},
        {fifo, false},
        {device, false},
        {dir.path(), false},
    };
    for (const auto& f : files) {
        EXPECT_EQ(LastFolder::may_keep_in(f.file), f.usable) << f.file.toStdString();
    }

    QSettings settings(small, QSettings::IniFormat);
    LastFolder last(settings);
    last.remember(dir.filePath(QStringLiteral("letter.txt")));
    EXPECT_EQ(last.folder(), dir.path());
    for (const char* system : {"/proc/kmsg", "/proc/self/status", "/sys/kernel/x", "/dev/null"}) {
        last.remember(QString::fromUtf8(system));
        EXPECT_EQ(last.folder(), dir.path()) << system;
    }
    settings.setValue(QStringLiteral("dialogs/last_folder"), QStringLiteral("/proc"));
    EXPECT_EQ(last.folder(), QString());
}
#endif

} // namespace
} // namespace vq
