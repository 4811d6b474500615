// SPDX-License-Identifier: MIT
// decode_pass on any field: it never crashes, a password it reads is at most five
// characters, and a field that begins with the end mark is one without password.
#include "cipher/password.h"
#include "fuzz/fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string field = vq::fuzz::text_of(data, size);
    const auto read = vq::decode_pass(field);
    if (read) {
        if (read->password.size() > vq::kPasswordFieldLength) {
            std::abort();
        }
        if (read->no_pass != (field.front() == vq::kEndMark) ||
            (read->no_pass && !read->password.empty())) {
            std::abort();
        }
    }
    return 0;
}
