// SPDX-License-Identifier: MIT
#include "cli/cli_commands.h"

#include "cipher/decode_and_verify.h"
#include "cipher/encoder.h"
#include "cipher/line_breaks.h"
#include "cipher/quoted_text.h"
#include "cipher/refused_characters.h"
#include "cipher/stand_ins.h"
#include "cli/cli_texts.h"
#include "cli/password_file.h"
#include "files/bounded_read.h"
#include "files/file_messages.h"
#include "files/file_open.h"
#include "files/file_save.h"
#include "files/file_store.h"
#include "files/limits.h"
#include "messages/code_messages.h"

#include <QStringDecoder>
#include <QStringView>

#include <cstdio>
#include <optional>
#include <variant>

namespace vq::cli {

namespace {

// Ends a command with its exit code and its line for standard error.
struct Failure {
    ExitCode code;
    std::u16string message;
};

// A step's value, or the failure that ends the command.
template <typename T> using Step = std::variant<T, Failure>;

Failure failure(ExitCode code, std::u16string_view message) {
    return {code, std::u16string(message)};
}

template <typename T> Failure* failed(Step<T>& step) {
    return std::get_if<Failure>(&step);
}

// A refused save, in the window's words: a character the file cannot hold is a
// text that cannot be stored, anything else a bad input.
Failure refused(SaveRefusal why) {
    return failure(why == SaveRefusal::NotStorable ? ExitCode::CannotEncode : ExitCode::BadInput,
                   file_messages::save_refused(why).text);
}

// An open that loads no text, or an input that cannot be read, in the window's
// words, with the reason after them where there is one. Standard input that
// cannot be read and a password that cannot be asked for are the command
// line's own: the window meets neither.
Failure refused(const OpenFileFailure& why, const std::filesystem::path& input) {
    const Message message = file_messages::open_failed(why);
    const std::u16string line =
        message.detail.empty() ? message.text : message.text + u" " + message.detail;
    if (const auto* unread = std::get_if<ReadFailure>(&why)) {
        if (*unread == ReadFailure::TooLarge) {
            return failure(ExitCode::BadInput, line);
        }
        return failure(ExitCode::CannotReadOrWrite,
                       input.empty() ? cli_texts::cannot_read_input() : line);
    }
    switch (std::get<OpenFailure>(why)) {
    case OpenFailure::WrongPassword:
        return failure(ExitCode::WrongPassword, line);
    case OpenFailure::NoPassword:
        return failure(ExitCode::CannotReadOrWrite, cli_texts::no_terminal());
    case OpenFailure::Damaged:
        break;
    }
    return failure(ExitCode::BadInput, line);
}

// A refused password file ends the command with the code of a file that cannot
// be read, and says why.
Failure refused(PasswordFileFailure why) {
    switch (why) {
    case PasswordFileFailure::OpenToOthers:
        return failure(ExitCode::CannotReadOrWrite, cli_texts::password_file_open_to_others());
    case PasswordFileFailure::OwnedByOthers:
        return failure(ExitCode::CannotReadOrWrite, cli_texts::password_file_owned_by_others());
    case PasswordFileFailure::Unreadable:
        break;
    }
    return failure(ExitCode::CannotReadOrWrite, file_messages::cannot_read_file().text);
}

// A verification that no one watches: the command line shows no progress, and
// the result hands the last re-encoding over.
class Unwatched final : public ReencodingObserver {
public:
    void reencoding_started() override {}
    ProgressSink& progress() override { return progress_; }
    void reencoded(std::u16string_view /*encoded*/) override {}

private:
    NoProgress progress_;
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
    auto read = read_at_most(reads_of(pipe), max_bytes);
    std::fclose(pipe);
    return read;
}

// The bytes of FILE, or of standard input when no file is named, at most
// max_bytes of them.
std::variant<QByteArray, ReadFailure> read_bytes(const std::filesystem::path& path,
                                                 qint64 max_bytes, CliEnvironment& environment) {
    std::error_code not_a_pipe;
    return path.empty()                                 ? environment.read_standard_input(max_bytes)
           : std::filesystem::is_fifo(path, not_a_pipe) ? read_pipe(path, max_bytes)
                                                        : FileStore::read(path, max_bytes);
}

// The same, a larger input refused with `too_long`.
Step<QByteArray> read_input(const std::filesystem::path& path, qint64 max_bytes,
                            CliEnvironment& environment, std::u16string_view too_long) {
    auto read = read_bytes(path, max_bytes, environment);
    if (const auto* why = std::get_if<ReadFailure>(&read)) {
        return *why == ReadFailure::TooLarge ? failure(ExitCode::BadInput, too_long)
                                             : refused(*why, path);
    }
    return std::move(std::get<QByteArray>(read));
}

// The UTF-8 bytes as UTF-16, in a string with room for `spare` more units. A
// sequence cut off at the end is as invalid as any other.
Step<std::u16string> from_utf8(QByteArrayView bytes, qsizetype spare) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::u16string text;
    text.reserve(static_cast<std::size_t>(decoder.requiredSpace(bytes.size()) + spare));
    text.resize(static_cast<std::size_t>(decoder.requiredSpace(bytes.size())));
    QChar* const begin = reinterpret_cast<QChar*>(text.data());
    const QChar* const end = decoder.appendToBuffer(begin, bytes);
    if (decoder.hasError()) {
        return failure(ExitCode::BadInput, cli_texts::not_utf8());
    }
    text.resize(static_cast<std::size_t>(end - begin));
    return text;
}

// The plain text to encode, with the cipher's line breaks.
Step<std::u16string> read_plain_text(const std::filesystem::path& path,
                                     CliEnvironment& environment) {
    auto bytes = read_input(path, kMaxPlainTextBytes, environment,
                            code_messages::text_too_long(kMaxPlainTextBytes).text);
    if (Failure* why = failed(bytes)) {
        return std::move(*why);
    }
    const QByteArray& read = std::get<QByteArray>(bytes);
    // A line break may gain a character; the string then grows within its room.
    auto text = from_utf8(read, read.count('\n') + read.count('\r'));
    if (auto* plain = std::get_if<std::u16string>(&text)) {
        to_cipher_line_breaks(*plain);
    }
    return text;
}

// The encoded text to decode, without the line end after it. Line breaks inside
// it (a mail client may have wrapped it) are left to the decoding, which drops
// them all.
Step<std::u16string> read_encoded_text(const std::filesystem::path& path,
                                       CliEnvironment& environment) {
    auto bytes = read_input(path, kMaxEncodedTextBytes, environment,
                            code_messages::text_too_long(kMaxEncodedTextBytes).text);
    if (Failure* why = failed(bytes)) {
        return std::move(*why);
    }
    auto text = from_utf8(std::get<QByteArray>(bytes), 0);
    if (auto* encoded = std::get_if<std::u16string>(&text)) {
        while (!encoded->empty() && (encoded->back() == u'\n' || encoded->back() == u'\r')) {
            encoded->pop_back();
        }
    }
    return text;
}

// The text as one line of UTF-8 for standard output, built once.
QByteArray output_line(std::u16string_view text) {
    QByteArray line = QStringView(text).toUtf8();
    line.append('\n');
    return line;
}

// A text with characters that the cipher refuses is refused as the encode
// window refuses it, naming the first of them and where they stand; with
// --replace, their stand-ins go in instead where every one has one. The window
// offers the stand-ins; the command line never puts them in unasked, and points
// to the option where it could.
std::optional<Failure> refuse_or_replace(std::u16string& text, bool replace) {
    const RefusedCharacters refused =
        refused_characters(text, code_messages::kRefusedCharactersNamed);
    if (refused.first.empty()) {
        return std::nullopt;
    }
    auto replaced = with_stand_ins(text);
    if (replaced && replace) {
        text = std::move(*replaced);
        return std::nullopt;
    }
    std::u16string line = code_messages::refused_characters_line(refused);
    if (replaced) {
        line += u" ";
        line += cli_texts::replace_hint();
    }
    return failure(ExitCode::CannotEncode, line);
}

// What ">> Code on <<" does with the text of the encode window, given with the
// cipher's line breaks: trims one trailing line break, refuses a text with
// characters that the cipher does not carry (or replaces them, see
// refuse_or_replace), encodes with a fresh key and verifies the encoding by
// decoding it, re-encoding where it does not pass. The encoding that passed.
Step<std::u16string> encode_verified(std::u16string text, bool replace, RandomSource& random) {
    if (text.empty()) {
        return failure(ExitCode::BadInput, code_messages::empty_text().text);
    }
    text.resize(trim_line_break(text).size());
    if (auto why = refuse_or_replace(text, replace)) {
        return std::move(*why);
    }
    NoProgress progress;
    auto encoded = cipher_encode(text, progress, random);
    if (!encoded) {
        return failure(ExitCode::CannotEncode, code_messages::encoding_failed().text);
    }
    VerificationState state;
    state.encoding_handed_over(std::move(text));
    Unwatched unwatched;
    DecodeResult result = decode_and_verify(*encoded, state, random, unwatched);
    switch (result.outcome) {
    case DecodeOutcome::Accepted:
        // The encoding that passed, as the decode window's box would hold it.
        return result.reencoding ? std::move(*result.reencoding) : std::move(*encoded);
    case DecodeOutcome::GaveUp:
        return failure(ExitCode::CannotEncode, code_messages::too_many_attempts().text);
    case DecodeOutcome::EmptyText:
    case DecodeOutcome::Failed:
        break;
    }
    return failure(ExitCode::CannotEncode, code_messages::encoding_failed().text);
}

// The encoding of the text that FILE or standard input holds.
Step<std::u16string> encode_input(const Arguments& arguments, CliEnvironment& environment,
                                  RandomSource& random) {
    auto text = read_plain_text(arguments.input, environment);
    if (Failure* why = failed(text)) {
        return std::move(*why);
    }
    return encode_verified(std::move(std::get<std::u16string>(text)), arguments.replace, random);
}

// What ">> Decode on <<" shows for a text that no encoding is waiting on, a text
// quoted by a mail reply taken out of its quote marks first, with the terminal's
// line breaks.
Step<std::u16string> decode_plain(std::u16string_view encoded, RandomSource& random) {
    VerificationState state;
    Unwatched unwatched;
    const auto plain = unquoted(encoded);
    DecodeResult result = decode_and_verify(plain ? *plain : encoded, state, random, unwatched);
    switch (result.outcome) {
    case DecodeOutcome::Accepted:
        to_lf_line_breaks(result.text);
        return std::move(result.text);
    case DecodeOutcome::EmptyText:
        return failure(ExitCode::BadInput, code_messages::empty_encoded_text().text);
    case DecodeOutcome::GaveUp:
        return failure(ExitCode::BadInput, code_messages::too_many_attempts().text);
    case DecodeOutcome::Failed:
        break;
    }
    return failure(ExitCode::BadInput, code_messages::decoding_failed().text);
}

Step<std::u16string> ask(CliEnvironment& environment, std::u16string_view prompt) {
    auto typed = environment.ask_password(prompt);
    if (!typed) {
        return failure(ExitCode::CannotReadOrWrite, cli_texts::no_terminal());
    }
    return std::move(*typed);
}

// The password that --password-file names, or nullopt to ask on the terminal.
// Read before anything else, so that a file refused for its owner or its
// permissions is refused whatever the command would have done.
Step<std::optional<std::u16string>> given_password(const Arguments& arguments) {
    if (arguments.password_file.empty()) {
        return std::nullopt;
    }
    auto read = read_password_file(arguments.password_file);
    if (const auto* why = std::get_if<PasswordFileFailure>(&read)) {
        return refused(*why);
    }
    return std::move(std::get<std::u16string>(read));
}

// The password for a file: the given one, or one asked twice, and refused where
// the window's save would ask again.
Step<std::u16string> save_password(CliEnvironment& environment,
                                   const std::optional<std::u16string>& given) {
    auto password =
        given ? Step<std::u16string>(*given) : ask(environment, file_messages::save_prompt());
    if (failed(password)) {
        return password;
    }
    if (const auto why = refuse_password(std::get<std::u16string>(password))) {
        return refused(*why);
    }
    if (!given) {
        auto again = ask(environment, cli_texts::repeat_prompt());
        if (Failure* why = failed(again)) {
            return std::move(*why);
        }
        if (std::get<std::u16string>(again) != std::get<std::u16string>(password)) {
            return failure(ExitCode::BadInput, cli_texts::passwords_differ());
        }
    }
    return password;
}

Step<QByteArray> encode(const Arguments& arguments, CliEnvironment& environment,
                        RandomSource& random) {
    auto encoded = encode_input(arguments, environment, random);
    if (Failure* why = failed(encoded)) {
        return std::move(*why);
    }
    return output_line(std::get<std::u16string>(encoded));
}

Step<QByteArray> decode(const Arguments& arguments, CliEnvironment& environment,
                        RandomSource& random) {
    auto encoded = read_encoded_text(arguments.input, environment);
    if (Failure* why = failed(encoded)) {
        return std::move(*why);
    }
    auto plain = decode_plain(std::get<std::u16string>(encoded), random);
    if (Failure* why = failed(plain)) {
        return std::move(*why);
    }
    return output_line(std::get<std::u16string>(plain));
}

Step<QByteArray> save(const Arguments& arguments, CliEnvironment& environment,
                      RandomSource& random) {
    auto given = given_password(arguments);
    if (Failure* why = failed(given)) {
        return std::move(*why);
    }
    auto encoded = encode_input(arguments, environment, random);
    if (Failure* why = failed(encoded)) {
        return std::move(*why);
    }
    std::optional<std::u16string> password;
    if (arguments.password) {
        auto chosen = save_password(environment, std::get<std::optional<std::u16string>>(given));
        if (Failure* why = failed(chosen)) {
            return std::move(*why);
        }
        password = std::move(std::get<std::u16string>(chosen));
    }
    const auto bytes = file_bytes(std::get<std::u16string>(encoded), password, random);
    if (const auto* why = std::get_if<SaveRefusal>(&bytes)) {
        return refused(*why);
    }
    if (const auto why = FileStore::write(arguments.output, std::get<QByteArray>(bytes))) {
        return failure(ExitCode::CannotReadOrWrite, cli_texts::save_failed(arguments.output, *why));
    }
    return QByteArray();
}

// What "Apri un file" loads into the decode window, and with --decode what that
// window shows once decoded.
Step<QByteArray> open(const Arguments& arguments, CliEnvironment& environment,
                      RandomSource& random) {
    auto given = given_password(arguments);
    if (Failure* why = failed(given)) {
        return std::move(*why);
    }
    const auto& from_file = std::get<std::optional<std::u16string>>(given);
    auto opened = open_encoded_text(
        [&] { return read_bytes(arguments.input, kMaxEncodedFileBytes, environment); },
        [&]() -> std::optional<std::u16string> {
            return from_file ? from_file : environment.ask_password(file_messages::open_prompt());
        });
    if (const auto* why = std::get_if<OpenFileFailure>(&opened)) {
        return refused(*why, arguments.input);
    }
    std::u16string& loaded = std::get<std::u16string>(opened);
    if (arguments.decode) {
        auto plain = decode_plain(loaded, random);
        if (Failure* why = failed(plain)) {
            return std::move(*why);
        }
        return output_line(std::get<std::u16string>(plain));
    }
    to_lf_line_breaks(loaded);
    return output_line(loaded);
}

} // namespace

CommandResult run_command(const Arguments& arguments, CliEnvironment& environment,
                          RandomSource& random) {
    try {
        Step<QByteArray> done = QByteArray();
        switch (arguments.command) {
        case Command::Encode:
            done = encode(arguments, environment, random);
            break;
        case Command::Decode:
            done = decode(arguments, environment, random);
            break;
        case Command::Save:
            done = save(arguments, environment, random);
            break;
        case Command::Open:
            done = open(arguments, environment, random);
            break;
        case Command::Help:
        case Command::Version:
            break;
        }
        if (Failure* why = failed(done)) {
            return {why->code, {}, std::move(why->message)};
        }
        return {ExitCode::Ok, std::move(std::get<QByteArray>(done)), {}};
    } catch (...) {
        // Every failure of a command is a value; what is left is memory running
        // out (a failed allocation), whichever command it stopped.
        return {ExitCode::OutOfMemory, {}, std::u16string(cli_texts::out_of_memory())};
    }
}

} // namespace vq::cli
