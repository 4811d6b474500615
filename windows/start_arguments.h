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
// reads the line before Qt starts, once as it is (for the help and the version)
// and once without_toolkit_options (for a wrong line), since none of the three
// answers may need a display, and once more from what Qt leaves.
StartArguments read_start_arguments(const QStringList& arguments);

// The arguments without those that Qt's application takes out of the command
// line as its own, as Qt takes them: wherever they stand ("--" does not end them
// for Qt), with one dash or two ("-platform NAME", "--style=NAME", "-reverse"
// and the rest), the X11 ones ("-display NAME", "-geometry WxH+X+Y") on any
// platform. Where Qt leaves one of those (an X11 option elsewhere), it is
// refused once Qt has started.
QStringList without_toolkit_options(const QStringList& arguments);

} // namespace vq
