// SPDX-License-Identifier: MIT
// Files that users keep must open and decode in every later version: the golden
// files were written by the program itself, and each must give back exactly its
// text through "Apri un file" and a press of ">> Decode on <<".
#include "cipher/decode_and_verify.h"
#include "cipher/fast_random.h"
#include "files/file_messages.h"
#include "support/fake_box.h"
#include "support/golden_files.h"
#include "support/scripted_dialogs.h"
#include "windows/file_commands.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::FakeBox;
using test::golden_files;
using test::ScriptedDialogs;

// Nothing is pending after an open, so a decoding never re-encodes.
class NoReencoding final : public ReencodingObserver {
public:
    void reencoding_started() override { ADD_FAILURE() << "re-encoded"; }
    ProgressSink& progress() override { return progress_; }
    void reencoded(std::u16string_view) override {}

private:
    NoProgress progress_;
};

TEST(GoldenFiles, OpenAndDecodeToTheirTexts) {
    const auto files = golden_files();
    ASSERT_EQ(files.size(), test::kGoldenFileCount);
    for (const auto& golden : files) {
        SCOPED_TRACE(golden.name.toStdString());
        ScriptedDialogs dialogs;
        FakeBox box;
        box.text = u"testo di prima";
        FastRandom random;
        FileCommands commands(dialogs, random);
        if (golden.password) {
            dialogs.type(*golden.password);
        }
        box.open(commands, golden.path);

        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(dialogs.script_used_up());
        EXPECT_EQ(dialogs.prompts.size(), golden.password ? 1u : 0u);
        ASSERT_EQ(box.loads, 1);
        EXPECT_EQ(box.text.find_first_of(u"\"\r\n"), std::u16string::npos);

        // A loaded file is decoded as it is, with no encoding waiting on it.
        const VerificationState state;
        NoReencoding observer;
        const DecodeResult decoded = decode_and_verify(box.text, state, random, observer);
        ASSERT_EQ(decoded.outcome, DecodeOutcome::Accepted);
        EXPECT_EQ(decoded.text, golden.plain);
    }
}

TEST(GoldenFiles, ProtectedOnesRefuseTheirPasswordInOtherLetterCase) {
    int protected_files = 0;
    for (const auto& golden : golden_files()) {
        if (!golden.password) {
            continue;
        }
        SCOPED_TRACE(golden.name.toStdString());
        ++protected_files;
        const std::u16string other_case =
            QString::fromStdU16String(*golden.password).toUpper().toStdU16String();
        ASSERT_NE(other_case, *golden.password);
        ScriptedDialogs dialogs;
        FakeBox box;
        FastRandom random;
        FileCommands commands(dialogs, random);
        dialogs.type(other_case);
        box.open(commands, golden.path);
        EXPECT_EQ(box.loads, 0);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], file_messages::wrong_password());
    }
    EXPECT_EQ(protected_files, 5);
}

} // namespace
} // namespace vq
