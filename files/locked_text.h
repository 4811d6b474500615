// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

#include <string>
#include <string_view>
#include <variant>

namespace vq {

// Why an open loads no text: the bytes are no file that a save writes, the
// password typed is not the file's, or none could be asked for.
enum class OpenFailure { Damaged, WrongPassword, NoPassword };

// The encoded text of a file, behind the file's password where it has one: the
// rule of an open, the same for the window and the command line, which ask for
// the password in their own way between reading the file and unlocking it.
class LockedText {
public:
    // The text and password of a file's bytes. A password field that no save
    // writes makes the file Damaged before anyone is asked for a password.
    static std::variant<LockedText, OpenFailure> read(QByteArrayView bytes);

    bool needs_password() const { return !no_pass_; }
    // The text, given the password typed for it: exactly the file's, letter case
    // included. A file without a password takes any. The text moves out.
    std::variant<std::u16string, OpenFailure> unlock(std::u16string_view password) &&;

private:
    LockedText(std::u16string password, bool no_pass, std::u16string text);

    std::u16string password_;
    bool no_pass_;
    std::u16string text_;
};

} // namespace vq
