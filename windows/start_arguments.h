// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace vq {

// What the window program was asked to do on its command line.
struct StartArguments {
    enum class Action {
        Run,     // open the frame, and `file` in it when one is named
        Help,    // print the help and end, with no window
        Version, // print the version and end, with no window
        Refuse,  // print why the line is wrong and end, with no window
    };
    Action action = Action::Run;
    QString file;
};

// Reads the arguments after the program's name. "-h" or "--help" anywhere asks
// for the help, "--version" for the version; "--" ends the options; at most one
// FILE, the one a file manager passes. Any other option is refused: the caller
// reads the line once before Qt takes its own options out (for the help and the
// version, which need no display) and once after.
StartArguments read_start_arguments(const QStringList& arguments);

} // namespace vq
