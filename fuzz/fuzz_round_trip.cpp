// SPDX-License-Identifier: MIT
// Encodes any text made of encodable table characters with fillers drawn from the
// input and a key among those that carry the text, and checks that it decodes
// back; a text that no key carries must still encode and decode.
#include "cipher/carrying_keys.h"
#include "cipher/cipher_alphabet.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "cipher/fast_random.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) {
        return 0;
    }
    std::uint64_t seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    const vq::CipherAlphabet& table = vq::CipherAlphabet::shared();
    std::u16string text;
    for (std::size_t i = 8; i < size; ++i) {
        text.push_back(table.entry(data[i] % 100)); // 100 is the one that cannot be encoded
    }
    vq::FastRandom random(seed);
    vq::NoProgress progress;
    const std::vector<int> keys = vq::carrying_keys(text);
    const auto encoded = vq::cipher_encode(text, progress, random, vq::kEncodeFillerRange, keys);
    if (!encoded) {
        std::abort();
    }
    const auto decoded = vq::cipher_decode(*encoded);
    if (!decoded) {
        std::abort();
    }
    if (!keys.empty() && *decoded != text) {
        std::abort();
    }
    return 0;
}
