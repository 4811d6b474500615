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
    std::u16string_view prefix;
    std::size_t count = 0;
    Lines lines(text);
    std::u16string_view line, line_break;
    while (lines.next(line, line_break)) {
        const auto marks = static_cast<std::size_t>(
            std::find_if_not(line.begin(), line.end(), is_quote_mark) - line.begin());
        if (count == 0) {
            prefix = line.substr(0, marks);
        } else {
            const auto limit = std::min(prefix.size(), marks);
            const auto same = static_cast<std::size_t>(
                std::mismatch(prefix.begin(), prefix.begin() + limit, line.begin()).first -
                prefix.begin());
            prefix = prefix.substr(0, same);
        }
        ++count;
        if (prefix.empty()) {
            return std::nullopt;
        }
    }
    if (count < 2) {
        return std::nullopt;
    }
    std::u16string out;
    out.reserve(text.size() - count * prefix.size());
    Lines again(text);
    while (again.next(line, line_break)) {
        out.append(line.substr(prefix.size())).append(line_break);
    }
    return out;
}

} // namespace vq
