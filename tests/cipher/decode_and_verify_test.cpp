#include "cipher/decode_and_verify.h"

#include "cipher/carrying_keys.h"
#include "cipher/cipher_alphabet.h"
#include "cipher/encoder.h"
#include "support/scripted_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vq {
namespace {

using test::ScriptedRandom;

// The decode window as the press sees it, recording what the press did.
class FakeWindow final : public DecodeSurroundings {
public:
    std::u16string encoded_text() override {
        ++reads;
        return code;
    }
    void set_encoded_text(std::u16string_view text) override {
        code = text;
        writes.emplace_back(text);
    }
    void show_result(std::u16string_view text) override { result = text; }
    void repaint_now() override { ++repaints; }
    void enable_saving() override { saving = true; }
    void set_progress_maximum(std::size_t maximum) override { progress_max = maximum; }
    void set_progress_value(std::size_t value) override {
        if (value > progress_max) {
            throw std::out_of_range("progress value above maximum");
        }
        progress = value;
    }
    void show_message(const Message& message) override { messages.push_back(message); }

    std::u16string code, result = u"(before)";
    std::vector<std::u16string> writes;
    std::vector<Message> messages;
    bool saving = false;
    int reads = 0, repaints = 0;
    std::size_t progress = 0, progress_max = 100;
};

std::u16string encode(std::u16string_view text, int key) {
    ScriptedRandom random{ScriptedRandom::key(key)};
    NoProgress progress;
    return *cipher_encode(text, progress, random);
}

// A key under which some character of "pan-" lands on the higher "-" or "&".
int key_hitting_a_double(std::u16string_view text) {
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

TEST(DecodeAndVerify, ShowsAnyDecodingWhileNothingIsPending) {
    FakeWindow window;
    window.code = encode(u"ciao a tutti", 25);
    VerificationState state{u"something else", false};
    ScriptedRandom random;
    decode_and_verify(window, state, random);
    EXPECT_EQ(window.result, u"ciao a tutti");
    EXPECT_TRUE(window.saving);
    EXPECT_EQ(window.progress, 12u);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(window.writes.empty());
}

TEST(DecodeAndVerify, AcceptsAPendingDecodingThatEqualsTheReference) {
    FakeWindow window;
    window.code = encode(u"ciao", 31);
    VerificationState state{u"ciao", true};
    ScriptedRandom random;
    decode_and_verify(window, state, random);
    EXPECT_EQ(window.result, u"ciao");
    EXPECT_FALSE(state.verification_pending);
    EXPECT_EQ(window.reads, 1);
}

TEST(DecodeAndVerify, ReencodesAMismatchWithAFreshKey) {
    const std::u16string text = u"pan-di-spagna";
    const int bad_key = key_hitting_a_double(text);
    ASSERT_NE(bad_key, 0);
    FakeWindow window;
    window.code = encode(text, bad_key);
    VerificationState state{text, true};
    // The re-encoding draws key 10 among the keys that carry the text: no fillers.
    const auto keys = carrying_keys(text);
    const auto ten = std::find(keys.begin(), keys.end(), 10);
    ASSERT_NE(ten, keys.end());
    ScriptedRandom random{ScriptedRandom::position(static_cast<int>(ten - keys.begin()),
                                                   static_cast<int>(keys.size()))};
    decode_and_verify(window, state, random);

    ASSERT_EQ(window.writes.size(), 2u);
    EXPECT_EQ(window.writes[0], u""); // emptied before the re-encoding
    EXPECT_EQ(window.writes[1], encode(text, 10));
    EXPECT_EQ(window.code, encode(text, 10));
    EXPECT_EQ(window.repaints, 1);
    EXPECT_EQ(window.result, text);
    EXPECT_EQ(window.progress_max, text.size());
    EXPECT_FALSE(state.verification_pending);
    EXPECT_EQ(window.reads, 2);
}

TEST(DecodeAndVerify, ReencodingFillersComeFromTheFirst95Entries) {
    FakeWindow window;
    window.code = encode(u"b", 50);
    VerificationState state{u"a", true};
    ScriptedRandom random{ScriptedRandom::key(1)};
    random.set_fallback(0.9999999);
    decode_and_verify(window, state, random);
    ASSERT_GE(window.writes.size(), 2u);
    EXPECT_EQ(window.writes[1][1], CipherAlphabet::shared().entry(94));
}

TEST(DecodeAndVerify, ASecondDecodingPassesWhateverKeyTheReencodingDraws) {
    // Many different characters: most keys put one of them on a double.
    const std::u16string text =
        u"Perché, già più sù: l'ABC-XYZ di 0123456789 & \"così\" fa! jkqw % £ ° èéìòù";
    const int bad_key = key_hitting_a_double(text);
    ASSERT_NE(bad_key, 0);
    for (double draw = 0.0; draw < 1.0; draw += 0.03) {
        FakeWindow window;
        window.code = encode(text, bad_key);
        VerificationState state{text, true};
        ScriptedRandom random{draw};
        decode_and_verify(window, state, random);
        EXPECT_EQ(window.reads, 2) << draw;
        EXPECT_EQ(window.result, text) << draw;
        EXPECT_FALSE(state.verification_pending);
        EXPECT_TRUE(window.messages.empty());
    }
}

TEST(DecodeAndVerify, ATextNoKeyCarriesGivesUpAfterOneReencoding) {
    // A tab can never be encoded, so no decoding equals the reference.
    for (const std::u16string text : {u"a\tb", u"caret ^", u"euro €", u"cr\ronly"}) {
        FakeWindow window;
        window.code = encode(text, 12);
        VerificationState state{text, true};
        ScriptedRandom random;
        random.set_fallback(0.5);
        decode_and_verify(window, state, random);

        EXPECT_EQ(window.reads, 1);
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0], too_many_attempts_message());
        EXPECT_EQ(window.messages[0].title, u"Ooooops...");
        EXPECT_EQ(window.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(window.messages[0].buttons, MessageButtons::Ok);
        // One re-encoding stands in the box, unverified, as eleven would leave it.
        ASSERT_EQ(window.writes.size(), 2u);
        EXPECT_EQ(window.writes[0], u"");
        EXPECT_FALSE(window.code.empty());
        EXPECT_EQ(window.code, window.writes[1]);
        EXPECT_EQ(window.progress_max, text.size());
        EXPECT_EQ(window.result, u"(before)");
        EXPECT_FALSE(window.saving);
        EXPECT_TRUE(state.verification_pending);
    }
}

TEST(DecodeAndVerify, AnEmptyBoxGetsItsMessage) {
    for (const std::u16string& text : std::vector<std::u16string>{u"", u"\r\n", u"\n\r\n\r"}) {
        FakeWindow window;
        window.code = text;
        VerificationState state{u"x", true};
        ScriptedRandom random;
        decode_and_verify(window, state, random);
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0], empty_encoded_text_message());
        EXPECT_FALSE(window.messages[0].title.has_value());
        EXPECT_EQ(window.messages[0].icon, MessageIcon::None);
        EXPECT_EQ(window.result, u"(before)");
        EXPECT_TRUE(state.verification_pending);
    }
    EXPECT_EQ(empty_encoded_text_message().text,
              u"E' necessario introdurre dei caratteri prima di effettuare le operazioni di "
              u"decodifica");
}

TEST(DecodeAndVerify, LineBreaksFromAPasteAreLeftOut) {
    const std::u16string encoded = encode(u"a presto", 57);
    FakeWindow window;
    window.code = encoded.substr(0, 7) + u"\r\n" + encoded.substr(7) + u"\r\n\r\n";
    VerificationState state{u"", false};
    ScriptedRandom random;
    decode_and_verify(window, state, random);
    EXPECT_EQ(window.result, u"a presto");
    EXPECT_TRUE(window.writes.empty()); // the box keeps what was pasted
}

TEST(DecodeAndVerify, FailuresEndThePressSilently) {
    const std::u16string cannot_decode = u"q";
    FakeWindow window;
    window.code = cannot_decode;
    VerificationState state{u"x", false};
    ScriptedRandom random;
    decode_and_verify(window, state, random);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.result, u"(before)");
    EXPECT_FALSE(window.saving);
}

TEST(DecodeAndVerify, ARefusedFinalProgressLeavesTheResultShown) {
    FakeWindow window;
    window.progress_max = 3;
    window.code = encode(u"lungo testo", 44);
    VerificationState state{u"", false};
    ScriptedRandom random;
    decode_and_verify(window, state, random);
    EXPECT_EQ(window.result, u"lungo testo");
    EXPECT_TRUE(window.saving);
    EXPECT_FALSE(state.verification_pending);
    EXPECT_EQ(window.progress, 0u);
}

TEST(DecodeAndVerify, AFailingReencodingLeavesTheBoxEmpty) {
    // A reference that ends in CR and a character cannot be encoded.
    for (const std::u16string& reference : std::vector<std::u16string>{u"", u"ab\r\n"}) {
        FakeWindow window;
        window.code = encode(u"zz", 22);
        VerificationState state{reference, true};
        ScriptedRandom random;
        decode_and_verify(window, state, random);
        EXPECT_EQ(window.code, u"");
        EXPECT_TRUE(window.messages.empty());
        EXPECT_TRUE(state.verification_pending);
        EXPECT_EQ(window.result, u"(before)");
    }
}

} // namespace
} // namespace vq
