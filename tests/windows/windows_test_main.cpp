// SPDX-License-Identifier: MIT
#include "qt_warnings.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when built; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vq::test::fail_on_qt_warnings();
    return RUN_ALL_TESTS();
}
