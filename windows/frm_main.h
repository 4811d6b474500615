// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/verification_state.h"
#include "windows/file_commands.h"
#include "windows/mail_hand_over.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

class QAction;

namespace vq {

class BackgroundArea;
class FrmAbout;
class FrmCode;
class FrmDecode;
class FrmHelp;
class ProgressBar;
struct PlatformServices;

// The frame: the menus, the child windows inside its client area, the progress
// bar along its bottom edge and the file commands.
class FrmMain final : public QMainWindow {
    Q_OBJECT
public:
    // `verification` holds the reference text and the flag verification pending
    // for all windows; the frame alone changes it: set on a hand-over, cleared on
    // an accepted decoding, an edit by hand and an open. "Esci dal programma"
    // calls `end_program` and closes no window itself, so no window's unload code
    // runs; the program passes end_at_once (windows/program_end.h), which hides
    // every window and stops the event loop.
    FrmMain(Dialogs& dialogs, PlatformServices& platform, RandomSource& random,
            VerificationState& verification, std::function<void()> end_program);

    // Shows the frame at a size that holds the encode and decode windows side by
    // side at their fixed places, maximised where the screen is smaller.
    void show_at_start();

    // Opens the file as "Apri un file" would, without the file dialog, once the
    // event loop runs: for a file dropped on the frame or named when the program
    // starts.
    void open_later(const QString& path);

    // The program-wide references to the child windows; empty when closed.
    FrmCode* frm_code() const;
    FrmDecode* frm_decode() const;

public slots:
    void mnuapri_Click();
    void mnusav_Click();
    void end_prog_Click();
    void code_text_Click();
    void decode_text_Click();
    void isruz_Click();
    void inf_Click();

protected:
    // Closing the frame unloads the open child windows first.
    void closeEvent(QCloseEvent* event) override;
    // A drop of exactly one local file opens it as "Apri un file" would, without
    // the file dialog; any other drop is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The frame's load step, run once at the end of the constructor: the cipher's
    // table is built and verification pending is cleared; no child window is
    // opened and no file is read. A file named on the command line is opened
    // after it, from the event loop (open_later).
    void MDIForm_Load();
    void create_menus();
    // The decode window, created and shown if it is not open.
    FrmDecode& decode_window();
    // An encode window's fresh encoding goes into the decode window, which comes to
    // the front and verifies it.
    void hand_over(FrmCode* from, std::u16string reference, std::u16string encoded);
    // Creates the window if `ref` is empty, else brings it to the front.
    template <typename Window, typename... Args>
    Window& show_child(QPointer<Window>& ref, QPoint place_twips, Args&&... args);

    // Puts a text that an open gave into the decode window's box, loading and
    // showing the window first when it is not open. The text is decoded as it is,
    // without comparison, and can be saved again. Nothing happens for nullopt.
    void load_encoded_text(std::optional<std::u16string> text);

    Dialogs& dialogs_;
    PlatformServices& platform_;
    std::function<void()> end_program_;
    RandomSource& random_;
    VerificationState& verification_;
    BackgroundArea* area_;
    ProgressBar* bar_;
    QAction* mnusav_ = nullptr;
    QPointer<FrmCode> frm_code_;
    QPointer<FrmDecode> frm_decode_;
    QPointer<FrmHelp> frm_help_;
    QPointer<FrmAbout> frm_about_;
    FileCommands file_commands_;
    MailHandOver mail_hand_over_;
};

} // namespace vq
