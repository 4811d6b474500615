// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace vq::cli {

enum class Command { Help, Version, Encode, Decode, Save, Open };

struct Arguments {
    Command command = Command::Help;
    std::filesystem::path input;  // the FILE to read; empty for standard input
    std::filesystem::path output; // save: the file to write
    bool password = false;        // save: protect the file with a password
    bool decode = false;          // open: print the plain text
    // encode, save: put their stand-ins in for the characters that the cipher
    // refuses, where every one of them has one
    bool replace = false;
    // save, open: the file whose first line is the password, instead of the
    // terminal; empty to ask on the terminal
    std::filesystem::path password_file;
};

// A command line that names no command, an unknown one, or does not fit its
// command; `message` is the line for standard error.
struct ArgumentError {
    std::u16string message;
};

// Reads the arguments after the program's name. "--help" anywhere asks for the
// help; "--" ends the options; "-" as FILE stands for standard input. The
// arguments are the bytes the process was given, so that file names reach the
// system unchanged, UTF-8 or not.
std::variant<Arguments, ArgumentError> parse_arguments(const std::vector<std::string>& arguments);

} // namespace vq::cli
