// SPDX-License-Identifier: MIT
#include "windows/start_arguments.h"

namespace vq {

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
