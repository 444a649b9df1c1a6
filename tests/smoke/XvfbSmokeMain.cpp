// The entry of the smoke test under a real X server: the tests' own home and
// XDG folders, but the platform the display asks for (xcb under Xvfb), not
// the offscreen one of the other window tests.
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
        QCoreApplication::setApplicationName(QStringLiteral("Quelmarin Address Book"));
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    TTestEnvironment::Cleanup();
    return result;
}
