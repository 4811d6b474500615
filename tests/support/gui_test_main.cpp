// SPDX-License-Identifier: MIT
// The main of the tests that drive the window program's commands without
// showing a window: they run under the graphical application that the window
// program has, on the offscreen platform, as the busy cursor and the clipboard
// need one.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
