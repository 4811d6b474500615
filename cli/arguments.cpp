// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include "cli/cli_texts.h"

#include <QString>

#include <algorithm>

namespace vq::cli {

namespace {

// Only the command is set; every other field keeps its default.
Arguments only(Command command) {
    Arguments parsed;
    parsed.command = command;
    return parsed;
}

// An argument as a message shows it.
std::u16string shown(const std::string& argument) {
    return QString::fromLocal8Bit(argument).toStdU16String();
}

} // namespace

std::variant<Arguments, ArgumentError> parse_arguments(const std::vector<std::string>& arguments) {
    // Help is looked for only before "--": in "decode -- -h", "-h" is a FILE name.
    const auto options_end = std::find(arguments.begin(), arguments.end(), "--");
    for (auto a = arguments.begin(); a != options_end; ++a) {
        // Help wins over every other check, so "frobnicate --help" shows help rather than an
        // unknown command.
        if (*a == "--help" || *a == "-h") {
            return only(Command::Help);
        }
    }
    if (arguments.empty()) {
        return ArgumentError{cli_texts::missing_command()};
    }
    const std::string& name = arguments.front();
    if (name == "--version") {
        // --version takes nothing after it; "--version x" is a wrong-arguments error that names
        // "--version".
        if (arguments.size() == 1) {
            return only(Command::Version);
        }
        return ArgumentError{cli_texts::wrong_arguments(shown(name))};
    }
    Arguments parsed;
    if (name == "encode") {
        parsed.command = Command::Encode;
    } else if (name == "decode") {
        parsed.command = Command::Decode;
    } else if (name == "save") {
        parsed.command = Command::Save;
    } else if (name == "open") {
        parsed.command = Command::Open;
    } else {
        return ArgumentError{cli_texts::unknown_command(shown(name))};
    }
    // Built once, so that every later misuse reports the command's name.
    const ArgumentError wrong{cli_texts::wrong_arguments(shown(name))};

    std::vector<std::string> positional;
    bool options = true;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--password" && parsed.command == Command::Save) {
            parsed.password = true;
        } else if (options && a == "--password-file" &&
                   (parsed.command == Command::Save || parsed.command == Command::Open)) {
            // The option needs a value that is neither "-" nor empty, and may be given only once;
            // "save out --password-file" with nothing after it fails.
            if (i + 1 == arguments.size() || arguments[i + 1] == "-" || arguments[i + 1].empty() ||
                !parsed.password_file.empty()) {
                return wrong;
            }
            parsed.password_file = arguments[++i];
            // For save a password file also turns protection on; for open it only supplies the
            // password.
            parsed.password = parsed.command == Command::Save;
        } else if (options && a == "--decode" && parsed.command == Command::Open) {
            parsed.decode = true;
        } else if (options && a == "--replace" &&
                   (parsed.command == Command::Encode || parsed.command == Command::Save)) {
            parsed.replace = true;
        } else if (options && a.starts_with('-') && a != "-") {
            return wrong;
        } else {
            positional.push_back(a);
        }
    }

    auto input = [](const std::string& file) {
        // "-" becomes the empty path, which Arguments reads as standard input.
        return file == "-" ? std::filesystem::path() : std::filesystem::path(file);
    };
    switch (parsed.command) {
    case Command::Encode:
    case Command::Decode:
        // Encode and decode take at most one FILE; with none they read standard input.
        if (positional.size() > 1 || (positional.size() == 1 && positional[0].empty())) {
            return wrong;
        }
        parsed.input = positional.empty() ? std::filesystem::path() : input(positional[0]);
        break;
    case Command::Save:
        // Save needs the output first, which may be neither empty nor standard input, then an
        // optional input.
        if (positional.empty() || positional.size() > 2 || positional[0] == "-" ||
            positional[0].empty()) {
            return wrong;
        }
        parsed.output = positional[0];
        parsed.input = positional.size() == 2 ? input(positional[1]) : std::filesystem::path();
        break;
    case Command::Open:
        // Open takes exactly one input, which may be "-".
        if (positional.size() != 1 || positional[0].empty()) {
            return wrong;
        }
        parsed.input = input(positional[0]);
        break;
    case Command::Help:
    case Command::Version:
        break;
    }
    return parsed;
}

} // namespace vq::cli
