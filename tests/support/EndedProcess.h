#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>

#include <gtest/gtest.h>

// The id of a process that has ended and was waited for: no process has it
// (until the system gives it to another one).
inline qint64 EndedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("sleep"), {QStringLiteral("0.2")});
    EXPECT_TRUE(process.waitForStarted(30000));
    const qint64 pid = process.processId();
    EXPECT_TRUE(process.waitForFinished(30000));
    return pid;
}
