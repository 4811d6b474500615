// SPDX-License-Identifier: MIT
#include "cipher/quoted_text.h"

#include <algorithm>

namespace vq {

namespace {

bool is_break(char16_t c) {
    return c == u'\r' || c == u'\n';
}

bool is_quote_mark(char16_t c) {
    return c == u'>' || c == u' ' || c == u'\t';
}

bool is_blank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Quote marks alone, one ">" at least: how a mail program quotes an empty line,
// or a line whose own characters are all ">" and blanks.
bool is_marks_only(std::u16string_view line) {
    return std::all_of(line.begin(), line.end(), is_quote_mark) &&
           line.find(u'>') != std::u16string_view::npos;
}

std::u16string_view without_trailing_blanks(std::u16string_view line) {
    while (!line.empty() && is_blank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

std::u16string_view leading_marks(std::u16string_view line) {
    return line.substr(
        0, static_cast<std::size_t>(std::find_if_not(line.begin(), line.end(), is_quote_mark) -
                                    line.begin()));
}

std::u16string_view shared_start(std::u16string_view a, std::u16string_view b) {
    const auto limit = std::min(a.size(), b.size());
    return a.substr(0,
                    static_cast<std::size_t>(
                        std::mismatch(a.begin(), a.begin() + limit, b.begin()).first - a.begin()));
}

// The lines of `text` one by one, each without its line break (CR LF, LF or CR).
class Lines {
public:
    explicit Lines(std::u16string_view text) : text_(text) {}

    // The next line and, through `line_break`, the break after it; false after
    // the last line.
    bool next(std::u16string_view& line, std::u16string_view& line_break) {
        if (position_ >= text_.size()) {
            return false;
        }
        std::size_t end = position_;
        while (end < text_.size() && !is_break(text_[end])) {
            ++end;
        }
        std::size_t after = end;
        if (after < text_.size() && text_[after] == u'\r') {
            ++after;
        }
        if (after < text_.size() && text_[after] == u'\n') {
            ++after;
        }
        line = text_.substr(position_, end - position_);
        line_break = text_.substr(end, after - end);
        position_ = after;
        return true;
    }

private:
    std::u16string_view text_;
    std::size_t position_ = 0;
};

} // namespace

std::optional<std::u16string> unquoted(std::u16string_view text) {
    // A first line that does not start with a quote mark shares none with the
    // others: known before the search for the line's end, which on an encoded
    // line of millions of characters would cost a pass over all of it.
    if (text.empty() || !is_quote_mark(text.front())) {
        return std::nullopt;
    }
    // The marks that the lines with text share. A line of marks alone takes no
    // part: mail programs quote an empty line as ">" or ">>", without the blank
    // that follows the marks on a line with text.
    std::optional<std::u16string_view> prefix;
    Lines lines(text);
    std::u16string_view line, line_break;
    while (lines.next(line, line_break)) {
        if (is_marks_only(line)) {
            continue;
        }
        const std::u16string_view marks = leading_marks(line);
        prefix = prefix ? shared_start(*prefix, marks) : marks;
        if (prefix->empty()) {
            return std::nullopt;
        }
    }
    if (!prefix) {
        return std::nullopt;
    }
    // A line of marks alone is a quoted empty line, and goes with its line
    // break, when it is no longer than the shared marks and, blanks at its end
    // aside, starts them; a longer one holds ">" or blanks of the text after
    // them (the last line of a wrapped text may be one character). Counting only
    // the lines that stay keeps a one-line text unchanged however many quoted
    // empty lines surround it.
    std::u16string out;
    out.reserve(text.size());
    std::size_t count = 0;
    Lines again(text);
    while (again.next(line, line_break)) {
        if (is_marks_only(line)) {
            if (line.size() <= prefix->size() &&
                prefix->starts_with(without_trailing_blanks(line))) {
                continue;
            }
            if (!line.starts_with(*prefix)) {
                return std::nullopt;
            }
        }
        out.append(line.substr(prefix->size())).append(line_break);
        ++count;
    }
    if (count < 2) {
        return std::nullopt;
    }
    return out;
}

} // namespace vq
