// SPDX-License-Identifier: MIT
#pragma once

#include "messages/message.h"

#include <QString>

#include <string>
#include <string_view>

namespace vq {

// The program's modal dialogs: message boxes, the input box and the file
// dialogs. The Qt implementation shows real dialogs; tests answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The button pressed; a question with Yes and No that the user closes
    // without either (Esc, the close box) answers Cancel.
    virtual MessageAnswer show_message(const Message& message) = 0;
    // One line of entry that starts empty; Cancel gives the empty text.
    virtual std::u16string input_box(std::u16string_view prompt, std::u16string_view title) = 0;
    // The chosen path, or the empty text when the dialog was cancelled.
    virtual QString open_file_name() = 0;
    // The same; a path that names an existing file comes only once the user
    // agreed to replace it (a refusal goes back to the dialog).
    virtual QString save_file_name() = 0;
    // The file at the path was opened or saved: the next file dialog may start
    // in its folder.
    virtual void file_used(const QString& path) = 0;
};

} // namespace vq
