// SPDX-License-Identifier: MIT
// The open that the window and the command line share, with the file's bytes
// and the password answered here.
#include "files/file_open.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>
#include <string>

namespace vq {
namespace {

using Opened = std::variant<std::u16string, OpenFileFailure>;

// The encoded text that every fixture with a layout fault-free holds.
const std::u16string kFixtureText = u"DB0ròpgrYur&q";

std::variant<QByteArray, ReadFailure> fixture(const char* name) {
    QFile file(QString(VQ_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture " << name;
        return ReadFailure::Unreadable;
    }
    return file.readAll();
}

// Each step in turn: a read that fails, bytes that hold no text and a file
// without a password ask for nothing; a password is asked once and must be the
// file's, letter case included; no password at all ends the open.
TEST(FileOpen, ReadsTakesApartAsksOnlyWhereThereIsAPasswordAndUnlocks) {
    struct Case {
        const char* what;
        std::variant<QByteArray, ReadFailure> read;
        std::optional<std::u16string> answer;
        int asks;
        Opened opened;
    } cases[] = {
        {"unreadable", ReadFailure::Unreadable, u"abc", 0, ReadFailure::Unreadable},
        {"too large", ReadFailure::TooLarge, u"abc", 0, ReadFailure::TooLarge},
        {"in use", ReadFailure::InUse, u"abc", 0, ReadFailure::InUse},
        {"no layout", fixture("not_quoted.txt"), u"abc", 0, OpenFailure::Damaged},
        {"a field no save writes", fixture("short_field.txt"), u"abc", 0, OpenFailure::Damaged},
        {"no password", fixture("no_password.txt"), u"abc", 0, kFixtureText},
        {"no password, none to give", fixture("no_password.txt"), std::nullopt, 0, kFixtureText},
        {"the password", fixture("password_abc.txt"), u"abc", 1, kFixtureText},
        {"five characters", fixture("password_five.txt"), u"Ab3;9", 1, kFixtureText},
        {"another password", fixture("password_abc.txt"), u"abd", 1, OpenFailure::WrongPassword},
        {"another letter case", fixture("password_abc.txt"), u"ABC", 1, OpenFailure::WrongPassword},
        {"a cancelled box", fixture("password_abc.txt"), u"", 1, OpenFailure::WrongPassword},
        {"none to give", fixture("password_abc.txt"), std::nullopt, 1, OpenFailure::NoPassword},
    };
    for (const auto& c : cases) {
        int reads = 0;
        int asks = 0;
        const Opened opened = open_encoded_text(
            [&] {
                ++reads;
                return c.read;
            },
            [&] {
                ++asks;
                return c.answer;
            });
        EXPECT_EQ(opened, c.opened) << c.what;
        EXPECT_EQ(reads, 1) << c.what;
        EXPECT_EQ(asks, c.asks) << c.what;
    }
}

} // namespace
} // namespace vq
