// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace vq::cli {

// Why a password file gave no password: it cannot be read (missing, not a
// regular file, no permission), or its group or other users have any access
// to it.
enum class PasswordFileFailure { Unreadable, OpenToOthers };

// The password in the regular file at the path: its first line, without the
// line end (LF or CR LF), in the system's 8-bit encoding as a password typed on
// the terminal is. A file that others may read or change is refused, as ssh
// refuses such a private key: its password is no longer the user's alone.
std::variant<std::u16string, PasswordFileFailure>
read_password_file(const std::filesystem::path& path);

} // namespace vq::cli
