// SPDX-License-Identifier: MIT
// What "Apri un file" costs for the largest file it accepts: the time from reading
// the file to the decode window's box laid out and drawn, and the memory the
// process holds at its peak. One size a run, so that the peak is that of one open:
//
//   open_cost [bytes]      (default: the largest file the commands accept; a larger
//                           size shows what a higher limit would cost)
#include "bench/support/offscreen_program.h"
#include "bench/support/prose.h"
#include "cipher/encoder.h"
#include "cipher/fast_random.h"
#include "cipher/progress_sink.h"
#include "files/encoded_text_file.h"
#include "files/file_store.h"
#include "files/limits.h"
#include "windows/frm_decode.h"
#include "windows/frm_main.h"
#include "windows/text_box.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

using namespace vq;

// A field kB line of /proc/self/status, in MiB.
double status_mib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::strtod(line.c_str() + std::char_traits<char>::length(field), nullptr) /
                   1024.0;
        }
    }
    return -1;
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A real encoded text, repeated up to the length asked for.
std::u16string encoded_text(std::size_t length) {
    FastRandom random;
    NoProgress progress;
    const auto one = cipher_encode(bench::prose(1 << 20), progress, random);
    std::u16string text;
    text.reserve(length);
    while (text.size() < length) {
        text.append(*one, 0, std::min(one->size(), length - text.size()));
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const qint64 file_bytes = argc > 1 ? std::atoll(argv[1]) : kMaxEncodedFileBytes;

    QTemporaryDir dir;
    const QString path = dir.filePath("open.txt");
    {
        // The file as a save writes it: quote, field, text, quote, CR LF.
        const auto bytes = write_encoded_text_file(
            u"\u00D7abcd" + encoded_text(static_cast<std::size_t>(file_bytes - 9)));
        QFile file(path);
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
            std::fprintf(stderr, "cannot write the file\n");
            return 1;
        }
    }

    bench::OffscreenProgram program;
    FrmMain& frame = program.frame;
    // The peak counts from here: writing the file above is no part of the open.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before_mib = status_mib("VmRSS:");

    const double cpu_start = cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    // The open's own steps, without its dialogs: read, take apart, show.
    const auto bytes = FileStore::read(file_path(path), std::max(file_bytes, kMaxEncodedFileBytes));
    if (!std::holds_alternative<QByteArray>(bytes)) {
        std::fprintf(stderr, "the file was refused\n");
        return 1;
    }
    const auto read = read_encoded_text_file(std::get<QByteArray>(bytes));
    const auto* file = std::get_if<EncodedTextFile>(&read);
    if (file == nullptr) {
        std::fprintf(stderr, "the file did not read back\n");
        return 1;
    }
    frame.decode_text_Click();
    frame.frm_decode()->txt_code()->set_text(file->text);
    QCoreApplication::processEvents();
    frame.frm_decode()->repaint();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = cpu_seconds() - cpu_start;

    // The processor time is the steadier figure on a machine that others share.
    std::printf("file %lld bytes: shown in %.2f s (%.2f s of processor time); resident %.0f MiB "
                "before, peak %.0f MiB (%.0f MiB above)\n",
                static_cast<long long>(file_bytes), seconds, cpu, before_mib, status_mib("VmHWM:"),
                status_mib("VmHWM:") - before_mib);
    return 0;
}
