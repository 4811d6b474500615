// SPDX-License-Identifier: MIT
// Showing a text in each kind of box on the real windows: a line without any
// break chance against a line of the same length broken by blanks, at growing
// lengths, so that the ratios show whether the cost stays linear. Each run also
// reports the heap that the shown text holds, per character.
#include "bench/support/offscreen_program.h"
#include "bench/support/ratio_reporter.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/frm_main.h"
#include "windows/text_box.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>

#include <string>

namespace {

using namespace vq;

constexpr std::size_t kLengths[] = {100'000, 200'000, 400'000};

// One letter over and over: not a single break chance.
std::u16string solid_line(std::size_t length) {
    return std::u16string(length, u'a');
}

// The same length in words of seven letters and a blank.
std::u16string spaced_line(std::size_t length) {
    std::u16string text(length, u'a');
    for (std::size_t i = 7; i < length; i += 8) {
        text[i] = u' ';
    }
    return text;
}

bench::OffscreenProgram* the_program = nullptr;

enum class Box { Free, Code, Result };

const char* box_name(Box box) {
    switch (box) {
    case Box::Free:
        return "free";
    case Box::Code:
        return "code";
    case Box::Result:
        return "result";
    }
    return "";
}

TextBox* box_of(Box box) {
    FrmMain& frame = the_program->frame;
    switch (box) {
    case Box::Free:
        return frame.frm_code()->txt_free();
    case Box::Code:
        return frame.frm_decode()->txt_code();
    case Box::Result:
        return frame.frm_decode()->txt_free();
    }
    return nullptr;
}

// Both the heap's chunks and the large blocks that malloc maps apart.
std::size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void show_text(benchmark::State& state, Box kind, const std::u16string& text) {
    TextBox* box = box_of(kind);
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box->set_text(u"");
        QCoreApplication::processEvents();
        const std::size_t before = heap_in_use();
        state.ResumeTiming();

        box->set_text(text);
        // What the user sees: the box laid out and drawn.
        QCoreApplication::processEvents();
        box->window()->repaint();

        state.PauseTiming();
        held = static_cast<double>(heap_in_use()) - static_cast<double>(before);
        state.ResumeTiming();
    }
    state.counters["heap_per_char"] = held / static_cast<double>(text.size());
    box->set_text(u"");
    QCoreApplication::processEvents();
}

std::string name(Box box, const char* line, std::size_t length) {
    return std::string(box_name(box)) + "/" + line + "/" + std::to_string(length / 1000) + "k";
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    for (Box box : {Box::Free, Box::Code, Box::Result}) {
        for (std::size_t length : kLengths) {
            const std::string solid = name(box, "solid", length);
            const std::string spaced = name(box, "spaced", length);
            benchmark::RegisterBenchmark(spaced.c_str(), show_text, box, spaced_line(length))
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(solid.c_str(), show_text, box, solid_line(length))
                ->Unit(benchmark::kMillisecond);
            reporter.compare(solid, spaced, "<= 1.5");
        }
        // The slope: four times the text, about four times the time.
        reporter.compare(name(box, "solid", 400'000), name(box, "solid", 100'000), "about 4");
        reporter.compare(name(box, "spaced", 400'000), name(box, "spaced", 100'000), "about 4");
    }
    bench::OffscreenProgram program;
    program.frame.code_text_Click();
    QCoreApplication::processEvents();
    the_program = &program;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    the_program = nullptr;
    return 0;
}
