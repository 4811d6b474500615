// SPDX-License-Identifier: MIT
#pragma once

#include "windows/child_window.h"

class QLabel;
class QPushButton;

namespace vq {

struct PlatformServices;
class Dialogs;

// The about window: name, version, notices, the author's contact lines, and
// buttons for the system information tool and the web page.
class FrmAbout final : public ChildWindow {
    Q_OBJECT
public:
    FrmAbout(Dialogs& dialogs, PlatformServices& platform);

    // The browser that the page is opened with, the address its only argument.
    static const QString kBrowser;

public slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the browser on the web page, or the desktop's default browser where
    // that one cannot be started, or tells the address when neither starts,
    // however late the desktop says so, as long as this window is open.
    void Command1_Click();

protected:
    // Esc presses OK; so does Enter, unless another button has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    QLabel* add_label(const char* name, const QString& text, QRect geometry);

    Dialogs& dialogs_;
    PlatformServices& platform_;
    QLabel* lbl_version_ = nullptr;
    QPushButton* cmd_ok_ = nullptr;
    QPushButton* cmd_sys_info_ = nullptr;
    QPushButton* command1_ = nullptr;
};

} // namespace vq
