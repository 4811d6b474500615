// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include "cli/cli_texts.h"

namespace vq::cli {

namespace {

Arguments only(Command command) {
    Arguments parsed;
    parsed.command = command;
    return parsed;
}

} // namespace

std::variant<Arguments, ArgumentError> parse_arguments(const QStringList& arguments) {
    const qsizetype options_end = arguments.indexOf(QStringLiteral("--"));
    for (qsizetype i = 0; i < arguments.size() && i != options_end; ++i) {
        if (arguments[i] == u"--help" || arguments[i] == u"-h") {
            return only(Command::Help);
        }
    }
    if (arguments.isEmpty()) {
        return ArgumentError{cli_texts::missing_command()};
    }
    const QString& name = arguments.front();
    if (name == u"--version" && arguments.size() == 1) {
        return only(Command::Version);
    }
    Arguments parsed;
    if (name == u"encode") {
        parsed.command = Command::Encode;
    } else if (name == u"decode") {
        parsed.command = Command::Decode;
    } else if (name == u"save") {
        parsed.command = Command::Save;
    } else if (name == u"open") {
        parsed.command = Command::Open;
    } else {
        return ArgumentError{cli_texts::unknown_command(name.toStdU16String())};
    }
    const ArgumentError wrong{cli_texts::wrong_arguments(name.toStdU16String())};

    QStringList positional;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (options && a == u"--") {
            options = false;
        } else if (options && a == u"--password" && parsed.command == Command::Save) {
            parsed.password = true;
        } else if (options && a == u"--decode" && parsed.command == Command::Open) {
            parsed.decode = true;
        } else if (options && a.startsWith(u'-') && a != u"-") {
            return wrong;
        } else {
            positional.append(a);
        }
    }

    auto input = [](const QString& file) { return file == u"-" ? QString() : file; };
    switch (parsed.command) {
    case Command::Encode:
    case Command::Decode:
        if (positional.size() > 1 || (positional.size() == 1 && positional[0].isEmpty())) {
            return wrong;
        }
        parsed.input = positional.isEmpty() ? QString() : input(positional[0]);
        break;
    case Command::Save:
        if (positional.isEmpty() || positional.size() > 2 || positional[0] == u"-" ||
            positional[0].isEmpty()) {
            return wrong;
        }
        parsed.output = positional[0];
        parsed.input = positional.size() == 2 ? input(positional[1]) : QString();
        break;
    case Command::Open:
        // A saved file, never a stream: open reads a file in the program's layout.
        if (positional.size() != 1 || positional[0] == u"-" || positional[0].isEmpty()) {
            return wrong;
        }
        parsed.input = positional[0];
        break;
    case Command::Help:
    case Command::Version:
        break;
    }
    return parsed;
}

} // namespace vq::cli
