// SPDX-License-Identifier: MIT
#include "qt_warnings.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace vq {
namespace {

using test::ExpectQtWarning;

TEST(QtWarnings, AnUnexpectedWarningFailsTheTest) {
    // The handler reports the warning with ADD_FAILURE, quoting its text, so this macro catches
    // that failure and the test itself passes.
    EXPECT_NONFATAL_FAILURE(qWarning("a warning nobody expects"), "a warning nobody expects");
}

TEST(QtWarnings, AnExpectedWarningIsCounted) {
    ExpectQtWarning expected("the expected one");
    // Matching is by substring, so the extra words after the expected text still count.
    qWarning("the expected one, with more after it");
    EXPECT_EQ(expected.seen(), 1);
    // A live expectation takes only warnings that contain its text.
    EXPECT_NONFATAL_FAILURE(qWarning("another one"), "another one");
}

} // namespace
} // namespace vq
