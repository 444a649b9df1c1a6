#include "tests/shell/app/ShellProcess.h"

#include <gtest/gtest.h>

// An exception from a slot ends only that slot: the message form shows it
// and the program goes on (a separate program with the program's own
// application object).
TEST(ExceptionHandlerTest, AnExceptionFromASlotIsShownAndTheProgramGoesOn)
{
    TShellProcess program(ShellTestHelper(), {QStringLiteral("raise")});
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.WaitForEnd());
    EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.ExitCode(), 0);
    const QStringList lines = program.Lines();
    EXPECT_EQ(lines, (QStringList{"shown: The file is locked.", "shown: An internal error occurred: bad state",
                                  "still running"}))
        << program.ErrorOutput().toStdString();
}
