// SPDX-License-Identifier: MIT
// The command line's encode and decode, run in-process through the commands'
// own entry point, against their reference: the cipher's own work (for encode,
// the encoding and its verification by decoding) plus one UTF-8 conversion each
// way. Goal: each at most twice its reference, and a peak of resident memory of
// about three bytes for each byte of input and output.
#include "bench/support/peak_memory.h"
#include "bench/support/prose.h"
#include "bench/support/ratio_reporter.h"
#include "cipher/carrying_keys.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "cipher/fast_random.h"
#include "cipher/line_breaks.h"
#include "cli/cli_commands.h"
#include "files/limits.h"
#include "test_support/scripted_random.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringView>

#include <map>
#include <string>

namespace {

using namespace vq;

// Plain texts for encode: a quarter of the limit, and the limit itself.
constexpr qint64 kPlainSizes[] = {kMaxPlainTextBytes / 4, kMaxPlainTextBytes};
// Encoded texts for decode, well inside their limit.
constexpr qint64 kEncodedSizes[] = {qint64{1} << 20, qint64{4} << 20};

std::string label(qint64 bytes) {
    return bytes >= (qint64{1} << 20) ? std::to_string(bytes >> 20) + "MB"
                                      : std::to_string(bytes >> 10) + "KB";
}

// Standard input that hands out a fresh copy of its bytes, as a read would.
class GivenInput final : public cli::CliEnvironment {
public:
    explicit GivenInput(const QByteArray& bytes) : bytes_(bytes) {}
    std::variant<QByteArray, ReadFailure> read_standard_input(qint64 max_bytes) override {
        if (bytes_.size() > max_bytes) {
            return ReadFailure::TooLarge;
        }
        return QByteArray(bytes_.constData(), bytes_.size());
    }
    std::optional<std::u16string> ask_password(std::u16string_view) override {
        return std::nullopt;
    }

private:
    const QByteArray& bytes_;
};

// Prose as a terminal gives it, in UTF-8 with LF line ends, at most `bytes` long.
QByteArray plain_text(qint64 bytes) {
    std::u16string text = bench::prose(static_cast<std::size_t>(bytes));
    for (;;) {
        std::u16string lf = text;
        to_lf_line_breaks(lf);
        const std::string utf8 = bench::to_utf8(lf);
        if (static_cast<qint64>(utf8.size()) <= bytes) {
            return QByteArray::fromStdString(utf8);
        }
        text.resize(text.size() - (utf8.size() - static_cast<std::size_t>(bytes)));
    }
}

// The key every run draws: one that carries the text on the first try, with
// five fillers a group, the middle of the range.
int key_for(const QByteArray& plain) {
    std::u16string text = QString::fromUtf8(plain).toStdU16String();
    to_cipher_line_breaks(text);
    for (int key : carrying_keys(trim_line_break(text))) {
        if (key % 10 == 5) {
            return key;
        }
    }
    return 5;
}

struct PlainCase {
    QByteArray bytes;
    int key;
};

const PlainCase& plain_case(qint64 bytes) {
    static std::map<qint64, PlainCase> cases;
    auto found = cases.find(bytes);
    if (found == cases.end()) {
        QByteArray text = plain_text(bytes);
        const int key = key_for(text);
        found = cases.emplace(bytes, PlainCase{std::move(text), key}).first;
    }
    return found->second;
}

// An encoded text, key 15, as `encode` prints it: one line of UTF-8, about
// `bytes` long.
const QByteArray& encoded_case(qint64 bytes) {
    static std::map<qint64, QByteArray> cases;
    QByteArray& encoded = cases[bytes];
    if (encoded.isEmpty()) {
        FastRandom random;
        NoProgress progress;
        const int keys[] = {15};
        const auto text = cipher_encode(bench::prose(static_cast<std::size_t>(bytes / 6)), progress,
                                        random, kEncodeFillerRange, keys);
        encoded = QStringView(*text).toUtf8() + '\n';
    }
    return encoded;
}

// Runs the command once on the input; aborts the benchmark where it fails.
QByteArray run(cli::Command command, const QByteArray& input, int key, RandomSource& fillers,
               benchmark::State& state) {
    cli::Arguments arguments;
    arguments.command = command;
    GivenInput environment(input);
    test::ScriptedRandom random{test::ScriptedRandom::key(key)};
    random.fall_back_to(fillers);
    cli::CommandResult result = cli::run_command(arguments, environment, random);
    if (result.code != cli::ExitCode::Ok) {
        state.SkipWithError("the command failed");
    }
    return std::move(result.output);
}

void report(benchmark::State& state, std::size_t input, std::size_t output, std::size_t peak) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(input));
    state.counters["in_MB"] = double(input) / 1e6;
    state.counters["out_MB"] = double(output) / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_per_byte"] = double(peak) / double(input + output);
}

// Measures the peak of one more run, after the timed ones.
template <typename Run> std::size_t peak_of(Run&& one_run) {
    if (!bench::PeakMemory::reset()) {
        return 0;
    }
    one_run();
    return bench::PeakMemory::above_reset();
}

void cli_encode(benchmark::State& state, qint64 size) {
    const PlainCase& c = plain_case(size);
    FastRandom fillers;
    std::size_t out = 0;
    for (auto _ : state) {
        const QByteArray printed = run(cli::Command::Encode, c.bytes, c.key, fillers, state);
        out = static_cast<std::size_t>(printed.size());
        benchmark::DoNotOptimize(printed.constData());
    }
    const std::size_t peak =
        peak_of([&] { run(cli::Command::Encode, c.bytes, c.key, fillers, state); });
    report(state, static_cast<std::size_t>(c.bytes.size()), out, peak);
}

// UTF-8 in, the encoding and its verification, UTF-8 out.
QByteArray reference_encode_once(const PlainCase& c, RandomSource& fillers) {
    const QString text = QString::fromUtf8(c.bytes);
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    NoProgress progress;
    const int keys[] = {c.key};
    const auto encoded =
        cipher_encode(trim_line_break(view), progress, fillers, kEncodeFillerRange, keys);
    const auto decoded = cipher_decode(*encoded);
    benchmark::DoNotOptimize(*decoded == trim_line_break(view));
    return QStringView(*encoded).toUtf8();
}

void reference_encode(benchmark::State& state, qint64 size) {
    const PlainCase& c = plain_case(size);
    FastRandom fillers;
    std::size_t out = 0;
    for (auto _ : state) {
        const QByteArray printed = reference_encode_once(c, fillers);
        out = static_cast<std::size_t>(printed.size());
        benchmark::DoNotOptimize(printed.constData());
    }
    const std::size_t peak = peak_of([&] { reference_encode_once(c, fillers); });
    report(state, static_cast<std::size_t>(c.bytes.size()), out, peak);
}

void cli_decode(benchmark::State& state, qint64 size) {
    const QByteArray& input = encoded_case(size);
    FastRandom unused;
    std::size_t out = 0;
    for (auto _ : state) {
        const QByteArray printed = run(cli::Command::Decode, input, 1, unused, state);
        out = static_cast<std::size_t>(printed.size());
        benchmark::DoNotOptimize(printed.constData());
    }
    const std::size_t peak = peak_of([&] { run(cli::Command::Decode, input, 1, unused, state); });
    report(state, static_cast<std::size_t>(input.size()), out, peak);
}

// UTF-8 in, the decoding, UTF-8 out.
QByteArray reference_decode_once(const QByteArray& input) {
    const QString text = QString::fromUtf8(input.chopped(1));
    const auto decoded = cipher_decode(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    return QStringView(*decoded).toUtf8();
}

void reference_decode(benchmark::State& state, qint64 size) {
    const QByteArray& input = encoded_case(size);
    std::size_t out = 0;
    for (auto _ : state) {
        const QByteArray printed = reference_decode_once(input);
        out = static_cast<std::size_t>(printed.size());
        benchmark::DoNotOptimize(printed.constData());
    }
    const std::size_t peak = peak_of([&] { reference_decode_once(input); });
    report(state, static_cast<std::size_t>(input.size()), out, peak);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    for (qint64 size : kPlainSizes) {
        const std::string cli = "cli_encode/" + label(size);
        const std::string reference = "reference_encode/" + label(size);
        benchmark::RegisterBenchmark(reference.c_str(), reference_encode, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(cli.c_str(), cli_encode, size)->Unit(benchmark::kMillisecond);
        reporter.compare(cli, reference, "at most 2");
    }
    for (qint64 size : kEncodedSizes) {
        const std::string cli = "cli_decode/" + label(size);
        const std::string reference = "reference_decode/" + label(size);
        benchmark::RegisterBenchmark(reference.c_str(), reference_decode, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(cli.c_str(), cli_decode, size)->Unit(benchmark::kMillisecond);
        reporter.compare(cli, reference, "at most 2");
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
