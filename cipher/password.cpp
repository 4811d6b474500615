// SPDX-License-Identifier: MIT
#include "cipher/password.h"

#include "cipher/cipher_alphabet.h"

namespace vq {

namespace {

constexpr int kDistance = CipherAlphabet::kWriteDistance;
// Padding drawn from here scrambles without passing position 100.
constexpr int kPaddingRange = CipherAlphabet::kSize - kDistance;
// The field without password draws its four fillers from positions 0 to 30.
constexpr int kUnprotectedRange = 31;

// Finds the first position of `c` and returns the entry kDistance places later; nullopt when `c`
// is absent or the shifted position would pass kLast.
std::optional<char16_t> scramble(char16_t c) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    const int p = alphabet.scan(c);
    if (p == CipherAlphabet::kAbsent || p + kDistance > CipherAlphabet::kLast) {
        return std::nullopt;
    }
    return alphabet.entry(p + kDistance);
}

// The reverse shift from the first position of `c`. Because scramble starts from a first
// occurrence, unscramble(scramble(c)) is not always `c`, which password_reopens checks.
std::optional<char16_t> unscramble(char16_t c) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    const int q = alphabet.scan(c);
    if (q == CipherAlphabet::kAbsent || q < kDistance) {
        return std::nullopt;
    }
    return alphabet.entry(q - kDistance);
}

} // namespace

std::u16string pad_pass(std::u16string_view password, RandomSource& random) {
    std::u16string padded(password);
    // A password of five or more comes back unpadded; code_pass then refuses any that is not
    // exactly five long.
    if (padded.size() >= kPasswordFieldLength) {
        return padded;
    }
    // For example "ab" becomes "ab×" and two fillers; an empty password becomes "×" and four,
    // which decode_pass reads as no_pass.
    padded.push_back(kEndMark);
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    while (padded.size() < kPasswordFieldLength) {
        padded.push_back(alphabet.entry(random.draw_position(kPaddingRange)));
    }
    return padded;
}

std::optional<std::u16string> code_pass(std::u16string_view padded) {
    if (padded.size() != kPasswordFieldLength) {
        return std::nullopt;
    }
    std::u16string scrambled;
    for (char16_t c : padded) {
        // The end mark passes unscrambled so that decode_pass can find where the password stops;
        // the fillers after it are scrambled like any character.
        if (c == kEndMark) {
            scrambled.push_back(kEndMark);
            continue;
        }
        const auto written = scramble(c);
        if (!written) {
            return std::nullopt;
        }
        scrambled.push_back(*written);
    }
    return scrambled;
}

std::optional<UnscrambledPassword> decode_pass(std::u16string_view field) {
    UnscrambledPassword result;
    // Set from the first character alone; an empty field still fails in the loop below at i = 0.
    result.no_pass = !field.empty() && field.front() == kEndMark;
    // Reads at most five characters; anything past the fifth is never looked at.
    for (std::size_t i = 0; i < kPasswordFieldLength; ++i) {
        if (i >= field.size()) {
            return std::nullopt;
        }
        if (field[i] == kEndMark) {
            // The fillers after the mark are never unscrambled, so any value there is accepted.
            break;
        }
        const auto plain = unscramble(field[i]);
        if (!plain) {
            return std::nullopt;
        }
        result.password.push_back(*plain);
    }
    return result;
}

std::u16string field_without_password(RandomSource& random) {
    const CipherAlphabet& alphabet = CipherAlphabet::shared();
    // The leading end mark makes decode_pass report no_pass with an empty password.
    std::u16string field(1, kEndMark);
    while (field.size() < kPasswordFieldLength) {
        field.push_back(alphabet.entry(random.draw_position(kUnprotectedRange)));
    }
    return field;
}

bool password_reopens(std::u16string_view password) {
    for (char16_t c : password) {
        if (c == kEndMark) {
            return false;
        }
        const auto written = scramble(c);
        // The round trip catches a character whose shifted entry also stands earlier in the table
        // and so reads back as another character.
        if (!written || unscramble(*written) != c) {
            return false;
        }
    }
    return true;
}

} // namespace vq
