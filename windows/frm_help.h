// SPDX-License-Identifier: MIT
#pragma once

#include "windows/child_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vq {

class TextBox;
class Dialogs;

// The built-in guide: five topics in a list, the chosen one's text beside it,
// and a search button that does not search.
class FrmHelp final : public ChildWindow {
    Q_OBJECT
public:
    explicit FrmHelp(Dialogs& dialogs);

public slots:
    void lista_Click();
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    Dialogs& dialogs_;
    QGroupBox* frame2_;
    QLineEdit* text2_;
    QPushButton* command1_;
    QLabel* label1_;
    QListWidget* lista_;
    QGroupBox* frame1_;
    TextBox* txt_guida_;
};

} // namespace vq
