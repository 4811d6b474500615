// SPDX-License-Identifier: MIT
// cipher_decode on any text: it never crashes, and what it returns is never longer
// than two characters for each character it read.
#include "cipher/decoder.h"
#include "fuzz/fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string encoded = vq::fuzz::text_of(data, size);
    const auto decoded = vq::cipher_decode(encoded);
    if (decoded && decoded->size() > 2 * encoded.size()) {
        std::abort();
    }
    return 0;
}
