/*
 * Runs the tests inside the temporary home; the application's scope closes before Cleanup removes
 * that folder.
 */
#include "tests/support/TestEnvironment.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    TTestEnvironment::Setup();
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    TTestEnvironment::Cleanup();
    return result;
}
