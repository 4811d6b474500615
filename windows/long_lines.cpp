// SPDX-License-Identifier: MIT
#include "windows/long_lines.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace vq {

namespace {

// Longer runs of blanks could fill a line on their own, which the layout treats
// apart.
constexpr int kLongestBlankRun = 8;

// U+0020 to U+007E, and U+00A1 to U+00FF but the soft hyphen.
bool simple_character(char16_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF && c != 0xAD);
}

// Whether a run of blanks that holds `at` is longer than kLongestBlankRun.
bool long_blank_run(QStringView text, qsizetype at) {
    qsizetype first = at;
    while (first > 0 && text[first - 1] == u' ') {
        --first;
    }
    qsizetype end = at;
    while (end < text.size() && text[end] == u' ') {
        ++end;
    }
    return end - first > kLongestBlankRun;
}

// Whether every character of `text` is below U+0100 and no run of blanks is
// longer than kLongestBlankRun. The text can be millions long: it is gone over
// once, a block at a time, and the characters of a block are tested without a
// branch for each, which the compiler turns into tests of many at once. Which of
// these characters are simple, wrap() finds as it measures them.
bool narrow_and_no_long_blank_run(QStringView text) {
    // A longer run of blanks holds a blank at every kLongestBlankRun + 1st place:
    // only the runs around those places are measured. A block holds eight.
    constexpr qsizetype kStride = kLongestBlankRun + 1;
    constexpr qsizetype kBlock = 8 * kStride;
    const char16_t* c = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        char16_t all = 0;
        for (qsizetype j = 0; j < kBlock; ++j) {
            all |= c[i + j];
        }
        if (all > 0xFF) {
            return false;
        }
        for (qsizetype at = i + kStride - 1; at < i + kBlock; at += kStride) {
            if (c[at] == u' ' && long_blank_run(text, at)) {
                return false;
            }
        }
    }
    for (; i < size; ++i) {
        if (c[i] > 0xFF ||
            (i % kStride == kStride - 1 && c[i] == u' ' && long_blank_run(text, i))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool LongLines::may_suit(QStringView text, const QFont& font) {
    return (font.styleStrategy() & QFont::PreferNoShaping) && narrow_and_no_long_blank_run(text);
}

namespace {

// The text layout measures in 64ths of a pixel, in which every width it gives is
// a whole number: summed so, they are exact and quick to add.
constexpr qreal kUnits = 64;

std::int32_t in_units(qreal pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * kUnits));
}

} // namespace

LongLines::LongLines(std::u16string text, const QFont& font) : text_(std::move(text)) {
    // What wrap() cannot measure stands out by its width: a character that is not
    // simple, or that the font cannot show (with the fonts it falls back on).
    advance_.fill(kUnmeasured);
    const QFontMetricsF metrics(font);
    for (char16_t c = 0x20; c <= 0xFF; ++c) {
        if (simple_character(c) && metrics.inFont(QChar(c))) {
            advance_[c] = in_units(metrics.horizontalAdvance(QChar(c)));
            overhang_[c] = in_units(std::max<qreal>(0, -metrics.rightBearing(QChar(c))));
            most_overhang_ = std::max(most_overhang_, overhang_[c]);
        }
    }
    // A blank hangs past the line's end: it never measures too wide. One that
    // cannot be measured must not fit, so it hangs only where it is measured.
    if (advance_[u' '] != kUnmeasured) {
        overhang_[u' '] = std::numeric_limits<std::int32_t>::min();
    }
}

inline std::int32_t LongLines::advances(const char16_t* group) const {
    static_assert(kGroup == 8);
    // Written out, not looped, and added in pairs: each addition waits for few
    // others, as the compiler does not unroll the loop by itself.
    const auto at = [&](int k) { return advance_[group[k]]; };
    return ((at(0) + at(1)) + (at(2) + at(3))) + ((at(4) + at(5)) + (at(6) + at(7)));
}

bool LongLines::wrap(qreal width) {
    if (width == width_ && !starts_.empty()) {
        return true;
    }
    // Set again once the lines are whole; a refusal leaves no lines.
    width_ = -1;
    const auto refuse = [this] {
        starts_.clear();
        return false;
    };
    starts_.assign(1, 0);
    // A whole number of units is wider than `width` exactly when it is wider
    // than the whole units within it.
    const auto room = static_cast<std::int64_t>(std::floor(width * kUnits));
    if (room >= kUnmeasured) {
        return refuse(); // where a character that cannot be measured would fit
    }
    // As the layout does it: a character that does not fit, with the blanks
    // before it, starts a line, and those blanks stay at the end of the line
    // before; a blank never starts one. Leading blanks and the first character
    // stay on the first line, whatever their width.
    //
    // A character that cannot be measured fits on no line: it either starts a
    // line, or is the first character, or is among the last few, and it is
    // looked for there only.
    const std::size_t size = text_.size();
    std::size_t i = 0;
    std::int64_t used = 0;
    while (i < size && text_[i] == u' ') {
        used += advance_[u' '];
        ++i;
    }
    if (i < size) {
        used += advance_[text_[i]];
        ++i;
    }
    if (used >= kUnmeasured) {
        return refuse();
    }
    // Most characters are far from the line's end: a group of them fits if its
    // advances, with the most ink any character has past its advance, fit (no
    // advance is negative, so no start of the group is wider than the whole).
    // Such a group is only added up.
    while (size - i >= kGroup) {
        const std::int32_t group = advances(text_.data() + i);
        if (used + group + most_overhang_ <= room) {
            used += group;
            i += kGroup;
            continue;
        }
        // The line ends in this group, or nearly: each character is measured
        // without a branch of its own, and the first that does not fit starts
        // the next line, from whose second character the groups go on.
        unsigned unfit = 0;
        std::int64_t at = used;
        for (std::size_t k = 0; k < kGroup; ++k) {
            const char16_t c = text_[i + k];
            unfit |= static_cast<unsigned>(at + advance_[c] + overhang_[c] > room) << k;
            at += advance_[c];
        }
        if (unfit == 0) {
            used = at;
            i += kGroup;
            continue;
        }
        i += static_cast<std::size_t>(std::countr_zero(unfit));
        starts_.push_back(static_cast<std::int32_t>(i));
        used = advance_[text_[i]];
        if (used >= kUnmeasured) {
            return refuse();
        }
        ++i;
    }
    // The last characters, fewer than a group, one by one.
    for (; i < size; ++i) {
        const char16_t c = text_[i];
        const std::int64_t advance = advance_[c];
        if (advance >= kUnmeasured) {
            return refuse();
        }
        if (used + advance + overhang_[c] > room) {
            starts_.push_back(static_cast<std::int32_t>(i));
            used = 0;
        }
        used += advance;
    }
    starts_.shrink_to_fit();
    width_ = width;
    return true;
}

namespace {

// The characters that a word move first lays out.
constexpr qsizetype kWordReach = 256;

// Where the text layout's move by a word from `position` in `text` lands. The
// move looks at no character past the ones it crosses: made on a slice of the
// text that starts (or ends) at `position`, it lands where it lands in the whole
// text unless it reaches the slice's far end short of the text's, and then it is
// made again on a slice twice as long.
int word_move(QStringView text, int position, bool forward) {
    const qsizetype size = text.size();
    if (position < 0 || position > size) {
        return position;
    }
    for (qsizetype reach = kWordReach;; reach *= 2) {
        const qsizetype begin = forward ? position : std::max<qsizetype>(0, position - reach);
        const qsizetype end = forward ? std::min(size, position + reach) : position;
        const QTextLayout slice(text.sliced(begin, end - begin).toString());
        const auto at = static_cast<int>(position - begin);
        const auto to = static_cast<int>(
            begin + (forward ? slice.nextCursorPosition(at, QTextLayout::SkipWords)
                             : slice.previousCursorPosition(at, QTextLayout::SkipWords)));
        if (forward ? to < end || end == size : to > begin || begin == 0) {
            return to;
        }
    }
}

} // namespace

int LongLines::next_word(int position) const {
    return word_move(text(), position, true);
}

int LongLines::previous_word(int position) const {
    return word_move(text(), position, false);
}

int LongLines::line_of(int position) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
}

} // namespace vq
