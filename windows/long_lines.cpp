// SPDX-License-Identifier: MIT
#include "windows/long_lines.h"

#include <QFontMetricsF>

#include <algorithm>

namespace vq {

namespace {

// Longer runs of blanks could fill a line on their own, which the layout treats
// apart.
constexpr int kLongestBlankRun = 8;

bool simple_character(char16_t c) {
    return (c >= 0x20 && c < 0x7F) || (c > 0xA0 && c <= 0xFF && c != 0xAD);
}

} // namespace

bool LongLines::suits(QStringView text, const QFont& font) {
    if (!(font.styleStrategy() & QFont::PreferNoShaping)) {
        return false;
    }
    const QFontMetricsF metrics(font);
    std::array<bool, 256> checked{};
    int blanks = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!simple_character(u)) {
            return false;
        }
        blanks = u == u' ' ? blanks + 1 : 0;
        if (blanks > kLongestBlankRun) {
            return false;
        }
        if (!checked[u]) {
            if (!metrics.inFont(c)) {
                return false;
            }
            checked[u] = true;
        }
    }
    return true;
}

LongLines::LongLines(std::u16string text, const QFont& font) : text_(std::move(text)) {
    const QFontMetricsF metrics(font);
    for (char16_t c = 0x20; c <= 0xFF; ++c) {
        if (simple_character(c)) {
            advance_[c] = metrics.horizontalAdvance(QChar(c));
            overhang_[c] = std::max<qreal>(0, -metrics.rightBearing(QChar(c)));
        }
    }
}

void LongLines::wrap(qreal width) {
    if (width == width_ && !starts_.empty()) {
        return;
    }
    width_ = width;
    starts_.clear();
    starts_.push_back(0);
    // As the layout does it: blanks wait until the next character fits with
    // them; a character that does not fit starts a line, and the blanks before
    // it stay at the end of the line before.
    qreal used = 0;
    qreal blanks = 0;
    bool line_has_text = false;
    const std::size_t size = text_.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = text_[i];
        const qreal advance = advance_[c];
        if (c == u' ') {
            blanks += advance;
            continue;
        }
        if (line_has_text && used + blanks + advance + overhang_[c] > width) {
            starts_.push_back(static_cast<std::int32_t>(i));
            used = advance;
        } else {
            used += blanks + advance;
        }
        blanks = 0;
        line_has_text = true;
    }
    starts_.shrink_to_fit();
}

QStringView LongLines::line(int index) const {
    const qsizetype start = starts_[static_cast<std::size_t>(index)];
    const qsizetype end =
        index + 1 < count() ? starts_[static_cast<std::size_t>(index) + 1] : text().size();
    return text().mid(start, end - start);
}

int LongLines::line_of(int position) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
}

} // namespace vq
