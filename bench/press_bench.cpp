// SPDX-License-Identifier: MIT
// What a user waits for on the real windows, against the least that work can
// cost, both measured in the same run:
//
// - press/<key>/<size>: ">> Code on <<" (encode, hand over, decode, verify, show
//   both boxes drawn) under the keys a user meets: the median of the 99 keys (as
//   many fillers as half of them draw), the worst (the most fillers), and, on a
//   text that few keys carry, a first key that fails the verification followed
//   by a re-encoding under the carrying key with the most fillers. Its floor is
//   the cipher's encodings and decodings under the same keys, drawing from the
//   same source (with, for a re-encoding, the search for the keys that carry
//   the text), the layout and drawing of one box of each text, as much as the
//   screen shows, and one paint of the decode window around them, as the press
//   ends with. press/paragraph/<size> is the median key's press of a text
//   written as one paragraph, without a line break.
// - open/largest: the largest file that "Apri un file" accepts, saved under a
//   key with the median count of fillers, read, taken apart and shown; its floor
//   is the reading, the layout and drawing of one box of the text and one paint
//   of the box. open/largest/blanks: the same for a file whose encoded line has
//   a blank every few dozen characters, as some keys give.
// - press/10KB against reference/10KB: the short press under a key with one
//   filler against the cipher plus a whole layout of both texts, with the same
//   drawing and paint as the floor.
//
// - decode/<way>/<size>: ">> Decode on <<" on a received encoded line (a prose
//   under a key with the median count of fillers, as the encode window gives
//   it), the line either pasted into the empty decode window or opened from a
//   file, until the result box is drawn. Its floor is the cipher's decoding and
//   one screen of each box, with one paint of the window.
//
// Every timed step meets the heap as the steps before it left it, as a program
// does that serves press after press: what one press frees stays with the
// process and serves the next. Nothing gives freed memory back to the system
// before a timed press, open, floor or reference, so all of them start warm. (A
// trim before one side only makes that side fault in each page of its buffers
// anew, which on a virtual machine can cost more than the work itself.)
//
// Each press and open also reports kept_B_per_char: the memory still resident
// after it, beyond both texts' own UTF-16 characters, per encoded character. It
// is counted on one more press or open after the timed ones, with freed memory
// given back to the system before and after it, so that only what the windows
// hold is counted. Each also reports pages_faulted: the pages of memory faulted
// in during one timed press or open, on average. Where freed memory went back
// to the system between presses, the press pays to fault it in again, which on
// a virtual machine can cost a good part of the press; the count tells such a
// run from one that found its memory warm.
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
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <sys/resource.h>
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

// The text area of a box, as the screen shows it, and a canvas of its size.
class BoxArea {
public:
    explicit BoxArea(const TextBox& box)
        : font_(box.font()), width_(box.viewport()->width() - 2 * box.document()->documentMargin()),
          height_(box.viewport()->height()),
          canvas_(box.viewport()->size(), QImage::Format_ARGB32_Premultiplied) {
        canvas_.fill(Qt::white);
    }

    // One screen of the text, laid out and drawn: what fills the box, the rest
    // never looked at.
    void show_screen(std::u16string_view text) {
        const QFontMetricsF metrics(font_);
        const auto lines = static_cast<std::size_t>(height_ / metrics.lineSpacing()) + 1;
        // The narrowest characters of the table are about half the average.
        const auto per_line = static_cast<std::size_t>(2 * width_ / metrics.averageCharWidth()) + 1;
        show(text.substr(0, lines * per_line), height_);
    }
    // The whole text laid out, and what the box shows of it drawn.
    void show_whole(std::u16string_view text) { show(text, 0); }

private:
    // Lays the text out as the box would, down to `height` (all of it when 0),
    // and draws the lines within the box's height.
    void show(std::u16string_view text, qreal height) {
        QTextLayout layout(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                           font_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid() && (height == 0 || y < height);
             line = layout.createLine()) {
            line.setLineWidth(width_);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        QPainter painter(&canvas_);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(0, 0), {}, QRectF(0, 0, width_, height_));
    }

    QFont font_;
    qreal width_, height_;
    QImage canvas_;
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

enum class Keys { Median, Worst, Reencoded, Paragraph };

const char* key_label(Keys keys) {
    switch (keys) {
    case Keys::Median:
        return "median";
    case Keys::Worst:
        return "worst";
    case Keys::Reencoded:
        return "reencoded";
    case Keys::Paragraph:
        return "paragraph";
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
    std::u16string text = keys == Keys::Reencoded   ? prose_with_signs(size)
                          : keys == Keys::Paragraph ? bench::one_paragraph(size)
                                                    : bench::prose(size);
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
    case Keys::Paragraph:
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
    // `random` is the program's source, so that both sides pay alike for each
    // filler drawn: the benchmark's program draws through a scripted source.
    CipherWork(std::u16string_view text, KeyPlan plan, RandomSource& random)
        : text_(text), plan_(plan), random_(random) {}

    std::pair<std::u16string, std::u16string> run() {
        const int first[] = {plan_.first};
        auto encoded = *cipher_encode(text_, progress_, random_, kEncodeFillerRange, first);
        auto decoded = *cipher_decode(encoded);
        if (plan_.second != 0) {
            // A re-encoding draws among the keys that carry the text, which the
            // cipher has to find first.
            const std::vector<int> carrying = carrying_keys(text_);
            const int second[] = {*std::find(carrying.begin(), carrying.end(), plan_.second)};
            encoded = *cipher_encode(text_, progress_, random_, kReencodeFillerRange, second);
            decoded = *cipher_decode(encoded);
        }
        return {std::move(encoded), std::move(decoded)};
    }

private:
    std::u16string_view text_;
    KeyPlan plan_;
    RandomSource& random_;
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

// Empties both boxes of the decode window, with everything that follows drawn.
void empty_decode_window(bench::OffscreenProgram& p) {
    p.frame.frm_decode()->txt_code()->set_text(u"");
    p.frame.frm_decode()->txt_free()->set_text(u"");
    QCoreApplication::processEvents();
}

// The memory resident once freed memory is given back, from which what a step
// keeps is counted.
std::size_t trimmed_resident() {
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

// The encode window holding `text`, its button taking the focus as the mouse goes
// down on it, and the decode window empty, all drawn: the screen just before the
// user's press. Returns the encode window.
FrmCode* ready_press(bench::OffscreenProgram& p, const std::u16string& text) {
    p.frame.code_text_Click();
    FrmCode* code = p.frame.frm_code();
    code->txt_free()->set_text(text);
    code->findChild<QPushButton*>(QStringLiteral("cmd_code"))->setFocus(Qt::MouseFocusReason);
    empty_decode_window(p);
    return code;
}

// The press as the user waits for it: the click, then the event loop drawing both
// windows as they now are and anything that drawing left pending. Returns what
// went wrong, if anything.
const char* press_and_draw(bench::OffscreenProgram& p, FrmCode* code) {
    FrmDecode* decode = p.frame.frm_decode();
    auto* button = code->findChild<QPushButton*>(QStringLiteral("cmd_code"));
    Drawn drawn({decode->txt_code()->viewport(), decode->txt_free()->viewport()});
    button->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(&p.frame, QEvent::UpdateRequest);
    return drawn.all() ? nullptr : "the press left a box of the decode window undrawn";
}

// Closes the encode window and deletes it, as the program's event loop does
// once the close returns to it. The benchmark runs no event loop, and Qt
// delivers a deletion posted outside one only when asked to: without this, every
// press would leave its window, text and document behind, and the later presses
// would meet a heap grown by all of them. Returns what went wrong, if anything.
const char* close_window(FrmCode* code) {
    const QPointer<FrmCode> window(code);
    code->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull() ? nullptr : "the closed encode window was not deleted";
}

// The pages the process has faulted in so far. On a virtual machine a fresh
// page can cost more than the work written into it, so the count per press
// shows how much of it went to memory that the allocator had given back.
long pages_faulted() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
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
    const auto fault = [&](const char* drawing) -> const char* {
        FrmDecode* decode = p.frame.frm_decode();
        if (decode->txt_free()->text() != text) {
            return "the press did not show the text";
        }
        if (decode->txt_code()->text().size() != expected) {
            return "the press did not encode under the planned keys";
        }
        return drawing;
    };
    long faulted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FrmCode* code = ready_press(p, text);
        queue_keys(p.random, fast, plan, carrying, units);
        state.ResumeTiming();

        const long pages_before = pages_faulted();
        const char* drawing = press_and_draw(p, code);
        faulted += pages_faulted() - pages_before;

        state.PauseTiming();
        if (const char* error = fault(drawing)) {
            state.SkipWithError(error);
        }
        if (const char* error = close_window(code)) {
            state.SkipWithError(error);
        }
        state.ResumeTiming();
    }
    if (state.error_occurred()) {
        return;
    }
    FrmCode* code = ready_press(p, text);
    const std::size_t before = trimmed_resident();
    queue_keys(p.random, fast, plan, carrying, units); // the press uses them up
    if (const char* error = fault(press_and_draw(p, code))) {
        state.SkipWithError(error);
    }
    state.counters["kept_B_per_char"] = kept_per_char(p, before);
    state.counters["first_key"] = plan.first;
    state.counters["pages_faulted"] =
        static_cast<double>(faulted) / static_cast<double>(state.iterations());
    state.counters["reencoding_key"] = plan.second;
    if (const char* error = close_window(code)) {
        state.SkipWithError(error);
    }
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
    bench::OffscreenProgram& p = program();
    // The window's own paint, around boxes whose text the floor draws itself.
    empty_decode_window(p);
    FrmDecode* decode = p.frame.frm_decode();
    BoxArea code_box(*decode->txt_code());
    BoxArea result_box(*decode->txt_free());
    CipherWork cipher(text, *plan, p.random);
    for (auto _ : state) {
        const auto [encoded, decoded] = cipher.run();
        code_box.show_screen(encoded);
        result_box.show_screen(decoded);
        decode->repaint();
    }
}

// The short press under a key with one filler, against the cipher plus a whole
// layout of both texts, each in the font of the box that shows it, drawn and
// painted as the floor is.
void reference(benchmark::State& state, std::size_t size) {
    bench::OffscreenProgram& p = program();
    const std::u16string text = bench::prose(size);
    empty_decode_window(p);
    FrmDecode* decode = p.frame.frm_decode();
    BoxArea code_box(*decode->txt_code());
    BoxArea result_box(*decode->txt_free());
    CipherWork cipher(text, {carrying_key_near(carrying_keys(text), 1), 0}, p.random);
    for (auto _ : state) {
        const auto [encoded, decoded] = cipher.run();
        code_box.show_whole(encoded);
        result_box.show_whole(decoded);
        decode->repaint();
    }
}

void short_press(benchmark::State& state, std::size_t size) {
    const std::u16string text = bench::prose(size);
    const std::vector<int> carrying = carrying_keys(text);
    press_with(state, text, {carrying_key_near(carrying, 1), 0}, carrying);
}

// The longest run of characters without a blank.
std::size_t longest_word(std::u16string_view text) {
    std::size_t run = 0;
    std::size_t longest = 0;
    for (char16_t c : text) {
        run = c == u' ' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The files the open is timed on, both of the largest size it accepts:
enum class FileKind {
    // saved under a key with the median count of fillers;
    Median,
    // saved under a key that turns a letter frequent in the prose into the blank
    // (92 does so with "i"), with fillers that leave no run of more than 256
    // characters without a blank, as about a third of such saves do: an encoded
    // line that reads like words.
    Blanks,
};

constexpr std::size_t kLongestWordOfBlanksFile = 256;

const char* file_label(FileKind kind) {
    return kind == FileKind::Median ? "open/largest" : "open/largest/blanks";
}

int file_key(FileKind kind) {
    static const int median = carrying_key_near(carrying_keys(bench::prose(1 << 20)), 5);
    return kind == FileKind::Median ? median : 92;
}

// The largest file that the open accepts, as a save writes it: a prose encoded
// under the kind's key, repeated up to the limit. Its fillers come from the
// first seed, counted from a fixed one, that gives the kind's words, so that
// every run opens the same text.
class LargestFile {
public:
    explicit LargestFile(FileKind kind) {
        const std::u16string prose = bench::prose(1 << 20);
        const int keys[] = {file_key(kind)};
        const auto length = static_cast<std::size_t>(kMaxEncodedTextLength);
        for (std::uint64_t seed = 20261213; seed < 20261213 + 100; ++seed) {
            FastRandom random(seed);
            NoProgress progress;
            const auto one = cipher_encode(prose, progress, random, kEncodeFillerRange, keys);
            std::u16string text;
            text.reserve(length);
            while (one && text.size() < length) {
                text.append(*one, 0, std::min(one->size(), length - text.size()));
            }
            if (kind == FileKind::Blanks && longest_word(text) > kLongestWordOfBlanksFile) {
                continue;
            }
            const auto bytes = write_encoded_text_file(u"\u00D7abcd" + text);
            QFile file(path());
            ok_ = bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size();
            return;
        }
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

// The open as the user waits for it: the file read and taken apart, and the box
// showing its text drawn. Returns the length of the text, 0 when the file did
// not read back or the box was not drawn.
std::size_t open_and_draw(bench::OffscreenProgram& p, const LargestFile& largest) {
    TextBox* box = p.frame.frm_decode()->txt_code();
    Drawn drawn({box->viewport()});
    auto file = largest.read();
    if (!file) {
        return 0;
    }
    const std::size_t length = file->text.size();
    // As the window's open: the box takes the text over.
    box->adopt_text(std::move(file->text));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(&p.frame, QEvent::UpdateRequest);
    return drawn.all() ? length : 0;
}

// What went wrong with an open that returned `length`, if anything.
const char* open_fault(bench::OffscreenProgram& p, std::size_t length) {
    return length != 0 && p.frame.frm_decode()->txt_code()->text().size() == length
               ? nullptr
               : "the open did not show the file's text";
}

void open_largest(benchmark::State& state, FileKind kind) {
    bench::OffscreenProgram& p = program();
    const LargestFile largest(kind);
    if (!largest.ok()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    long faulted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        empty_decode_window(p);
        state.ResumeTiming();

        const long pages_before = pages_faulted();
        const std::size_t length = open_and_draw(p, largest);
        faulted += pages_faulted() - pages_before;

        state.PauseTiming();
        if (const char* error = open_fault(p, length)) {
            state.SkipWithError(error);
            break;
        }
        state.ResumeTiming();
    }
    if (state.error_occurred()) {
        return;
    }
    empty_decode_window(p);
    const std::size_t before = trimmed_resident();
    if (const char* error = open_fault(p, open_and_draw(p, largest))) {
        state.SkipWithError(error);
    }
    state.counters["kept_B_per_char"] = kept_per_char(p, before);
    state.counters["key"] = file_key(kind);
    state.counters["pages_faulted"] =
        static_cast<double>(faulted) / static_cast<double>(state.iterations());
}

void floor_of_open(benchmark::State& state, FileKind kind) {
    const LargestFile largest(kind);
    bench::OffscreenProgram& p = program();
    // The box's own paint, around a text that the floor draws itself.
    empty_decode_window(p);
    TextBox* shown = p.frame.frm_decode()->txt_code();
    BoxArea box(*shown);
    for (auto _ : state) {
        const auto file = largest.read();
        if (!file) {
            state.SkipWithError("the file did not read back");
            break;
        }
        box.show_screen(file->text);
        shown->repaint();
    }
}

// How a received encoded line came into the decode window.
enum class Arrival { Pasted, Opened };

const char* arrival_label(Arrival arrival) {
    return arrival == Arrival::Pasted ? "pasted" : "opened";
}

// A received encoded line: the prose of `size` under a key with the median
// count of fillers, and that prose.
struct Received {
    std::u16string plain;
    std::u16string encoded;
};

Received received(std::size_t size) {
    Received r{text_for(Keys::Median, size), {}};
    const int key[] = {carrying_key_near(carrying_keys(r.plain), 5)};
    FastRandom random(20261214);
    NoProgress none;
    r.encoded = *cipher_encode(r.plain, none, random, kEncodeFillerRange, key);
    return r;
}

// The decode window empty, then holding `encoded` as it arrived, all drawn.
void receive(bench::OffscreenProgram& p, const std::u16string& encoded, Arrival arrival) {
    empty_decode_window(p);
    TextBox* box = p.frame.frm_decode()->txt_code();
    if (arrival == Arrival::Pasted) {
        QGuiApplication::clipboard()->setText(
            QString::fromUtf16(encoded.data(), static_cast<qsizetype>(encoded.size())));
        box->paste();
    } else {
        box->adopt_text(std::u16string(encoded));
    }
    QCoreApplication::processEvents();
}

// The press as the user waits for it: the click, then the event loop drawing the
// result box and anything that drawing left pending.
const char* decode_and_draw(bench::OffscreenProgram& p) {
    FrmDecode* decode = p.frame.frm_decode();
    auto* button = decode->findChild<QPushButton*>(QStringLiteral("cmd_code"));
    Drawn drawn({decode->txt_free()->viewport()});
    button->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(&p.frame, QEvent::UpdateRequest);
    return drawn.all() ? nullptr : "the press left the result box undrawn";
}

void decode_press(benchmark::State& state, Arrival arrival, std::size_t size) {
    bench::OffscreenProgram& p = program();
    const Received r = received(size);
    FrmDecode* decode = p.frame.frm_decode();
    const auto fault = [&](const char* drawing) -> const char* {
        if (decode->txt_free()->text() != r.plain) {
            return "the press did not show the decoded text";
        }
        if (decode->txt_code()->text().size() != r.encoded.size()) {
            return "the press changed the encoded text";
        }
        return drawing;
    };
    // A press that accepts its decoding leaves the encoded line as it was, so one
    // arrival serves every press; each press meets an empty result box.
    receive(p, r.encoded, arrival);
    long faulted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        decode->txt_free()->set_text(u"");
        QCoreApplication::processEvents();
        state.ResumeTiming();

        const long pages_before = pages_faulted();
        const char* drawing = decode_and_draw(p);
        faulted += pages_faulted() - pages_before;

        state.PauseTiming();
        if (const char* error = fault(drawing)) {
            state.SkipWithError(error);
            break;
        }
        state.ResumeTiming();
    }
    if (state.error_occurred()) {
        return;
    }
    empty_decode_window(p);
    const std::size_t before = trimmed_resident();
    receive(p, r.encoded, arrival);
    if (const char* error = fault(decode_and_draw(p))) {
        state.SkipWithError(error);
    }
    state.counters["kept_B_per_char"] = kept_per_char(p, before);
    state.counters["pages_faulted"] =
        static_cast<double>(faulted) / static_cast<double>(state.iterations());
    empty_decode_window(p);
}

void floor_of_decode(benchmark::State& state, std::size_t size) {
    bench::OffscreenProgram& p = program();
    const Received r = received(size);
    empty_decode_window(p);
    FrmDecode* decode = p.frame.frm_decode();
    BoxArea code_box(*decode->txt_code());
    BoxArea result_box(*decode->txt_free());
    for (auto _ : state) {
        const auto decoded = cipher_decode(r.encoded);
        code_box.show_screen(r.encoded);
        result_box.show_screen(*decoded);
        decode->repaint();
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
    {
        const std::size_t size = kSizes[2];
        const std::string name = std::string(key_label(Keys::Paragraph)) + "/" + label(size);
        const std::string p = "press/" + name;
        const std::string f = "floor/" + name;
        benchmark::RegisterBenchmark(f.c_str(), floor_of_press, Keys::Paragraph, size)->Unit(ms);
        benchmark::RegisterBenchmark(p.c_str(), press, Keys::Paragraph, size)->Unit(ms);
        reporter.compare(p, f, "<= 2");
    }
    for (std::size_t size : {kSizes[1], kSizes[2]}) {
        const std::string f = "floor/decode/" + label(size);
        benchmark::RegisterBenchmark(f.c_str(), floor_of_decode, size)->Unit(ms);
        for (Arrival arrival : {Arrival::Pasted, Arrival::Opened}) {
            const std::string d =
                "decode/" + std::string(arrival_label(arrival)) + "/" + label(size);
            benchmark::RegisterBenchmark(d.c_str(), decode_press, arrival, size)->Unit(ms);
            reporter.compare(d, f, "<= 2");
        }
    }
    for (FileKind kind : {FileKind::Median, FileKind::Blanks}) {
        const std::string o = file_label(kind);
        const std::string f = "floor/" + o;
        benchmark::RegisterBenchmark(f.c_str(), floor_of_open, kind)->Unit(ms);
        benchmark::RegisterBenchmark(o.c_str(), open_largest, kind)->Unit(ms);
        reporter.compare(o, f, "<= 2");
    }
    bench::OffscreenProgram program;
    the_program = &program;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    the_program = nullptr;
    return 0;
}
