// SPDX-License-Identifier: MIT
#pragma once

#include "files/locked_text.h"
#include "files/read_failure.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace vq {

// Why an open loads no text: the file could not be read, or its bytes gave no
// text for the password.
using OpenFileFailure = std::variant<ReadFailure, OpenFailure>;

// The open of a file, the same for the window and the command line: reads the
// file's bytes with `read`, takes them apart, and only where the file has a
// password asks for it with `ask_password` before it unlocks the text. Each
// asks in its own way (the window with its input box, the command line on the
// terminal or from a password file); nullopt from `ask_password`, where no
// password could be had, ends the open with NoPassword. The encoded text, or
// the first failure; nothing is asked after a failure.
std::variant<std::u16string, OpenFileFailure>
open_encoded_text(const std::function<std::variant<QByteArray, ReadFailure>()>& read,
                  const std::function<std::optional<std::u16string>()>& ask_password);

} // namespace vq
