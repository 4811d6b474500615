// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/random_source.h"
#include "windows/dialogs.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vq {

// The frame's "Salva in un file" and "Apri un file": their questions, prompts,
// file dialogs and messages around the save and open of files/. A file that
// does not open is said to be unreadable, too large or no encoded text; any
// other failure that has no message of its own ends a command silently. No file
// stays open after either.
class FileCommands {
public:
    FileCommands(Dialogs& dialogs, RandomSource& random);

    // Saves the encoded text: refuses a text too long for a file first, then asks
    // whether to protect the file (closing that question ends the save), asks for
    // a password that a file can keep until one fits, and writes the password
    // field and the text. Whether the file was written.
    bool save(std::u16string_view text);
    // Reads the file chosen in the open dialog and asks for its password if it
    // has one: the encoded text to load into the decode window, or nullopt.
    std::optional<std::u16string> open();
    // The same for a path that came another way (a file dropped on the frame, or
    // named when the program starts): the same prompt and the same messages.
    std::optional<std::u16string> open(const QString& path);

private:
    // A password of at most five characters that a file can be opened with again.
    std::u16string ask_save_password();
    bool try_save(std::u16string_view text);
    std::optional<std::u16string> try_open(const QString& path);

    Dialogs& dialogs_;
    RandomSource& random_;
};

} // namespace vq
