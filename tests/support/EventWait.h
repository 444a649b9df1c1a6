#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtTest/QTest>

#include <functional>

// Handles events until ACondition holds; false at the deadline.
inline bool WaitUntil(const std::function<bool()> &ACondition, int AMilliseconds = 30000)
{
    QDeadlineTimer deadline(AMilliseconds);
    while (!ACondition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QTest::qWait(20);
    }
    return true;
}
