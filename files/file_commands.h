// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/random_source.h"
#include "files/dialogs.h"
#include "files/encoded_text_box.h"

namespace vq {

// The frame's "Salva in un file" and "Apri un file". A file that does not open
// is said to be unreadable, too large or no encoded text; any other failure that
// has no message of its own ends a command silently. No file stays open after
// either.
class FileCommands {
public:
    FileCommands(Dialogs& dialogs, EncodedTextBox& box, RandomSource& random);

    // Refuses a text too long for a file first, then asks whether to protect the
    // file (closing that question ends the save), asks for a password that a file
    // can keep until one fits, and writes the password field and the encoded text.
    void mnusav_Click();
    // Reads a file, asks for its password if it has one, and loads the encoded
    // text into the decode window.
    void mnuapri_Click();
    // What "Apri un file" does once it has a path, for a path that came another
    // way (a file dropped on the frame, or named when the program starts): the
    // same prompt and the same messages.
    void open_path(const QString& path);

private:
    // A password of at most five characters that a file can be opened with again.
    std::u16string ask_save_password();
    void save();
    void open(const QString& path);

    Dialogs& dialogs_;
    EncodedTextBox& box_;
    RandomSource& random_;
};

} // namespace vq
