// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <variant>

namespace vq::cli {

enum class Command { Help, Version, Encode, Decode, Save, Open };

struct Arguments {
    Command command = Command::Help;
    QString input;         // the FILE to read; empty for standard input
    QString output;        // save: the file to write
    bool password = false; // save: protect the file with a password
    bool decode = false;   // open: print the plain text
};

// A command line that names no command, an unknown one, or does not fit its
// command; `message` is the line for standard error.
struct ArgumentError {
    std::u16string message;
};

// Reads the arguments after the program's name. "--help" anywhere asks for the
// help; "--" ends the options; "-" as FILE stands for standard input.
std::variant<Arguments, ArgumentError> parse_arguments(const QStringList& arguments);

} // namespace vq::cli
