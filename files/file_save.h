// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/random_source.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vq {

// The rules of a save, the same for the window and the command line: which
// texts and passwords a file takes, and the bytes it then holds. The window asks
// again where the command line stops; both say why in the same words.

// Why a text is not saved: longer than any open reads, a password longer than
// the field, one that the open would not give back, or a character that the
// file's code page cannot hold.
enum class SaveRefusal { TextTooLong, PasswordTooLong, PasswordUnusable, NotStorable };

// Whether a file can hold the encoded text and be opened again.
bool fits_in_file(std::u16string_view text);

// Why a file saved under the password would not open with it again, or nullopt.
std::optional<SaveRefusal> refuse_password(std::u16string_view password);

// The bytes of a file holding the encoded text under the password, or without
// a password when there is none (the empty password, as the window's cancelled
// prompt gives it, makes a file that opens without one).
std::variant<QByteArray, SaveRefusal> file_bytes(std::u16string_view text,
                                                 const std::optional<std::u16string>& password,
                                                 RandomSource& random);

} // namespace vq
