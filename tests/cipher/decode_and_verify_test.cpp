// SPDX-License-Identifier: MIT
#include "cipher/decode_and_verify.h"

#include "cipher/carrying_keys.h"
#include "cipher/cipher_alphabet.h"
#include "cipher/encoder.h"
#include "test_support/scripted_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vq {
namespace {

using test::ScriptedRandom;

// Records what a press shows of its re-encodings.
class RecordingObserver final : public ReencodingObserver, private ProgressSink {
public:
    // Each re-encoding opens an empty entry, and reencoded fills the newest one, so the entry
    // stays empty when no result is reported.
    void reencoding_started() override { writes.emplace_back(); }
    // The observer serves privately as its own progress sink, so the total reported by a
    // re-encoding lands in progress_total.
    ProgressSink& progress() override { return *this; }
    void reencoded(std::u16string_view encoded) override { writes.back() = encoded; }

    // One entry per re-encoding: what it wrote, empty while it runs or if it failed.
    std::vector<std::u16string> writes;
    // The last length passed to total, or 0 if none was reported.
    std::size_t progress_total = 0;

private:
    void total(std::size_t length) override { progress_total = length; }
    // Accepts every count, so progress never stops a re-encoding.
    bool group(std::size_t) override { return true; }
};

struct Press {
    DecodeResult result;
    RecordingObserver observer;
};

// Runs decode_and_verify with a fresh observer and keeps both the result and what the observer
// recorded.
Press press(std::u16string_view encoded, const VerificationState& state, RandomSource& random) {
    Press p;
    p.result = decode_and_verify(encoded, state, random, p.observer);
    return p;
}

// Hands over the reference, so the next decoding is checked against it.
VerificationState pending_on(std::u16string reference) {
    VerificationState state;
    state.encoding_handed_over(std::move(reference));
    return state;
}

// Every draw after the key gets the default fallback 0.0. The result is dereferenced unchecked, so
// this is only used for texts that encode.
std::u16string encode(std::u16string_view text, int key) {
    ScriptedRandom random{ScriptedRandom::key(key)};
    NoProgress progress;
    return *cipher_encode(text, progress, random);
}

// A key under which some character of "pan-" lands on the higher "-" or "&".
int key_hitting_a_double(std::u16string_view text) {
    // Returns the first key under which some character, shifted forward by the key, lands where
    // scan finds a different, lower position. That is the higher copy of '-' or '&', which reads
    // back wrongly. Returns 0 if no key does this.
    const auto& table = CipherAlphabet::shared();
    for (int key = 1; key <= 99; ++key) {
        for (char16_t c : text) {
            const int to = CipherAlphabet::step_forward(table.scan(c), key);
            if (table.scan(table.entry(to)) != to) {
                return key;
            }
        }
    }
    return 0;
}

TEST(DecodeAndVerify, AcceptsAnyDecodingWhileNothingIsPending) {
    // Accepting after the hand-over leaves nothing pending, so a decoding unlike the reference is
    // still accepted and nothing is re-encoded.
    VerificationState state = pending_on(u"something else");
    state.decoding_accepted();
    ScriptedRandom random;
    const Press p = press(encode(u"ciao a tutti", 25), state, random);
    EXPECT_EQ(p.result.outcome, DecodeOutcome::Accepted);
    EXPECT_EQ(p.result.text, u"ciao a tutti");
    EXPECT_TRUE(p.observer.writes.empty());
    EXPECT_FALSE(p.result.reencoding);
}

TEST(DecodeAndVerify, AcceptsAPendingDecodingThatEqualsTheReference) {
    const VerificationState state = pending_on(u"ciao");
    ScriptedRandom random;
    // A decoding equal to the pending reference is accepted without any re-encoding.
    const Press p = press(encode(u"ciao", 31), state, random);
    EXPECT_EQ(p.result.outcome, DecodeOutcome::Accepted);
    EXPECT_EQ(p.result.text, u"ciao");
    EXPECT_TRUE(p.observer.writes.empty());
}

TEST(DecodeAndVerify, ReencodesAMismatchWithAKeyThatCarriesTheText) {
    const std::u16string text = u"pan-di-spagna";
    // Under this key the decoding differs from the reference, which forces a re-encoding.
    const int bad_key = key_hitting_a_double(text);
    ASSERT_NE(bad_key, 0);
    const VerificationState state = pending_on(text);
    // The re-encoding draws key 10 among the keys that carry the text: no fillers.
    const auto keys = carrying_keys(text);
    const auto ten = std::find(keys.begin(), keys.end(), 10);
    ASSERT_NE(ten, keys.end());
    // position(i, n) = (i + 0.5) / n selects index i of the n carrying keys, so the re-encoding
    // uses key 10. Because 10 % 10 = 0, no fillers follow, and the output must match encode(text,
    // 10) exactly.
    ScriptedRandom random{ScriptedRandom::position(static_cast<int>(ten - keys.begin()),
                                                   static_cast<int>(keys.size()))};
    const Press p = press(encode(text, bad_key), state, random);

    // Exactly one re-encoding, so exactly two decodings, the second passing.
    ASSERT_EQ(p.observer.writes.size(), 1u);
    EXPECT_EQ(p.observer.writes[0], encode(text, 10));
    // The re-encoding reports the reference's length as its total.
    EXPECT_EQ(p.observer.progress_total, text.size());
    EXPECT_EQ(p.result.outcome, DecodeOutcome::Accepted);
    EXPECT_EQ(p.result.text, text);
    EXPECT_EQ(p.result.reencoding, encode(text, 10)); // handed over with the result
}

TEST(DecodeAndVerify, ReencodingFillersComeFromTheFirst95Entries) {
    const VerificationState state = pending_on(u"a");
    ScriptedRandom random{ScriptedRandom::key(1)};
    // A fallback just below 1 makes each filler draw take the top of the re-encoding range, entry
    // 94, not 100. Index 1 is the first filler after the head.
    random.set_fallback(0.9999999);
    const Press p = press(encode(u"b", 50), state, random);
    ASSERT_GE(p.observer.writes.size(), 1u);
    EXPECT_EQ(p.observer.writes[0][1], CipherAlphabet::shared().entry(94));
}

TEST(DecodeAndVerify, ASecondDecodingPassesWhateverKeyTheReencodingDraws) {
    // Many different characters: most keys put one of them on a double.
    const std::u16string text =
        u"Perché, già più sù: l'ABC-XYZ di 0123456789 & \"così\" fa! jkqw % £ ° èéìòù";
    const int bad_key = key_hitting_a_double(text);
    ASSERT_NE(bad_key, 0);
    // Sweeps the first draw from 0 to about 0.99 in steps of 0.03. Whichever carrying key is
    // drawn, a single re-encoding must produce a decoding that is accepted.
    for (double draw = 0.0; draw < 1.0; draw += 0.03) {
        const VerificationState state = pending_on(text);
        ScriptedRandom random{draw};
        const Press p = press(encode(text, bad_key), state, random);
        EXPECT_EQ(p.observer.writes.size(), 1u) << draw;
        EXPECT_EQ(p.result.outcome, DecodeOutcome::Accepted) << draw;
        EXPECT_EQ(p.result.text, text) << draw;
    }
}

TEST(DecodeAndVerify, ATextNoKeyCarriesGivesUpAfterOneReencoding) {
    // A tab can never be encoded, so no decoding equals the reference.
    for (const std::u16string text : {u"a\tb", u"caret ^", u"euro €", u"cr\ronly"}) {
        const VerificationState state = pending_on(text);
        ScriptedRandom random;
        random.set_fallback(0.5);
        const Press p = press(encode(text, 12), state, random);

        EXPECT_EQ(p.result.outcome, DecodeOutcome::GaveUp);
        // One re-encoding stands in the box, unverified, as eleven would leave it.
        ASSERT_EQ(p.observer.writes.size(), 1u);
        EXPECT_FALSE(p.observer.writes[0].empty());
        EXPECT_EQ(p.result.reencoding, p.observer.writes[0]);
        EXPECT_EQ(p.observer.progress_total, text.size());
    }
}

TEST(DecodeAndVerify, AnEmptyBoxIsReported) {
    // The box is empty or holds only line breaks, so nothing is left to decode once the breaks are
    // left out.
    for (const std::u16string& text : std::vector<std::u16string>{u"", u"\r\n", u"\n\r\n\r"}) {
        const VerificationState state = pending_on(u"x");
        ScriptedRandom random;
        const Press p = press(text, state, random);
        EXPECT_EQ(p.result.outcome, DecodeOutcome::EmptyText);
    }
}

TEST(DecodeAndVerify, LineBreaksFromAPasteAreLeftOut) {
    const std::u16string encoded = encode(u"a presto", 57);
    const VerificationState state;
    ScriptedRandom random;
    const Press p =
        press(encoded.substr(0, 7) + u"\r\n" + encoded.substr(7) + u"\r\n\r\n", state, random);
    EXPECT_EQ(p.result.text, u"a presto");
    EXPECT_TRUE(p.observer.writes.empty()); // the box keeps what was pasted
    EXPECT_FALSE(p.result.reencoding);
}

TEST(DecodeAndVerify, AnUndecodableTextFailsSilently) {
    const VerificationState state = pending_on(u"x");
    ScriptedRandom random;
    // One character cannot hold a two-character key, so decoding fails before any re-encoding.
    const Press p = press(u"q", state, random);
    EXPECT_EQ(p.result.outcome, DecodeOutcome::Failed);
    EXPECT_TRUE(p.observer.writes.empty());
}

TEST(DecodeAndVerify, AFailingReencodingLeavesTheBoxEmpty) {
    // A reference that ends in CR and a character cannot be encoded.
    for (const std::u16string& reference : std::vector<std::u16string>{u"", u"ab\r\n"}) {
        const VerificationState state = pending_on(reference);
        ScriptedRandom random;
        const Press p = press(encode(u"zz", 22), state, random);
        EXPECT_EQ(p.result.outcome, DecodeOutcome::Failed);
        ASSERT_EQ(p.observer.writes.size(), 1u);
        EXPECT_EQ(p.observer.writes[0], u"");
        EXPECT_FALSE(p.result.reencoding);
    }
}

} // namespace
} // namespace vq
