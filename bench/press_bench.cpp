// SPDX-License-Identifier: MIT
// What a user waits for on the real windows, against the least that work can
// cost, both measured in the same run:
//
// - press/<key>/<size>: ">> Code on <<" (encode, hand over, decode, verify, show
//   both boxes drawn) under the keys a user meets: the median of the 99 keys (as
//   many fillers as half of them draw), the worst (the most fillers), and, on a
//   text that few keys carry, a first key that fails the verification followed
//   by a re-encoding under the carrying key with the most fillers. Its floor is
//   the cipher's encodings and decodings under the same keys plus the layout of
//   one box of each text, as much as the screen shows.
// - open/largest: the largest file that "Apri un file" accepts, read, taken apart
//   and shown; its floor is the reading and one box's layout.
// - press/10KB against reference/10KB: the short press under a key with one
//   filler against the cipher plus a whole layout of both texts.
//
// Each press and open also reports kept_B_per_char: the memory still resident
// after it, beyond both texts' own UTF-16 characters, per encoded character.
#include "bench/support/offscreen_program.h"
#include "bench/support/peak_memory.h"
#include "bench/support/prose.h"
#include "bench/support/ratio_reporter.h"
#include "cipher/carrying_keys.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "cipher/fast_random.h"
#include "files/encoded_text_file.h"
#include "files/file_store.h"
#include "files/limits.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/frm_main.h"
#include "windows/text_box.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace vq;

constexpr std::size_t kSizes[] = {10 * 1024, 100 * 1024,
                                  static_cast<std::size_t>(kMaxPlainTextBytes)};

std::string label(std::size_t size) {
    return size == static_cast<std::size_t>(kMaxPlainTextBytes)
               ? "limit"
               : std::to_string(size / 1024) + "KB";
}

int fillers(int key) {
    return key % 10;
}

// Lays a text out as a box of this width and font would, once, down to `height`
// (all of it when 0).
void lay_out(QStringView text, const QFont& font, qreal width, qreal height = 0) {
    QTextLayout layout(text.toString(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid() && (height == 0 || y < height);
         line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    benchmark::DoNotOptimize(y);
}

// The text area of a box, as the screen shows it.
struct BoxArea {
    QFont font;
    qreal width, height;

    explicit BoxArea(const TextBox& box)
        : font(box.font()), width(box.viewport()->width() - 2 * box.document()->documentMargin()),
          height(box.viewport()->height()) {}

    // One screen of the text: what fills the box, the rest never looked at.
    void lay_out_screen(std::u16string_view text) const {
        const QFontMetricsF metrics(font);
        const auto lines = static_cast<std::size_t>(height / metrics.lineSpacing()) + 1;
        // The narrowest characters of the table are about half the average.
        const auto per_line = static_cast<std::size_t>(2 * width / metrics.averageCharWidth()) + 1;
        const std::u16string_view shown = text.substr(0, lines * per_line);
        lay_out(QStringView(shown.data(), static_cast<qsizetype>(shown.size())), font, width,
                height);
    }
};

// A prose that few keys carry: characters that come back wrong under most keys
// sprinkled through it, as in an English text with digits and signs.
std::u16string prose_with_signs(std::size_t size) {
    static constexpr std::u16string_view kSigns = u"0123456789-&()!?;:/+=*%#@ABCDEFGHIJKLMNOPQRS";
    std::u16string text = bench::prose(size);
    for (std::size_t i = 7, n = 0; i < text.size(); i += 41, ++n) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            text[i] = kSigns[n % kSigns.size()];
        }
    }
    return text;
}

// The keys of one press: the first encoding's, and, where it does not carry the
// text, the re-encoding's.
struct KeyPlan {
    int first = 0;
    int second = 0;
};

enum class Keys { Median, Worst, Reencoded };

const char* key_label(Keys keys) {
    switch (keys) {
    case Keys::Median:
        return "median";
    case Keys::Worst:
        return "worst";
    case Keys::Reencoded:
        return "reencoded";
    }
    return "";
}

// The longest start of `text` that the encode window takes: its limit counts
// bytes of UTF-8, in which the prose's accented letters take two.
std::u16string within_limit(std::u16string text) {
    std::size_t fits = 0;
    std::size_t fails = text.size() + 1;
    while (fails - fits > 1) {
        const std::size_t middle = fits + (fails - fits) / 2;
        (plain_text_bytes(std::u16string_view(text).substr(0, middle)) <= kMaxPlainTextBytes
             ? fits
             : fails) = middle;
    }
    text.resize(fits);
    if (!text.empty() && text.back() == u'\r') {
        text.pop_back(); // not half a line break
    }
    return text;
}

std::u16string text_for(Keys keys, std::size_t size) {
    std::u16string text = keys == Keys::Reencoded ? prose_with_signs(size) : bench::prose(size);
    return size == static_cast<std::size_t>(kMaxPlainTextBytes) ? within_limit(std::move(text))
                                                                : text;
}

// The carrying key whose filler count is nearest `wanted`, the larger on a tie.
int carrying_key_near(const std::vector<int>& carrying, int wanted) {
    int best = 0;
    for (int key : carrying) {
        if (best == 0 || std::abs(fillers(key) - wanted) < std::abs(fillers(best) - wanted) ||
            (std::abs(fillers(key) - wanted) == std::abs(fillers(best) - wanted) &&
             fillers(key) > fillers(best))) {
            best = key;
        }
    }
    return best;
}

std::optional<KeyPlan> plan_for(Keys keys, const std::vector<int>& carrying) {
    if (carrying.empty()) {
        return std::nullopt;
    }
    switch (keys) {
    case Keys::Median:
        // Of the 99 keys' filler counts (0 nine times, 1 to 9 ten times each), the
        // fiftieth is 5.
        return KeyPlan{carrying_key_near(carrying, 5), 0};
    case Keys::Worst:
        return KeyPlan{carrying_key_near(carrying, 9), 0};
    case Keys::Reencoded:
        for (int key = 99; key >= 1; --key) {
            if (!std::binary_search(carrying.begin(), carrying.end(), key)) {
                return KeyPlan{key, carrying_key_near(carrying, 9)};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The cipher's part of one press under a plan: every encoding and decoding the
// press makes, and the texts it ends with.
class CipherWork {
public:
    CipherWork(std::u16string_view text, KeyPlan plan) : text_(text), plan_(plan) {}

    std::pair<std::u16string, std::u16string> run() {
        const int first[] = {plan_.first};
        auto encoded = *cipher_encode(text_, progress_, random_, kEncodeFillerRange, first);
        auto decoded = *cipher_decode(encoded);
        if (plan_.second != 0) {
            const int second[] = {plan_.second};
            encoded = *cipher_encode(text_, progress_, random_, kReencodeFillerRange, second);
            decoded = *cipher_decode(encoded);
        }
        return {std::move(encoded), std::move(decoded)};
    }

private:
    std::u16string_view text_;
    KeyPlan plan_;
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

std::size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Lives from the start of main to its end, inside the application's lifetime.
bench::OffscreenProgram* the_program = nullptr;
bench::OffscreenProgram& program() {
    return *the_program;
}

// Empties both boxes of the decode window and gives back freed memory, so that
// what the next step keeps can be counted.
std::size_t empty_decode_window(bench::OffscreenProgram& p) {
    p.frame.frm_decode()->txt_code()->set_text(u"");
    p.frame.frm_decode()->txt_free()->set_text(u"");
    QCoreApplication::processEvents();
    bench::PeakMemory::reset();
    return resident_bytes();
}

// What the decode window keeps beyond its two texts, per encoded character.
double kept_per_char(bench::OffscreenProgram& p, std::size_t resident_before) {
    QCoreApplication::processEvents();
    bench::PeakMemory::reset();
    const std::size_t encoded = p.frame.frm_decode()->txt_code()->text().size();
    const std::size_t decoded = p.frame.frm_decode()->txt_free()->text().size();
    const double kept = static_cast<double>(resident_bytes()) -
                        static_cast<double>(resident_before) -
                        2.0 * static_cast<double>(encoded + decoded);
    return kept / static_cast<double>(std::max<std::size_t>(encoded, 1));
}

// Queues the draws that make the press follow `plan`: the first key, then, for a
// re-encoding, the first encoding's fillers and the re-encoding's key.
void queue_keys(test::ScriptedRandom& random, RandomSource& fillers_source, KeyPlan plan,
                const std::vector<int>& carrying, std::size_t units) {
    random.then(test::ScriptedRandom::key(plan.first));
    if (plan.second == 0) {
        return;
    }
    for (std::size_t i = 0; i < units * static_cast<std::size_t>(fillers(plan.first)); ++i) {
        random.then(fillers_source.next_real());
    }
    const auto at = std::lower_bound(carrying.begin(), carrying.end(), plan.second);
    random.then(test::ScriptedRandom::position(static_cast<int>(at - carrying.begin()),
                                               static_cast<int>(carrying.size())));
}

void press_with(benchmark::State& state, const std::u16string& text, KeyPlan plan,
                const std::vector<int>& carrying) {
    bench::OffscreenProgram& p = program();
    // The units of the text: its encoding under a key with no fillers holds one
    // character each, and the two of the key.
    FastRandom fast;
    NoProgress none;
    const int no_fillers[] = {10};
    const std::size_t units =
        cipher_encode(text, none, fast, kEncodeFillerRange, no_fillers)->size() - 2;
    const std::size_t expected =
        units *
            (1 + static_cast<std::size_t>(fillers(plan.second != 0 ? plan.second : plan.first))) +
        2;
    double kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.frame.code_text_Click();
        FrmCode* code = p.frame.frm_code();
        auto* button = code->findChild<QPushButton*>(QStringLiteral("cmd_code"));
        code->txt_free()->set_text(text);
        // The user's press: the button takes the focus as the mouse goes down,
        // and the screen shows that before the button comes up.
        button->setFocus(Qt::MouseFocusReason);
        const std::size_t before = empty_decode_window(p);
        queue_keys(p.random, fast, plan, carrying, units);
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
        if (decode->txt_free()->text() != text) {
            state.SkipWithError("the press did not show the text");
        }
        if (decode->txt_code()->text().size() != expected) {
            state.SkipWithError("the press did not encode under the planned keys");
        }
        kept = kept_per_char(p, before);
        code->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["kept_B_per_char"] = kept;
    state.counters["first_key"] = plan.first;
    state.counters["reencoding_key"] = plan.second;
}

void press(benchmark::State& state, Keys keys, std::size_t size) {
    const std::u16string text = text_for(keys, size);
    const std::vector<int> carrying = carrying_keys(text);
    const auto plan = plan_for(keys, carrying);
    if (!plan) {
        state.SkipWithError("no key plan fits the text");
        return;
    }
    press_with(state, text, *plan, carrying);
}

void floor_of_press(benchmark::State& state, Keys keys, std::size_t size) {
    const std::u16string text = text_for(keys, size);
    const auto plan = plan_for(keys, carrying_keys(text));
    if (!plan) {
        state.SkipWithError("no key plan fits the text");
        return;
    }
    const BoxArea code_box(*program().frame.frm_decode()->txt_code());
    const BoxArea result_box(*program().frame.frm_decode()->txt_free());
    CipherWork cipher(text, *plan);
    for (auto _ : state) {
        const auto [encoded, decoded] = cipher.run();
        code_box.lay_out_screen(encoded);
        result_box.lay_out_screen(decoded);
    }
}

// The short press under a key with one filler, against the cipher plus a whole
// layout of both texts, each in the font of the box that shows it.
void reference(benchmark::State& state, std::size_t size) {
    bench::OffscreenProgram& p = program();
    const std::u16string text = bench::prose(size);
    const BoxArea code_box(*p.frame.frm_decode()->txt_code());
    const BoxArea result_box(*p.frame.frm_decode()->txt_free());
    CipherWork cipher(text, {carrying_key_near(carrying_keys(text), 1), 0});
    for (auto _ : state) {
        const auto [encoded, decoded] = cipher.run();
        lay_out(QStringView(encoded), code_box.font, code_box.width);
        lay_out(QStringView(decoded), result_box.font, result_box.width);
    }
}

void short_press(benchmark::State& state, std::size_t size) {
    const std::u16string text = bench::prose(size);
    const std::vector<int> carrying = carrying_keys(text);
    press_with(state, text, {carrying_key_near(carrying, 1), 0}, carrying);
}

// The largest file that the open accepts, as a save writes it.
class LargestFile {
public:
    LargestFile() {
        FastRandom random;
        NoProgress progress;
        const auto one = cipher_encode(bench::prose(1 << 20), progress, random);
        const auto length = static_cast<std::size_t>(kMaxEncodedTextLength);
        std::u16string text;
        text.reserve(length);
        while (text.size() < length) {
            text.append(*one, 0, std::min(one->size(), length - text.size()));
        }
        const auto bytes = write_encoded_text_file(u"\u00D7abcd" + text);
        QFile file(path());
        ok_ = bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size();
    }
    bool ok() const { return ok_; }
    QString path() const { return dir_.filePath(QStringLiteral("largest.txt")); }

    // The open's own steps, without its dialogs: read and take apart.
    std::optional<EncodedTextFile> read() const {
        const auto bytes = FileStore::read(file_path(path()), kMaxEncodedFileBytes);
        if (!std::holds_alternative<QByteArray>(bytes)) {
            return std::nullopt;
        }
        auto file = read_encoded_text_file(std::get<QByteArray>(bytes));
        if (auto* read = std::get_if<EncodedTextFile>(&file)) {
            return std::move(*read);
        }
        return std::nullopt;
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

void open_largest(benchmark::State& state) {
    bench::OffscreenProgram& p = program();
    const LargestFile largest;
    double kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = empty_decode_window(p);
        state.ResumeTiming();

        TextBox* box = p.frame.frm_decode()->txt_code();
        Drawn drawn({box->viewport()});
        const auto file = largest.read();
        if (!file) {
            state.SkipWithError("the file did not read back");
            break;
        }
        box->set_text(file->text);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(&p.frame, QEvent::UpdateRequest);

        state.PauseTiming();
        if (!drawn.all() || box->text().size() != file->text.size()) {
            state.SkipWithError("the open did not show the text");
        }
        kept = kept_per_char(p, before);
        state.ResumeTiming();
    }
    state.counters["kept_B_per_char"] = kept;
}

void floor_of_open(benchmark::State& state) {
    const LargestFile largest;
    const BoxArea box(*program().frame.frm_decode()->txt_code());
    for (auto _ : state) {
        const auto file = largest.read();
        if (!file) {
            state.SkipWithError("the file did not read back");
            break;
        }
        box.lay_out_screen(file->text);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    const auto ms = benchmark::kMillisecond;
    {
        const std::size_t size = kSizes[0];
        const std::string p = "press/" + label(size);
        const std::string r = "reference/" + label(size);
        benchmark::RegisterBenchmark(r.c_str(), reference, size)->Unit(ms);
        benchmark::RegisterBenchmark(p.c_str(), short_press, size)->Unit(ms);
        reporter.compare(p, r, "<= 1.5");
    }
    for (std::size_t size : kSizes) {
        for (Keys keys : {Keys::Median, Keys::Worst, Keys::Reencoded}) {
            const std::string name = std::string(key_label(keys)) + "/" + label(size);
            const std::string p = "press/" + name;
            const std::string f = "floor/" + name;
            benchmark::RegisterBenchmark(f.c_str(), floor_of_press, keys, size)->Unit(ms);
            benchmark::RegisterBenchmark(p.c_str(), press, keys, size)->Unit(ms);
            reporter.compare(p, f, "<= 2");
        }
    }
    benchmark::RegisterBenchmark("floor/open/largest", floor_of_open)->Unit(ms);
    benchmark::RegisterBenchmark("open/largest", open_largest)->Unit(ms);
    reporter.compare("open/largest", "floor/open/largest", "<= 2");
    bench::OffscreenProgram program;
    the_program = &program;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    the_program = nullptr;
    return 0;
}
