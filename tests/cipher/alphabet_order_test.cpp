// SPDX-License-Identifier: MIT
// The table's order is part of every encoded text and every file that users
// hold: any change to it, even a swap of two entries, makes them unreadable.
#include "cipher/cipher_alphabet.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(AlphabetOrder, IsTheOneOrderOfEveryEncodedTextEverWritten) {
    // clang-format off
    constexpr std::u16string_view kOrder = u"ù4O,wSFeU/v£2ò'X?k) E1IKhZ&6ipRJnL_WozBc5*Y%!arxCDìQyf+0.sèéq;H$mtPbNdÜ9#8g3V:(uA°à=MGlT@<>7j-&-[]{}^";
    // clang-format on
    static_assert(kOrder.size() == CipherAlphabet::kSize);
    EXPECT_EQ(CipherAlphabet::shared().entries(), kOrder);
}

} // namespace
} // namespace vq
