// SPDX-License-Identifier: MIT
#include "cli/cli_commands.h"

#include "cipher/decode_and_verify.h"
#include "cipher/encoder.h"
#include "cipher/password.h"
#include "cli/cli_texts.h"
#include "cli/line_breaks.h"
#include "files/encoded_text_file.h"
#include "files/file_commands.h"
#include "files/file_store.h"
#include "files/messages.h"

#include <QString>
#include <QStringDecoder>

namespace vq::cli {

namespace {

namespace code_msg = messages;
namespace file_msg = messages;

// Ends a command with its exit code and its line for standard error.
struct Failure {
    ExitCode code;
    std::u16string message;
};

[[noreturn]] void fail(ExitCode code, std::u16string_view message) {
    throw Failure{code, std::u16string(message)};
}

// Keeps the last re-encoding a verification makes: that is the encoding that
// passed, as the decode window's box would hold it.
class LatestEncoding final : public ReencodingObserver {
public:
    explicit LatestEncoding(std::u16string encoded) : encoded_(std::move(encoded)) {}
    void reencoding_started() override {}
    ProgressSink& progress() override { return progress_; }
    void reencoded(std::u16string_view encoded) override { encoded_ = encoded; }
    const std::u16string& encoded() const { return encoded_; }

private:
    NoProgress progress_;
    std::u16string encoded_;
};

QByteArray utf8(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text)).toUtf8();
}

// The UTF-8 text of FILE, or of standard input when no file is named.
std::u16string read_text(const QString& path, CliEnvironment& environment) {
    std::optional<QByteArray> bytes;
    if (path.isEmpty()) {
        bytes = environment.read_standard_input();
        if (!bytes) {
            fail(ExitCode::CannotReadOrWrite, cli_texts::cannot_read_input());
        }
    } else {
        bytes = FileStore::read(path, kMaxEncodedFileBytes);
        if (!bytes) {
            fail(ExitCode::CannotReadOrWrite, cli_texts::cannot_read_file());
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(*bytes);
    if (decoder.hasError()) {
        fail(ExitCode::BadInput, cli_texts::not_utf8());
    }
    return text.toStdU16String();
}

// What ">> Code on <<" does with the text of the encode window: trims one
// trailing line break, encodes with a fresh key and verifies the encoding by
// decoding it, re-encoding where it does not pass. The encoding that passed.
std::u16string encode_verified(std::u16string_view typed, RandomSource& random) {
    if (typed.empty()) {
        fail(ExitCode::BadInput, code_msg::empty_text().text);
    }
    const std::u16string text = to_cipher_line_breaks(typed);
    const std::u16string reference(trim_line_break(text));
    NoProgress progress;
    const auto encoded = cipher_encode(reference, progress, random);
    if (!encoded) {
        fail(ExitCode::CannotEncode, code_msg::encoding_failed().text);
    }
    VerificationState state;
    state.encoding_handed_over(reference);
    LatestEncoding latest(*encoded);
    switch (decode_and_verify(*encoded, state, random, latest).outcome) {
    case DecodeOutcome::Accepted:
        return latest.encoded();
    case DecodeOutcome::GaveUp:
        fail(ExitCode::CannotEncode, code_msg::too_many_attempts().text);
    case DecodeOutcome::EmptyText:
    case DecodeOutcome::Failed:
        break;
    }
    fail(ExitCode::CannotEncode, code_msg::encoding_failed().text);
}

// What ">> Decode on <<" shows for a text that no encoding is waiting on.
std::u16string decode_plain(std::u16string_view encoded, RandomSource& random) {
    VerificationState state;
    LatestEncoding unused{std::u16string()};
    DecodeResult result = decode_and_verify(encoded, state, random, unused);
    switch (result.outcome) {
    case DecodeOutcome::Accepted:
        return std::move(result.text);
    case DecodeOutcome::EmptyText:
        fail(ExitCode::BadInput, code_msg::empty_encoded_text().text);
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

// The scrambled password field for a file: asked twice, and refused where the
// window's save would ask again.
std::u16string password_field(CliEnvironment& environment, RandomSource& random) {
    const std::u16string password = ask(environment, file_msg::save_prompt());
    if (password.size() > kPasswordFieldLength) {
        fail(ExitCode::BadInput, file_msg::password_too_long().text);
    }
    if (!password_reopens(password)) {
        fail(ExitCode::BadInput, file_msg::password_unusable().text);
    }
    if (ask(environment, cli_texts::repeat_prompt()) != password) {
        fail(ExitCode::BadInput, cli_texts::passwords_differ());
    }
    const auto scrambled = code_pass(pad_pass(password, random));
    if (!scrambled) {
        fail(ExitCode::BadInput, file_msg::password_unusable().text);
    }
    return *scrambled;
}

QByteArray encode(const Arguments& arguments, CliEnvironment& environment, RandomSource& random) {
    const std::u16string encoded = encode_verified(read_text(arguments.input, environment), random);
    return utf8(encoded) + '\n';
}

QByteArray decode(const Arguments& arguments, CliEnvironment& environment, RandomSource& random) {
    const std::u16string plain = decode_plain(read_text(arguments.input, environment), random);
    return utf8(to_terminal_line_breaks(plain)) + '\n';
}

QByteArray save(const Arguments& arguments, CliEnvironment& environment, RandomSource& random) {
    const std::u16string encoded = encode_verified(read_text(arguments.input, environment), random);
    const std::u16string field =
        arguments.password ? password_field(environment, random) : field_without_password(random);
    const auto bytes = write_encoded_text_file(field + encoded);
    if (!bytes) {
        fail(ExitCode::CannotEncode, file_msg::cannot_store_text().text);
    }
    if (!FileStore::write(arguments.output, *bytes)) {
        fail(ExitCode::CannotReadOrWrite, file_msg::save_failed().text);
    }
    return {};
}

// What "Apri un file" loads into the decode window, and with --decode what that
// window shows once decoded.
QByteArray open(const Arguments& arguments, CliEnvironment& environment, RandomSource& random) {
    const auto bytes = FileStore::read(arguments.input, kMaxEncodedFileBytes);
    if (!bytes) {
        fail(ExitCode::CannotReadOrWrite, cli_texts::cannot_read_file());
    }
    const auto read = read_encoded_text_file(*bytes);
    const auto* file = std::get_if<EncodedTextFile>(&read);
    if (file == nullptr) {
        fail(ExitCode::BadInput, cli_texts::damaged_file());
    }
    const auto password = decode_pass(file->field);
    if (!password) {
        fail(ExitCode::BadInput, cli_texts::damaged_file());
    }
    if (!password->no_pass && ask(environment, file_msg::open_prompt()) != password->password) {
        fail(ExitCode::WrongPassword, file_msg::wrong_password().text);
    }
    const std::u16string shown = arguments.decode ? decode_plain(file->text, random) : file->text;
    return utf8(to_terminal_line_breaks(shown)) + '\n';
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
        // Memory ran out, or a part below failed in a way it does not name.
        return {ExitCode::CannotEncode, {}, code_msg::encoding_failed().text};
    }
}

} // namespace vq::cli
