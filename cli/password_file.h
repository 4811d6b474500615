// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace vq::cli {

// Why a password file gave no password: it cannot be read (missing, not a
// regular file, no permission), its group or other users have any access to
// it, or it belongs to someone other than the user running the command and
// root.
enum class PasswordFileFailure { Unreadable, OpenToOthers, OwnedByOthers };

// The password in the regular file at the path: its first line, without the
// line end (LF or CR LF), in the system's 8-bit encoding as a password typed on
// the terminal is. A file that others may read or change is refused, as ssh
// refuses such a private key: its password is no longer the user's alone. So is
// one owned by anyone but the effective user and root (ssh's rule too): its
// owner chose the password and may change the file or its permissions at will.
// The owner is checked before the permissions, as giving the file away is the
// graver fault.
std::variant<std::u16string, PasswordFileFailure>
read_password_file(const std::filesystem::path& path);

} // namespace vq::cli
