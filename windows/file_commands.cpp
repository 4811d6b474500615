// SPDX-License-Identifier: MIT
#include "windows/file_commands.h"

#include "windows/busy_cursor.h"

#include "files/file_messages.h"
#include "files/file_open.h"
#include "files/file_save.h"
#include "files/file_store.h"
#include "files/limits.h"

#include <utility>

namespace vq {

FileCommands::FileCommands(Dialogs& dialogs, RandomSource& random)
    : dialogs_(dialogs), random_(random) {}

// Each command catches what no step expects (an allocation that fails, a dialog
// that throws) where it starts, and ends without a word.

bool FileCommands::save(std::u16string_view text) {
    try {
        return try_save(text);
    } catch (...) {
        return false;
    }
}

std::optional<std::u16string> FileCommands::open() {
    try {
        const QString path = dialogs_.open_file_name();
        return path.isEmpty() ? std::nullopt : try_open(path);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::u16string> FileCommands::open(const QString& path) {
    try {
        return try_open(path);
    } catch (...) {
        return std::nullopt;
    }
}

std::u16string FileCommands::ask_save_password() {
    for (;;) {
        std::u16string typed_password =
            dialogs_.input_box(file_messages::save_prompt(), file_messages::password_title());
        const auto refusal = refuse_password(typed_password);
        if (!refusal) {
            return typed_password;
        }
        dialogs_.show_message(file_messages::save_refused(*refusal));
    }
}

bool FileCommands::try_save(std::u16string_view text) {
    // A text too long for a file is refused before anything is asked, so that no
    // save writes a file that the open would refuse.
    if (!fits_in_file(text)) {
        dialogs_.show_message(file_messages::save_refused(SaveRefusal::TextTooLong));
        return false;
    }
    const MessageAnswer protect = dialogs_.show_message(file_messages::save_question());
    if (protect == MessageAnswer::Cancel) {
        return false;
    }
    std::optional<std::u16string> password;
    if (protect == MessageAnswer::Yes) {
        password = ask_save_password();
    }
    const auto bytes = file_bytes(text, password, random_);
    if (const auto* refusal = std::get_if<SaveRefusal>(&bytes)) {
        dialogs_.show_message(file_messages::save_refused(*refusal));
        return false;
    }
    const QString path = dialogs_.save_file_name();
    if (path.isEmpty()) {
        return false;
    }
    // Every failure has one message; the reason, where known, goes under it.
    if (const auto failure = FileStore::write(file_path(path), std::get<QByteArray>(bytes))) {
        dialogs_.show_message(file_messages::save_failed_because(*failure));
        return false;
    }
    dialogs_.file_used(path);
    return true;
}

std::optional<std::u16string> FileCommands::try_open(const QString& path) {
    // Reading, taking apart and unlocking show the busy cursor, which no box
    // shows under. Each way a file does not open is said, in the command line's
    // words.
    std::optional<BusyCursor> busy(std::in_place);
    auto opened = open_encoded_text(
        [&] {
            // A file read, whether it opens or not, is where the next file
            // dialog starts.
            auto bytes = FileStore::read(file_path(path), kMaxEncodedFileBytes);
            if (std::holds_alternative<QByteArray>(bytes)) {
                dialogs_.file_used(path);
            }
            return bytes;
        },
        [&]() -> std::optional<std::u16string> {
            busy.reset();
            std::u16string typed_password =
                dialogs_.input_box(file_messages::open_prompt(), file_messages::password_title());
            busy.emplace();
            return typed_password;
        });
    busy.reset();
    if (const auto* failure = std::get_if<OpenFileFailure>(&opened)) {
        dialogs_.show_message(file_messages::open_failed(*failure));
        return std::nullopt;
    }
    return std::move(std::get<std::u16string>(opened));
}

} // namespace vq
