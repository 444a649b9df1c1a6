// The entry of the scheduler's screen test: the tests' own home and XDG
// folders, and the platform of the display (xcb under Xvfb) instead of the
// offscreen one of the other window tests.
#include "tests/support/TestEnvironment.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    TTestEnvironment::Setup();
    if (std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    TTestEnvironment::Cleanup();
    return result;
}
