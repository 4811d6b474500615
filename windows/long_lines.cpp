// SPDX-License-Identifier: MIT
#include "windows/long_lines.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace vq {

namespace {

// Longer runs of blanks could fill a line on their own, which the layout treats
// apart.
constexpr int kLongestBlankRun = 8;

bool simple_character(char16_t c) {
    return (c >= 0x20 && c < 0x7F) || (c > 0xA0 && c <= 0xFF && c != 0xAD);
}

// The characters that end a word in Qt's text layout besides blanks.
bool ends_word(char16_t c) {
    return std::u16string_view(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").find(c) !=
           std::u16string_view::npos;
}

bool blank(char16_t c) {
    return QChar::isSpace(c);
}

} // namespace

bool LongLines::suits(QStringView text, const QFont& font) {
    if (!(font.styleStrategy() & QFont::PreferNoShaping)) {
        return false;
    }
    // One pass over the text notes which characters occur and whether any lies
    // past U+00FF; the font is asked about each of them once, after it.
    std::array<bool, 256> occurs{};
    char16_t high = 0;
    for (QChar c : text) {
        high |= c.unicode() & 0xFF00;
        occurs[c.unicode() & 0xFF] = true;
    }
    if (high != 0) {
        return false;
    }
    const QFontMetricsF metrics(font);
    for (char16_t u = 0; u <= 0xFF; ++u) {
        if (occurs[u] && (!simple_character(u) || !metrics.inFont(QChar(u)))) {
            return false;
        }
    }
    // A longer run of blanks holds a blank at every kLongestBlankRun + 1st place:
    // only the runs around those places are measured.
    const qsizetype size = text.size();
    for (qsizetype i = kLongestBlankRun; i < size; i += kLongestBlankRun + 1) {
        if (text[i] != u' ') {
            continue;
        }
        qsizetype first = i;
        while (first > 0 && text[first - 1] == u' ') {
            --first;
        }
        qsizetype end = i + 1;
        while (end < size && text[end] == u' ') {
            ++end;
        }
        if (end - first > kLongestBlankRun) {
            return false;
        }
    }
    return true;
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
    const QFontMetricsF metrics(font);
    for (char16_t c = 0x20; c <= 0xFF; ++c) {
        if (simple_character(c)) {
            advance_[c] = in_units(metrics.horizontalAdvance(QChar(c)));
            overhang_[c] = in_units(std::max<qreal>(0, -metrics.rightBearing(QChar(c))));
        }
    }
    // A blank hangs past the line's end: it never measures too wide.
    overhang_[u' '] = std::numeric_limits<std::int32_t>::min();
}

void LongLines::wrap(qreal width) {
    if (width == width_ && !starts_.empty()) {
        return;
    }
    width_ = width;
    starts_.clear();
    starts_.push_back(0);
    // A whole number of units is wider than `width` exactly when it is wider
    // than the whole units within it.
    const auto room = static_cast<std::int64_t>(std::floor(width * kUnits));
    // As the layout does it: a character that does not fit, with the blanks
    // before it, starts a line, and those blanks stay at the end of the line
    // before; a blank never starts one. Leading blanks and the first character
    // stay on the first line, whatever their width.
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
    for (; i < size; ++i) {
        const char16_t c = text_[i];
        const std::int64_t advance = advance_[c];
        if (used + advance + overhang_[c] > room) {
            starts_.push_back(static_cast<std::int32_t>(i));
            used = 0;
        }
        used += advance;
    }
    starts_.shrink_to_fit();
}

QStringView LongLines::line(int index) const {
    const qsizetype start = starts_[static_cast<std::size_t>(index)];
    const qsizetype end =
        index + 1 < count() ? starts_[static_cast<std::size_t>(index) + 1] : text().size();
    return text().mid(start, end - start);
}

int LongLines::next_word(int position) const {
    const auto size = static_cast<int>(text_.size());
    const auto at = [this](int i) { return text_[static_cast<std::size_t>(i)]; };
    if (position < 0 || position >= size) {
        return position;
    }
    if (ends_word(at(position))) {
        while (++position < size && ends_word(at(position))) {
        }
    } else {
        while (position < size && !blank(at(position)) && !ends_word(at(position))) {
            ++position;
        }
    }
    while (position < size && blank(at(position))) {
        ++position;
    }
    return position;
}

int LongLines::previous_word(int position) const {
    const auto at = [this](int i) { return text_[static_cast<std::size_t>(i)]; };
    if (position <= 0 || position > static_cast<int>(text_.size())) {
        return position;
    }
    while (position > 0 && blank(at(position - 1))) {
        --position;
    }
    if (position > 0 && ends_word(at(position - 1))) {
        while (--position > 0 && ends_word(at(position - 1))) {
        }
    } else {
        while (position > 0 && !blank(at(position - 1)) && !ends_word(at(position - 1))) {
            --position;
        }
    }
    return position;
}

int LongLines::line_of(int position) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
}

} // namespace vq
