// SPDX-License-Identifier: MIT
#include "windows/start_arguments.h"

#include <algorithm>
#include <span>

namespace vq {

namespace {

// How one of Qt's options takes its value.
enum class Takes {
    Nothing,   // "-reverse"
    Next,      // the next argument; the option goes even when none follows
    NextIfAny, // the next argument; last on the line, the option stays
    Joined,    // "-style=NAME": the argument starts with the name
};

struct ToolkitOption {
    const char* name; // with one dash; Qt takes "--name" as "-name"
    Takes takes;
};

// Qt 6's own options, one list for each part of Qt that takes its own out of the
// line, in the order Qt runs them: QCoreApplication, the choice of the platform,
// the X11 platform, QGuiApplication, QApplication. Each part reads what the one
// before left, so an option missing its value takes a different neighbour than
// one pass over the whole line would give it.
constexpr ToolkitOption kCoreOptions[] = {
    {"-qmljsdebugger=", Takes::Joined},
    {"-qmljsdebugger", Takes::NextIfAny},
};
constexpr ToolkitOption kPlatformOptions[] = {
    {"-platformpluginpath", Takes::Next},
    {"-platform", Takes::Next},
    {"-platformtheme", Takes::Next},
    {"-qwindowgeometry", Takes::Next},
    {"-qwindowtitle", Takes::Next},
    {"-qwindowicon", Takes::Next},
    {"-geometry", Takes::Next},
    {"-title", Takes::Next},
    {"-icon", Takes::Next}, // the last three on X11 only
};
constexpr ToolkitOption kX11Options[] = {
    {"-display", Takes::NextIfAny}, {"-name", Takes::NextIfAny}, {"-visual", Takes::NextIfAny},
    {"-dograb", Takes::Nothing},    {"-nograb", Takes::Nothing},
};
constexpr ToolkitOption kGuiOptions[] = {
    {"-plugin", Takes::Next},         {"-reverse", Takes::Nothing}, {"-session", Takes::NextIfAny},
    {"-testability", Takes::Nothing}, {"-style=", Takes::Joined},   {"-style", Takes::NextIfAny},
};
constexpr ToolkitOption kWidgetsOptions[] = {
    {"-qdevel", Takes::Nothing},      {"-qdebug", Takes::Nothing},
    {"-stylesheet=", Takes::Joined},  {"-stylesheet", Takes::NextIfAny},
    {"-widgetcount", Takes::Nothing},
};

constexpr std::span<const ToolkitOption> kToolkitPasses[] = {
    kCoreOptions, kPlatformOptions, kX11Options, kGuiOptions, kWidgetsOptions,
};

// The option among `options` that `argument` is, if any.
const ToolkitOption* find_option(QStringView argument, std::span<const ToolkitOption> options) {
    if (argument.startsWith(QLatin1String("--"))) {
        argument = argument.mid(1);
    }
    const auto found = std::find_if(options.begin(), options.end(), [argument](const auto& o) {
        return o.takes == Takes::Joined ? argument.startsWith(QLatin1String(o.name))
                                        : argument == QLatin1String(o.name);
    });
    return found == options.end() ? nullptr : &*found;
}

QStringList without_options(const QStringList& arguments, std::span<const ToolkitOption> options) {
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const ToolkitOption* option = find_option(arguments[i], options);
        const bool last = i + 1 == arguments.size();
        if (option == nullptr || (option->takes == Takes::NextIfAny && last)) {
            left.append(arguments[i]);
        } else if (option->takes == Takes::Next || option->takes == Takes::NextIfAny) {
            ++i;
        }
    }
    return left;
}

} // namespace

QStringList without_toolkit_options(const QStringList& arguments) {
    QStringList left = arguments;
    for (std::span<const ToolkitOption> options : kToolkitPasses) {
        left = without_options(left, options);
    }
    return left;
}

StartArguments read_start_arguments(const QStringList& arguments) {
    using Action = StartArguments::Action;
    const qsizetype end_of_options = arguments.indexOf(QStringLiteral("--"));
    const QStringList options = end_of_options < 0 ? arguments : arguments.first(end_of_options);
    if (options.contains(QStringLiteral("-h")) || options.contains(QStringLiteral("--help"))) {
        return {Action::Help, {}};
    }
    if (options.contains(QStringLiteral("--version"))) {
        return {Action::Version, {}};
    }
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == end_of_options) {
            continue;
        }
        if (i < end_of_options || end_of_options < 0) {
            if (argument.startsWith(u'-') && argument != QStringLiteral("-")) {
                return {Action::Refuse, {}};
            }
        }
        files.append(argument);
    }
    if (files.size() > 1 || (files.size() == 1 && files.front().isEmpty())) {
        return {Action::Refuse, {}};
    }
    return {Action::Run, files.value(0)};
}

} // namespace vq
