// SPDX-License-Identifier: MIT
#include "files/file_commands.h"

#include "cipher/password.h"
#include "files/encoded_text_file.h"
#include "files/file_messages.h"
#include "files/file_store.h"
#include "files/limits.h"

#include <utility>

namespace vq {

namespace msg = messages;

FileCommands::FileCommands(Dialogs& dialogs, EncodedTextBox& box, RandomSource& random)
    : dialogs_(dialogs), box_(box), random_(random) {}

// Each command catches what no step expects (an allocation that fails, a dialog
// that throws) where it starts, and ends without a word.

void FileCommands::mnusav_Click() {
    try {
        save();
    } catch (...) {
    }
}

void FileCommands::mnuapri_Click() {
    try {
        const QString path = dialogs_.open_file_name();
        if (!path.isEmpty()) {
            open(path);
        }
    } catch (...) {
    }
}

void FileCommands::open_path(const QString& path) {
    try {
        open(path);
    } catch (...) {
    }
}

std::u16string FileCommands::ask_save_password() {
    for (;;) {
        std::u16string pass_var = dialogs_.input_box(msg::save_prompt(), msg::password_title());
        if (pass_var.size() > kPasswordFieldLength) {
            dialogs_.show_message(msg::password_too_long());
        } else if (!password_reopens(pass_var)) {
            dialogs_.show_message(msg::password_unusable());
        } else {
            return pass_var;
        }
    }
}

void FileCommands::save() {
    // The boxes below are modal, so the text cannot change while they are up.
    // A text too long for a file is refused before anything is asked, so that no
    // save writes a file that the open would refuse.
    const std::u16string text = box_.encoded_text();
    if (std::cmp_greater(text.size(), kMaxEncodedTextLength)) {
        dialogs_.show_message(msg::text_too_long_to_save());
        return;
    }
    const MessageAnswer protect = dialogs_.show_message(msg::save_question());
    if (protect == MessageAnswer::Cancel) {
        return;
    }
    std::u16string code_var;
    if (protect == MessageAnswer::Yes) {
        const std::u16string pass_var = pad_pass(ask_save_password(), random_);
        const auto scrambled = code_pass(pass_var);
        if (!scrambled) {
            return;
        }
        code_var = *scrambled + text;
    } else {
        code_var = field_without_password(random_) + text;
    }
    const auto bytes = write_encoded_text_file(code_var);
    if (!bytes) {
        dialogs_.show_message(msg::cannot_store_text());
        return;
    }
    const QString path = dialogs_.save_file_name();
    if (path.isEmpty()) {
        return;
    }
    // Every failure has one message; the reason, where known, goes under it.
    if (const auto failure = FileStore::write(file_path(path), *bytes)) {
        dialogs_.show_message(msg::save_failed_because(*failure));
    } else {
        dialogs_.file_used(path);
    }
}

void FileCommands::open(const QString& path) {
    // Each way a file does not open is said, in the command line's words.
    const auto bytes = FileStore::read(file_path(path), kMaxEncodedFileBytes);
    if (const auto* failure = std::get_if<ReadFailure>(&bytes)) {
        dialogs_.show_message(*failure == ReadFailure::TooLarge ? msg::file_too_large()
                                                                : msg::cannot_read_file());
        return;
    }
    dialogs_.file_used(path);
    const auto read = read_encoded_text_file(std::get<QByteArray>(bytes));
    const auto* file = std::get_if<EncodedTextFile>(&read);
    if (file == nullptr) {
        dialogs_.show_message(msg::damaged_file());
        return;
    }
    const std::u16string& pass_var = file->field;
    const std::u16string& file_var = file->text;
    const auto code_var = decode_pass(pass_var);
    if (!code_var) {
        dialogs_.show_message(msg::damaged_file());
        return;
    }
    if (!code_var->no_pass &&
        dialogs_.input_box(msg::open_prompt(), msg::password_title()) != code_var->password) {
        dialogs_.show_message(msg::wrong_password());
        return;
    }
    box_.load_encoded_text(file_var);
}

} // namespace vq
