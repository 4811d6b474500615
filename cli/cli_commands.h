// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/random_source.h"
#include "cli/arguments.h"
#include "cli/cli_environment.h"
#include "cli/exit_code.h"

#include <QByteArray>

#include <string>

namespace vq::cli {

// What a command leaves for the process to do: on success the bytes for standard
// output, on failure the one line for standard error. A command writes no file
// unless it succeeds, and the process prints nothing on standard output unless it
// succeeds.
struct CommandResult {
    ExitCode code = ExitCode::Ok;
    QByteArray output;
    std::u16string error;
};

// Runs encode, decode, save or open as the arguments say; the help and the
// version are the process's to print.
CommandResult run_command(const Arguments& arguments, CliEnvironment& environment,
                          RandomSource& random);

} // namespace vq::cli
