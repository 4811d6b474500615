// SPDX-License-Identifier: MIT
// Encoding and decoding speed of the cipher against OpenSSL's base64 and a plain
// copy of the same text, with the ratios printed at the end of the run.
#include "bench/support/allocation_counter.h"
#include "bench/support/prose.h"
#include "bench/support/ratio_reporter.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "cipher/fast_random.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <map>
#include <optional>
#include <string>

namespace {

using namespace vq;

// Sizes are in UTF-16 characters of prose: 1 << 20 is 1,048,576 and 10 << 20 is 10,485,760, which
// mb() names "1MB" and "10MB".
constexpr std::size_t kSizes[] = {1 << 20, 10 << 20};
constexpr int kFillerCounts[] = {0, 5, 9};

// Keys with these filler counts: 10, 5 and 9.
int key_for_fillers(int fillers) {
    // A filler count of 0 runs under key 10, while 5 and 9 run under keys 5 and 9.
    return fillers == 0 ? 10 : fillers;
}

// Encodes with the given key and fillers from the real generator.
std::optional<std::u16string> encode_with_key(std::u16string_view text, int key,
                                              RandomSource& random) {
    NoProgress progress;
    // The key list holds only this key, so every run of the benchmark encodes under the same key.
    const int keys[] = {key};
    return cipher_encode(text, progress, random, kEncodeFillerRange, keys);
}

const std::u16string& text_of(std::size_t size) {
    // One text per size, generated on first request and reused by every benchmark of that size, so
    // generating prose stays outside the timed loops. An empty entry counts as not yet generated.
    static std::map<std::size_t, std::u16string> texts;
    auto& text = texts[size];
    if (text.empty()) {
        text = bench::prose(size);
    }
    return text;
}

const std::u16string& encoded_of(std::size_t size, int fillers) {
    // One encoding per size and filler count, made once with a fresh FastRandom, so the decode
    // benchmarks time decoding alone.
    static std::map<std::pair<std::size_t, int>, std::u16string> encoded;
    auto& e = encoded[{size, fillers}];
    if (e.empty()) {
        FastRandom random;
        e = *encode_with_key(text_of(size), key_for_fillers(fillers), random);
    }
    return e;
}

std::string mb(std::size_t size) {
    // Integer division by 2^20: 10 << 20 gives "10MB", and any size under 1 << 20 would print
    // "0MB".
    return std::to_string(size >> 20) + "MB";
}

void report_memory(benchmark::State& state, std::size_t input, std::size_t output) {
    // Peak allocation since the last reset, per byte of output: an output of 1,048,576 characters
    // is 2,097,152 bytes, so a 4 MiB peak reports 2.0.
    state.counters["extra_mem"] =
        double(bench::AllocationCounter::peak_above_reset()) / double(output * sizeof(char16_t));
    // Throughput counts input characters per iteration, not bytes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(input));
}

void encode(benchmark::State& state, std::size_t size, int fillers) {
    const std::u16string& text = text_of(size);
    FastRandom random;
    std::size_t out = 0;
    // Reset after text_of, so generating or caching the text is not part of the peak.
    bench::AllocationCounter::reset_peak();
    for (auto _ : state) {
        auto encoded = encode_with_key(text, key_for_fillers(fillers), random);
        // Only the last iteration's output length reaches report_memory.
        out = encoded->size();
        benchmark::DoNotOptimize(encoded->data());
    }
    report_memory(state, text.size(), out);
}

void decode(benchmark::State& state, std::size_t size, int fillers) {
    const std::u16string& encoded = encoded_of(size, fillers);
    std::size_t out = 0;
    bench::AllocationCounter::reset_peak();
    for (auto _ : state) {
        auto decoded = cipher_decode(encoded);
        out = decoded->size();
        benchmark::DoNotOptimize(decoded->data());
    }
    // Throughput is counted on the plain text's length, so decode rates line up with encode rates
    // for the same size.
    report_memory(state, text_of(size).size(), out);
}

void copy(benchmark::State& state, std::size_t size) {
    const std::u16string& text = text_of(size);
    for (auto _ : state) {
        // The copy baseline times one allocation and one copy of the whole text.
        std::u16string copied = text;
        benchmark::DoNotOptimize(copied.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// base64 works on the text as UTF-8 bytes: for this prose, about one byte a
// character, so both sides handle the same text at the same length.
void base64_encode(benchmark::State& state, std::size_t size) {
    const std::string bytes = bench::to_utf8(text_of(size));
    // EVP_EncodeBlock writes 4 characters per 3 bytes, rounded up, plus a terminating NUL:
    // 1,048,576 bytes need 4 × 349,526 + 1 = 1,398,105.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    for (auto _ : state) {
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
        benchmark::DoNotOptimize(n);
    }
    // Throughput is counted in UTF-16 characters of the prose, as the cipher benchmarks count it,
    // not in UTF-8 bytes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text_of(size).size()));
}

void base64_decode(benchmark::State& state, std::size_t size) {
    const std::string bytes = bench::to_utf8(text_of(size));
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    // The input is encoded once, outside the loop. Resizing to the returned length drops the NUL,
    // so only base64 characters are decoded.
    encoded.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size())));
    // Decoding yields at most 3 bytes per 4 characters, so the encoded length is more than enough
    // room.
    std::string out(encoded.size(), '\0');
    for (auto _ : state) {
        const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(encoded.data()),
                                      static_cast<int>(encoded.size()));
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text_of(size).size()));
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    for (std::size_t size : kSizes) {
        const std::string s = mb(size);
        benchmark::RegisterBenchmark(("copy/" + s).c_str(), copy, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("base64_encode/" + s).c_str(), base64_encode, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("base64_decode/" + s).c_str(), base64_decode, size)
            ->Unit(benchmark::kMillisecond);
        for (int f : kFillerCounts) {
            const std::string e = "cipher_encode/" + s + "/fillers:" + std::to_string(f);
            const std::string d = "cipher_decode/" + s + "/fillers:" + std::to_string(f);
            benchmark::RegisterBenchmark(e.c_str(), encode, size, f)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(d.c_str(), decode, size, f)->Unit(benchmark::kMillisecond);
            // Ratios are paired by the same name strings the benchmarks were registered under:
            // each cipher run against base64 and against the plain copy of the same size.
            reporter.compare(e, "base64_encode/" + s, "");
            reporter.compare(d, "base64_decode/" + s, "");
            reporter.compare(e, "copy/" + s, "");
            reporter.compare(d, "copy/" + s, "");
        }
    }
    // The reporter receives every run, so it can print the registered ratios at the end.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
