#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace vq {

// Collects output in a small buffer that stays in cache and appends it to a
// string in blocks, so that a large result is written once and never zero-filled
// first. Reserve the string beforehand; call flush() at the end.
class ChunkedWriter {
public:
    static constexpr std::size_t kMaxRoom = 4096;

    explicit ChunkedWriter(std::u16string& out) : out_(out) {}

    // Space for up to `count` (at most kMaxRoom) more characters.
    char16_t* room(std::size_t count) {
        if (used_ + count > kSize) {
            flush();
        }
        return buffer_.data() + used_;
    }
    // Keeps `count` characters written into the last room().
    void commit(std::size_t count) { used_ += count; }
    void flush() {
        out_.append(buffer_.data(), used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kSize = 8192;
    std::u16string& out_;
    std::array<char16_t, kSize> buffer_;
    std::size_t used_ = 0;
};

} // namespace vq
