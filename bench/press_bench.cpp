// SPDX-License-Identifier: MIT
// The whole press of ">> Code on <<" on the real windows (encode, hand over,
// decode, verify, show both boxes) against its reference: the cipher's own work
// plus one bare QTextLayout pass over each text that the press shows.
#include "bench/support/offscreen_program.h"
#include "bench/support/prose.h"
#include "bench/support/ratio_reporter.h"
#include "cipher/carrying_keys.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "cipher/fast_random.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/frm_main.h"
#include "windows/text_box.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTextLayout>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace vq;

constexpr std::size_t kSizes[] = {10 * 1024, 100 * 1024, 1024 * 1024};

std::string label(std::size_t size) {
    return std::to_string(size / 1024) + "KB";
}

// Lays a text out as a box of this width and font would, once.
void lay_out(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    benchmark::DoNotOptimize(y);
}

// A key that carries the text and draws fillers, so that the verification passes
// at the first decoding, as the reference assumes.
int carrying_key_with_fillers(std::u16string_view text) {
    for (int key : carrying_keys(text)) {
        if (key % 10 != 0) {
            return key;
        }
    }
    return 0;
}

// The cipher's part of one press: an encoding under a key that carries the text,
// and its decoding.
class CipherWork {
public:
    explicit CipherWork(std::u16string_view text)
        : text_(text), keys_{carrying_key_with_fillers(text)} {}

    std::pair<std::u16string, std::u16string> run() {
        auto encoded = *cipher_encode(text_, progress_, random_, kEncodeFillerRange, keys_);
        auto decoded = *cipher_decode(encoded);
        return {std::move(encoded), std::move(decoded)};
    }

private:
    std::u16string_view text_;
    int keys_[1];
    FastRandom random_;
    NoProgress progress_;
};

// Whether each of some widgets was drawn since this was made.
class Drawn final : public QObject {
public:
    explicit Drawn(std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets) {
            w->installEventFilter(this);
            pending_.insert(w);
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            pending_.erase(watched);
        }
        return false;
    }
    bool all() const { return pending_.empty(); }

private:
    std::set<QObject*> pending_;
};

// Lives from the start of main to its end, inside the application's lifetime.
bench::OffscreenProgram* the_program = nullptr;
bench::OffscreenProgram& program() {
    return *the_program;
}

void press(benchmark::State& state, std::size_t size) {
    bench::OffscreenProgram& p = program();
    const std::u16string text = bench::prose(size);
    const int key = carrying_key_with_fillers(text);
    for (auto _ : state) {
        state.PauseTiming();
        p.random.then(test::ScriptedRandom::key(key));
        p.frame.code_text_Click();
        FrmCode* code = p.frame.frm_code();
        auto* button = code->findChild<QPushButton*>(QStringLiteral("cmd_code"));
        code->txt_free()->set_text(text);
        // The user's press: the button takes the focus as the mouse goes down,
        // and the screen shows that before the button comes up.
        button->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        FrmDecode* decode = p.frame.frm_decode();
        Drawn drawn({decode->txt_code()->viewport(), decode->txt_free()->viewport()});
        button->click();
        // What the user waits for: the event loop draws both windows as they now
        // are, and anything that drawing left pending.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(&p.frame, QEvent::UpdateRequest);

        state.PauseTiming();
        if (!drawn.all()) {
            state.SkipWithError("the press left a box of the decode window undrawn");
        }
        // The window answers again: one more paint of it, as after a blink of
        // the caret or an expose, costs little whatever the length.
        QElapsedTimer answer;
        answer.start();
        p.frame.frm_decode()->repaint();
        QCoreApplication::processEvents();
        state.counters["answer_ms"] = static_cast<double>(answer.nsecsElapsed()) / 1e6;
        if (p.frame.frm_decode()->txt_free()->text() != text || key == 0) {
            state.SkipWithError("the press did not show the text");
        }
        code->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void reference(benchmark::State& state, std::size_t size) {
    bench::OffscreenProgram& p = program();
    const std::u16string text = bench::prose(size);
    FrmDecode* decode = p.frame.frm_decode();
    const QFont font = decode->txt_code()->font();
    const qreal width = decode->txt_code()->viewport()->width() -
                        2 * decode->txt_code()->document()->documentMargin();
    CipherWork cipher(text);
    for (auto _ : state) {
        const auto [encoded, decoded] = cipher.run();
        lay_out(QString::fromStdU16String(encoded), font, width);
        lay_out(QString::fromStdU16String(decoded), font, width);
    }
}

// The cipher's own share of the press: encoding and decoding alone.
void cipher_only(benchmark::State& state, std::size_t size) {
    const std::u16string text = bench::prose(size);
    CipherWork cipher(text);
    for (auto _ : state) {
        const auto [encoded, decoded] = cipher.run();
        benchmark::DoNotOptimize(decoded.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // --large adds a 10 MB press, too slow for every run.
    std::vector<std::size_t> sizes(std::begin(kSizes), std::end(kSizes));
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--large") {
            sizes.push_back(10 * 1024 * 1024);
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    for (std::size_t size : sizes) {
        const std::string p = "press/" + label(size);
        const std::string r = "reference/" + label(size);
        const std::string c = "cipher/" + label(size);
        benchmark::RegisterBenchmark(c.c_str(), cipher_only, size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(r.c_str(), reference, size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(p.c_str(), press, size)->Unit(benchmark::kMillisecond);
        reporter.compare(p, r, "<= 1.5");
        reporter.compare(c, p, "< 0.1");
    }
    bench::OffscreenProgram program;
    the_program = &program;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    the_program = nullptr;
    return 0;
}
