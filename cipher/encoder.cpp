#include "cipher/encoder.h"

#include "cipher/chunked_writer.h"
#include "cipher/cipher_alphabet.h"
#include "cipher/output_buffer.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vq {

namespace {

// Entries below this position are searched for a text character; the entry at
// 100 is never found, so it cannot be encoded.
constexpr int kLastEncodable = CipherAlphabet::kLast - 1;

// For one key: the head that each character below U+0100 other than CR encodes
// to, 0 for none. A double quote is headed by its marker whatever the key.
std::array<char16_t, 256> head_table(const CipherAlphabet& alphabet, int key) {
    std::array<char16_t, 256> heads{};
    for (int c = 0; c < 256; ++c) {
        if (auto p = alphabet.first_position(static_cast<char16_t>(c), kLastEncodable)) {
            heads[c] = alphabet.entry(CipherAlphabet::step_forward(*p, key));
        }
    }
    heads[u'"'] = kQuoteMarker;
    return heads;
}

// Groups are written in runs of at most this many.
constexpr std::size_t kRun = 256;

// Hands out filler positions drawn in batches, so that a fast source can fill
// many at once.
class FillerStream {
public:
    // needed: how many positions the whole encoding can take at the most.
    FillerStream(RandomSource& random, int range, std::size_t needed)
        : random_(random), range_(range), needed_(needed) {}

    const std::uint8_t* take(std::size_t count) {
        if (next_ + count > buffer_.size()) {
            // Keep what is left and draw the rest: no drawn filler goes unused.
            const std::size_t left = buffer_.size() - next_;
            std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(next_), buffer_.end(),
                      buffer_.begin());
            const std::size_t size = std::max(count, std::min(needed_, kBatch));
            buffer_.resize(std::max(size, left));
            const std::size_t fresh = buffer_.size() - left;
            random_.draw_positions(buffer_.data() + left, fresh, range_);
            needed_ -= std::min(needed_, fresh);
            next_ = 0;
        }
        const std::uint8_t* out = buffer_.data() + next_;
        next_ += count;
        return out;
    }

private:
    static constexpr std::size_t kBatch = 4096;
    RandomSource& random_;
    int range_;
    std::size_t needed_;
    std::vector<std::uint8_t> buffer_;
    std::size_t next_ = 0;
};

} // namespace

std::u16string_view trim_line_break(std::u16string_view text) {
    if (text.size() > 1 && text[text.size() - 2] == u'\r') {
        text.remove_suffix(2);
    }
    return text;
}

void append_key(std::u16string& output, int key) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    const char16_t digits[2] = {static_cast<char16_t>(u'0' + key / 10),
                                static_cast<char16_t>(u'0' + key % 10)};
    for (char16_t digit : digits) {
        const int p = alphabet.scan(digit);
        output.push_back(alphabet.entry(p + CipherAlphabet::kWriteDistance));
    }
}

std::optional<std::u16string> cipher_encode(std::u16string_view text, ProgressSink& progress,
                                            RandomSource& random, int filler_range,
                                            std::span<const int> keys) {
    try {
        const CipherAlphabet& alphabet = CipherAlphabet::shared();
        const std::u16string_view entries = alphabet.entries();
        random.mix_clock();
        const int key = keys.empty()
                            ? 1 + random.draw_position(99)
                            : keys[static_cast<std::size_t>(
                                  random.draw_position(static_cast<int>(keys.size())))];
        const std::size_t fillers = static_cast<std::size_t>(key % 10);
        const auto heads = head_table(alphabet, key);

        const std::size_t length = text.size();
        progress.total(length);

        // At most one group per character, so the result never grows past this.
        std::u16string output;
        reserve_output(output, length * (1 + fillers) + 2);
        ChunkedWriter writer(output);
        FillerStream filler_stream(random, filler_range, length * fillers);

        std::size_t position = 1; // of the next character, counted from 1
        std::size_t groups = 0;
        for (;;) {
            // A run of groups that each read one character before the last one.
            // Each group moves the position on by one at least, so the group count
            // stays below the length here; a carriage return ends the run, since
            // it moves the position by two.
            const std::size_t run = position < length ? std::min(kRun, length - position) : 0;
            if (run > 0) {
                char16_t* const start = writer.room(run * (1 + fillers));
                char16_t* out = start;
                for (std::size_t i = 0; i < run; ++i) {
                    progress.group(++groups);
                    const char16_t c = text[position - 1];
                    if (c == u'\r') {
                        // The character after a carriage return is skipped unseen.
                        *out++ = kLineBreakMarker;
                        position += 2;
                    } else {
                        const char16_t head = c < heads.size() ? heads[c] : u'\0';
                        *out = head;
                        out += head != u'\0';
                        position += 1;
                    }
                    if (fillers != 0) {
                        const std::uint8_t* drawn = filler_stream.take(fillers);
                        for (std::size_t f = 0; f < fillers; ++f) {
                            out[f] = entries[drawn[f]];
                        }
                        out += fillers;
                    }
                    if (c == u'\r') {
                        break;
                    }
                }
                writer.commit(static_cast<std::size_t>(out - start));
                continue;
            }

            // The last group, or the groups after a carriage return passed the end.
            ++groups;
            if (groups > length) {
                return std::nullopt;
            }
            progress.group(groups);
            const bool last = position == length;
            char16_t* out = writer.room(1 + fillers);
            std::size_t written = 0;
            if (position <= length) {
                const char16_t c = text[position - 1];
                if (c == u'\r') {
                    out[written++] = kLineBreakMarker;
                    position += 2;
                } else {
                    const char16_t head = c < heads.size() ? heads[c] : u'\0';
                    out[written] = head;
                    written += head != u'\0';
                    position += 1;
                }
            } else {
                position += 1; // no character here: the group has no head
            }
            const std::uint8_t* drawn = filler_stream.take(fillers);
            for (std::size_t f = 0; f < fillers; ++f) {
                out[written + f] = entries[drawn[f]];
            }
            writer.commit(written + fillers);
            if (last) {
                break;
            }
        }
        writer.flush();
        append_key(output, key);
        return output;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace vq
