// Encodes any text made of encodable table characters with a key and fillers drawn
// from the input, and checks that it decodes back, unless some character landed on
// the higher of a doubled entry.
#include "cipher/cipher_alphabet.h"
#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "cipher/fast_random.h"

#include <cstdlib>
#include <cstring>

namespace {

// The key that an encoded text carries in its last two characters.
int key_of(const std::u16string& encoded) {
    const vq::CipherAlphabet& table = vq::CipherAlphabet::shared();
    const std::size_t n = encoded.size();
    const char16_t tens = table.entry(table.scan(encoded[n - 2]) - 5);
    const char16_t units = table.entry(table.scan(encoded[n - 1]) - 5);
    return (tens - u'0') * 10 + (units - u'0');
}

bool hits_a_double(const std::u16string& text, int key) {
    const vq::CipherAlphabet& table = vq::CipherAlphabet::shared();
    for (char16_t c : text) {
        const int to = vq::CipherAlphabet::step_forward(table.scan(c), key);
        if (table.scan(table.entry(to)) != to) {
            return true;
        }
    }
    return false;
}

} // namespace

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
    const auto encoded = vq::cipher_encode(text, progress, random);
    if (!encoded) {
        std::abort();
    }
    const auto decoded = vq::cipher_decode(*encoded);
    if (!decoded) {
        std::abort();
    }
    if (*decoded != text && !hits_a_double(text, key_of(*encoded))) {
        std::abort();
    }
    return 0;
}
