// SPDX-License-Identifier: MIT
#include "cipher/carrying_keys.h"

#include "cipher/decoder.h"
#include "cipher/encoder.h"
#include "test_support/scripted_random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vq {
namespace {

// Every key tried: encoded under it and decoded again, does the text come back?
std::vector<int> keys_by_brute_force(std::u16string_view text) {
    // Collects, in ascending order, every key from 1 to 99 whose scripted encoding decodes back to
    // exactly the text. An encoding that fails is skipped, so a text that cannot be encoded gets
    // an empty list.
    std::vector<int> keys;
    for (int key = 1; key <= 99; ++key) {
        // The first real picks key k, for example key 10 from (9 + 0.5) / 99. Every later draw,
        // the fillers included, gets the fallback 0.7.
        test::ScriptedRandom random{test::ScriptedRandom::key(key)};
        random.set_fallback(0.7);
        NoProgress progress;
        const auto encoded = cipher_encode(text, progress, random);
        if (!encoded) {
            continue;
        }
        const auto decoded = cipher_decode(*encoded);
        // A failed decoding and one that reads back as a different text both leave the key out.
        if (decoded && *decoded == text) {
            keys.push_back(key);
        }
    }
    return keys;
}

// 75 different characters: letters, digits, accented letters and ordinary
// punctuation, no brackets.
constexpr std::u16string_view kSeventyFive =
    u"Quel ramo del lago di Como, che volge a mezzogiorno: tra due catene "
    u"non interrotte di monti, è tutto a seni e a golfi! Perché? Sì, così; "
    u"però più \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" e 0123456789 forse - jkwxy'.";

TEST(CarryingKeys, AgreeWithEncodingAndDecodingUnderEveryKey) {
    const std::u16string_view texts[] = {
        u"Caro Marco,\r\nti scrivo per dirti che domani arrivo alle 10. Un abbraccio, Anna",
        kSeventyFive,
        u"parentesi [quadre] e {graffe}",
        u"un accento circonflesso ^ non passa",
        u"il prezzo è 5 € al chilo",
        u"a capo solo\rcosì",
        u"a capo solo\ncosì",
        u"finisce con un a capo\r\n",
        u"\"\"\"",
        u"-&-&",
        u"x",
    };
    for (std::u16string_view text : texts) {
        // Since the expected list comes from trying every key, carrying_keys must return the same
        // keys in the same ascending order. The text is attached to any failure.
        EXPECT_EQ(carrying_keys(text), keys_by_brute_force(text))
            << std::string(text.begin(), text.end());
    }
}

TEST(CarryingKeys, TheLongTextIsCarriedByFewKeysOnly) {
    // Confirms the text really holds 75 distinct characters before counting how few keys carry it.
    EXPECT_EQ(std::set<char16_t>(kSeventyFive.begin(), kSeventyFive.end()).size(), 75u);
    const auto keys = carrying_keys(kSeventyFive);
    EXPECT_FALSE(keys.empty());
    EXPECT_LT(keys.size(), 20u);
    // A text of markers only is carried by all 99 keys.
    EXPECT_EQ(carrying_keys(u"\"\"").size(), 99u); // markers do not depend on the key
    // The empty text never encodes, so no key carries it.
    EXPECT_TRUE(carrying_keys(u"").empty());
}

} // namespace
} // namespace vq
