// SPDX-License-Identifier: MIT
#pragma once

namespace vq::cli {

// The command-line program's exit codes, one per kind of failure; the help text
// lists them and scripts may rely on them.
enum class ExitCode : int {
    Ok = 0,
    BadInput = 1,          // an empty, non-UTF-8 or too long text, a damaged or too
                           // large encoded text or file, a password that a file
                           // cannot keep
    Usage = 2,             // a wrong command line
    WrongPassword = 3,     // the password typed does not open the file
    CannotReadOrWrite = 4, // a file, the standard streams or the terminal
    CannotEncode = 5,      // the text cannot be encoded or stored in a file
    OutOfMemory = 6,       // memory ran out before the command ended
};

} // namespace vq::cli
