// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// One paragraph broken into lines at any character, found from each character's
// width without laying the paragraph out: the same lines that Qt's text layout
// gives it when the font is not shaped, for a text whose characters each take a
// width of their own (printable characters below U+0100 that the font holds).
// Its memory is the text and one start per line.
class LongLines {
public:
    // Whether `text` can be one such paragraph in `font`, as far as one quick
    // pass tells: no character past U+00FF, no run of blanks that could fill a
    // line, and a font that is not shaped. Only such a text may be taken over.
    static bool may_suit(QStringView text, const QFont& font);

    // Takes the text over: a long encoded line is kept once, not copied.
    LongLines(std::u16string text, const QFont& font);

    QStringView text() const { return text_; }
    std::u16string take_text() { return std::move(text_); }

    // Breaks the text into lines of at most `width` pixels; a line takes at least
    // one character, and blanks at its end hang past the width. False, with no
    // lines to use, when the text holds a character that these lines cannot
    // measure (a line break, a soft hyphen or no-break blank, a control, one that
    // neither the font nor those it falls back on can show), or the width is
    // past two million pixels: such a text is one for the document.
    bool wrap(qreal width);
    int count() const { return static_cast<int>(starts_.size()); }
    int start(int index) const { return starts_[static_cast<std::size_t>(index)]; }
    // The line that shows a caret at `position`: one between two lines stands at
    // the start of the second, as in the text layout.
    int line_of(int position) const;

    // Where a move by a word from `position` lands, as in the text layout and so
    // in the document; only the text near `position` is looked at.
    int next_word(int position) const;
    int previous_word(int position) const;

private:
    // The characters that wrap() measures together where they surely fit.
    static constexpr std::size_t kGroup = 8;
    // The sum of the advances of the kGroup characters from `group` on: in 32
    // bits, which add quicker than 64, as even kGroup times kUnmeasured fits.
    std::int32_t advances(const char16_t* group) const;

    std::u16string text_;
    // The advance of a character that cannot be measured: wider than any line,
    // and still summed in 32 bits by the group.
    static constexpr std::int32_t kUnmeasured = 1 << 27;
    // For each character below U+0100, in 64ths of a pixel: its advance (or
    // kUnmeasured), and how far its ink reaches past it, which must fit in the
    // line too.
    std::array<std::int32_t, 256> advance_{};
    std::array<std::int32_t, 256> overhang_{};
    // The most ink that any of them has past its advance.
    std::int32_t most_overhang_ = 0;
    std::vector<std::int32_t> starts_;
    qreal width_ = -1;
};

} // namespace vq
