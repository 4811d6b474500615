// SPDX-License-Identifier: MIT
#include "cli/cli_commands.h"

#include "cipher/decode_and_verify.h"
#include "cipher/encoder.h"
#include "cipher/password.h"
#include "cipher/quoted_text.h"
#include "cli/bounded_read.h"
#include "cli/cli_texts.h"
#include "cli/line_breaks.h"
#include "cli/password_file.h"
#include "files/encoded_text_file.h"
#include "files/file_messages.h"
#include "files/file_store.h"
#include "files/limits.h"
#include "messages/code_messages.h"

#include <QStringDecoder>
#include <QStringView>

#include <cstdio>
#include <optional>

namespace vq::cli {

namespace {

// Ends a command with its exit code and its line for standard error.
struct Failure {
    ExitCode code;
    std::u16string message;
};

[[noreturn]] void fail(ExitCode code, std::u16string_view message) {
    throw Failure{code, std::u16string(message)};
}

// Keeps the last re-encoding a verification makes, where it makes one: that is
// the encoding that passed, as the decode window's box would hold it.
class LatestEncoding final : public ReencodingObserver {
public:
    void reencoding_started() override {}
    ProgressSink& progress() override { return progress_; }
    void reencoded(std::u16string_view encoded) override { reencoded_ = encoded; }
    std::optional<std::u16string>& reencoded() { return reencoded_; }

private:
    NoProgress progress_;
    std::optional<std::u16string> reencoded_;
};

// A pipe named as FILE (`<(cmd)`, a FIFO), read to its end as standard input
// is: the file store reads regular files only, so that the window never waits
// on a pipe. Pipes are a POSIX matter; the name's bytes go to the system as they
// are.
std::variant<QByteArray, ReadFailure> read_pipe(const std::filesystem::path& path,
                                                qint64 max_bytes) {
    std::FILE* const pipe = std::fopen(path.string().c_str(), "rb");
    if (pipe == nullptr) {
        return ReadFailure::Unreadable;
    }
    auto read = read_at_most(pipe, max_bytes);
    std::fclose(pipe);
    return read;
}

// The bytes of FILE, or of standard input when no file is named, at most
// max_bytes of them; a larger input is refused with `too_long`.
QByteArray read_input(const std::filesystem::path& path, qint64 max_bytes,
                      CliEnvironment& environment, std::u16string_view too_long) {
    std::error_code not_a_pipe;
    auto read = path.empty() ? environment.read_standard_input(max_bytes)
                : std::filesystem::is_fifo(path, not_a_pipe) ? read_pipe(path, max_bytes)
                                                             : FileStore::read(path, max_bytes);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        if (*failure == ReadFailure::TooLarge) {
            fail(ExitCode::BadInput, too_long);
        }
        if (path.empty()) {
            fail(ExitCode::CannotReadOrWrite, cli_texts::cannot_read_input());
        }
        fail(ExitCode::CannotReadOrWrite, messages::cannot_read_file().text);
    }
    return std::move(std::get<QByteArray>(read));
}

// The UTF-8 bytes as UTF-16, in a string with room for `spare` more units. A
// sequence cut off at the end is as invalid as any other.
std::u16string from_utf8(QByteArrayView bytes, qsizetype spare) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::u16string text;
    text.reserve(static_cast<std::size_t>(decoder.requiredSpace(bytes.size()) + spare));
    text.resize(static_cast<std::size_t>(decoder.requiredSpace(bytes.size())));
    QChar* const begin = reinterpret_cast<QChar*>(text.data());
    const QChar* const end = decoder.appendToBuffer(begin, bytes);
    if (decoder.hasError()) {
        fail(ExitCode::BadInput, cli_texts::not_utf8());
    }
    text.resize(static_cast<std::size_t>(end - begin));
    return text;
}

// The plain text to encode, with the cipher's line breaks.
std::u16string read_plain_text(const std::filesystem::path& path, CliEnvironment& environment) {
    const QByteArray bytes = read_input(path, kMaxPlainTextBytes, environment,
                                        messages::text_too_long(kMaxPlainTextBytes).text);
    // A line break may gain a character; the string then grows within its room.
    std::u16string text = from_utf8(bytes, bytes.count('\n') + bytes.count('\r'));
    to_cipher_line_breaks(text);
    return text;
}

// The encoded text to decode, without the line end after it. Line breaks inside
// it (a mail client may have wrapped it) are left to the decoding, which drops
// them all.
std::u16string read_encoded_text(const std::filesystem::path& path, CliEnvironment& environment) {
    std::u16string text = from_utf8(read_input(path, kMaxEncodedTextBytes, environment,
                                               messages::text_too_long(kMaxEncodedTextBytes).text),
                                    0);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) {
        text.pop_back();
    }
    return text;
}

// The text as one line of UTF-8 for standard output, built once.
QByteArray output_line(std::u16string_view text) {
    QByteArray line = QStringView(text).toUtf8();
    line.append('\n');
    return line;
}

// What ">> Code on <<" does with the text of the encode window, given with the
// cipher's line breaks: trims one trailing line break, encodes with a fresh key
// and verifies the encoding by decoding it, re-encoding where it does not pass.
// The encoding that passed.
std::u16string encode_verified(std::u16string text, RandomSource& random) {
    if (text.empty()) {
        fail(ExitCode::BadInput, messages::empty_text().text);
    }
    text.resize(trim_line_break(text).size());
    NoProgress progress;
    auto encoded = cipher_encode(text, progress, random);
    if (!encoded) {
        fail(ExitCode::CannotEncode, messages::encoding_failed().text);
    }
    VerificationState state;
    state.encoding_handed_over(std::move(text));
    LatestEncoding latest;
    switch (decode_and_verify(*encoded, state, random, latest).outcome) {
    case DecodeOutcome::Accepted:
        return latest.reencoded() ? std::move(*latest.reencoded()) : std::move(*encoded);
    case DecodeOutcome::GaveUp:
        fail(ExitCode::CannotEncode, messages::too_many_attempts().text);
    case DecodeOutcome::EmptyText:
    case DecodeOutcome::Failed:
        break;
    }
    fail(ExitCode::CannotEncode, messages::encoding_failed().text);
}

// What ">> Decode on <<" shows for a text that no encoding is waiting on, a text
// quoted by a mail reply taken out of its quote marks first.
std::u16string decode_plain(std::u16string_view encoded, RandomSource& random) {
    VerificationState state;
    LatestEncoding unused;
    const auto plain = unquoted(encoded);
    DecodeResult result = decode_and_verify(plain ? *plain : encoded, state, random, unused);
    switch (result.outcome) {
    case DecodeOutcome::Accepted:
        return std::move(result.text);
    case DecodeOutcome::EmptyText:
        fail(ExitCode::BadInput, messages::empty_encoded_text().text);
    case DecodeOutcome::GaveUp:
    case DecodeOutcome::Failed:
        break;
    }
    fail(ExitCode::BadInput, cli_texts::invalid_encoded_text());
}

std::u16string ask(CliEnvironment& environment, std::u16string_view prompt) {
    auto typed = environment.ask_password(prompt);
    if (!typed) {
        fail(ExitCode::CannotReadOrWrite, cli_texts::no_terminal());
    }
    return std::move(*typed);
}

// The password that --password-file names, or nullopt to ask on the terminal.
// Read before anything else, so that a file refused for its permissions is
// refused whatever the command would have done.
std::optional<std::u16string> given_password(const Arguments& arguments) {
    if (arguments.password_file.empty()) {
        return std::nullopt;
    }
    auto read = read_password_file(arguments.password_file);
    if (const auto* failure = std::get_if<PasswordFileFailure>(&read)) {
        if (*failure == PasswordFileFailure::OpenToOthers) {
            fail(ExitCode::CannotReadOrWrite, cli_texts::password_file_open_to_others());
        }
        fail(ExitCode::CannotReadOrWrite, messages::cannot_read_file().text);
    }
    return std::move(std::get<std::u16string>(read));
}

// The scrambled password field for a file: the given password, or one asked
// twice, and refused where the window's save would ask again.
std::u16string password_field(CliEnvironment& environment, RandomSource& random,
                              const std::optional<std::u16string>& given) {
    const std::u16string password = given ? *given : ask(environment, messages::save_prompt());
    if (password.size() > kPasswordFieldLength) {
        fail(ExitCode::BadInput, messages::password_too_long().text);
    }
    if (!password_reopens(password)) {
        fail(ExitCode::BadInput, messages::password_unusable().text);
    }
    if (!given && ask(environment, cli_texts::repeat_prompt()) != password) {
        fail(ExitCode::BadInput, cli_texts::passwords_differ());
    }
    const auto scrambled = code_pass(pad_pass(password, random));
    if (!scrambled) {
        fail(ExitCode::BadInput, messages::password_unusable().text);
    }
    return *scrambled;
}

QByteArray encode(const Arguments& arguments, CliEnvironment& environment, RandomSource& random) {
    return output_line(encode_verified(read_plain_text(arguments.input, environment), random));
}

QByteArray decode(const Arguments& arguments, CliEnvironment& environment, RandomSource& random) {
    std::u16string plain = decode_plain(read_encoded_text(arguments.input, environment), random);
    to_terminal_line_breaks(plain);
    return output_line(plain);
}

QByteArray save(const Arguments& arguments, CliEnvironment& environment, RandomSource& random) {
    const auto given = given_password(arguments);
    const std::u16string encoded =
        encode_verified(read_plain_text(arguments.input, environment), random);
    const std::u16string field = arguments.password ? password_field(environment, random, given)
                                                    : field_without_password(random);
    const auto bytes = write_encoded_text_file(field + encoded);
    if (!bytes) {
        fail(ExitCode::CannotEncode, messages::cannot_store_text().text);
    }
    if (const auto failure = FileStore::write(arguments.output, *bytes)) {
        fail(ExitCode::CannotReadOrWrite, cli_texts::save_failed(arguments.output, *failure));
    }
    return {};
}

// What "Apri un file" loads into the decode window, and with --decode what that
// window shows once decoded.
QByteArray open(const Arguments& arguments, CliEnvironment& environment, RandomSource& random) {
    const auto given = given_password(arguments);
    const QByteArray bytes = read_input(arguments.input, kMaxEncodedFileBytes, environment,
                                        messages::file_too_large().text);
    const auto read = read_encoded_text_file(bytes);
    const auto* file = std::get_if<EncodedTextFile>(&read);
    if (file == nullptr) {
        fail(ExitCode::BadInput, messages::damaged_file().text);
    }
    const auto password = decode_pass(file->field);
    if (!password) {
        fail(ExitCode::BadInput, messages::damaged_file().text);
    }
    if (!password->no_pass &&
        (given ? *given : ask(environment, messages::open_prompt())) != password->password) {
        fail(ExitCode::WrongPassword, messages::wrong_password().text);
    }
    std::u16string shown = arguments.decode ? decode_plain(file->text, random) : file->text;
    to_terminal_line_breaks(shown);
    return output_line(shown);
}

} // namespace

CommandResult run_command(const Arguments& arguments, CliEnvironment& environment,
                          RandomSource& random) {
    try {
        switch (arguments.command) {
        case Command::Encode:
            return {ExitCode::Ok, encode(arguments, environment, random), {}};
        case Command::Decode:
            return {ExitCode::Ok, decode(arguments, environment, random), {}};
        case Command::Save:
            return {ExitCode::Ok, save(arguments, environment, random), {}};
        case Command::Open:
            return {ExitCode::Ok, open(arguments, environment, random), {}};
        case Command::Help:
        case Command::Version:
            break;
        }
        return {};
    } catch (const Failure& failure) {
        return {failure.code, {}, failure.message};
    } catch (...) {
        // Every failure below is a value or a Failure; what is left is memory
        // running out (a failed allocation), whichever command it stopped.
        return {ExitCode::OutOfMemory, {}, std::u16string(cli_texts::out_of_memory())};
    }
}

} // namespace vq::cli
