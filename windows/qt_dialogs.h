// SPDX-License-Identifier: MIT
#pragma once

#include "windows/dialogs.h"
#include "windows/last_folder.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace vq {

class QtDialogs final : public Dialogs {
public:
    // The window the dialogs are modal to.
    void set_dialog_parent(QWidget* parent) { parent_ = parent; }
    // Both file dialogs start in the folder of the file last opened or saved, kept in
    // `settings`, which outlives this object. Without it they start where Qt
    // starts them.
    void keep_last_folder_in(QSettings& settings) { last_folder_.emplace(settings); }

    // A message without a title of its own shows the application title. A Yes and
    // No question closed by Esc or its close box answers Cancel.
    MessageAnswer show_message(const Message& message) override;
    // The entry shows what is typed, so that a mistyped password is seen. The box
    // is at least title_bar_width() wide.
    std::u16string input_box(std::u16string_view prompt, std::u16string_view title) override;
    // Both dialogs offer texts::encoded_files_filter() first and
    // texts::all_files_filter() second, and have no title of their own. While
    // the first filter is chosen, the save dialog adds the program's extension
    // to a name typed without one; under the second it keeps the name as typed.
    // Before it gives an existing file, the save dialog asks whether to replace
    // it, No being the default, which goes back to the dialog.
    QString open_file_name() override;
    QString save_file_name() override;
    // Its folder is where the next file dialog starts.
    void file_used(const QString& path) override;

    // How wide a window must be for a window manager's title bar to show its
    // whole title.
    static int title_bar_width(const QWidget& window);

private:
    QString start_folder() const;

    QPointer<QWidget> parent_;
    std::optional<LastFolder> last_folder_;
};

} // namespace vq
