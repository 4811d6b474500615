// SPDX-License-Identifier: MIT
#include "cipher/fast_random.h"
#include "cli/arguments.h"
#include "cli/cli_commands.h"
#include "cli/cli_texts.h"
#include "cli/process_environment.h"
#include "platform/ignored_file_size_signal.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using vq::cli::ExitCode;

int exit_with(ExitCode code) {
    return static_cast<int>(code);
}

// A failed write leaves nothing on standard output where that can be taken back:
// a regular file written from its end (`> file`, a new `>> file`) is cut back to
// where this run began, as on a full disk. A pipe or a terminal keeps what it
// was given, and so does a file written from its middle. A file-size limit
// (`ulimit -f`) counts as a full disk: the write past it fails instead of the
// signal ending the program with part of the answer in the file.
bool write_out(const QByteArray& bytes) {
    const vq::IgnoredFileSizeSignal no_signal;
    // Through the descriptor, unbuffered: no buffer of the C library's or of Qt's
    // can hold bytes that a later flush would still write after the cut.
    QFile out;
    if (!out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered,
                  QFileDevice::DontCloseHandle)) {
        return false;
    }
    const qint64 start = out.isSequential() || out.pos() != out.size() ? -1 : out.pos();
    if (out.write(bytes) == bytes.size()) {
        return true;
    }
    if (start >= 0) {
        out.resize(start);
    }
    return false;
}

void write_error(std::u16string_view line) {
    const QByteArray bytes =
        "vorka-quillet-cli: " + QString::fromStdU16String(std::u16string(line)).toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

} // namespace

int main(int argc, char** argv) {
    // As given: file names are bytes, and reach the system unchanged.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = vq::cli::parse_arguments(arguments);
    if (const auto* error = std::get_if<vq::cli::ArgumentError>(&parsed)) {
        write_error(error->message);
        return exit_with(ExitCode::Usage);
    }
    const auto& command = std::get<vq::cli::Arguments>(parsed);

    QByteArray output;
    if (command.command == vq::cli::Command::Help) {
        output = QString::fromStdU16String(vq::cli_texts::help()).toUtf8();
    } else if (command.command == vq::cli::Command::Version) {
        output = QString::fromStdU16String(vq::cli_texts::version()).toUtf8() + '\n';
    } else {
        vq::cli::ProcessEnvironment environment;
        vq::FastRandom random;
        vq::cli::CommandResult result = vq::cli::run_command(command, environment, random);
        if (result.code != ExitCode::Ok) {
            write_error(result.error);
            return exit_with(result.code);
        }
        output = std::move(result.output);
    }
    if (!write_out(output)) {
        write_error(vq::cli_texts::cannot_write_output());
        return exit_with(ExitCode::CannotReadOrWrite);
    }
    return exit_with(ExitCode::Ok);
}
