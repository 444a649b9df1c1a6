#pragma once

#include <QtCore/QAbstractEventDispatcher>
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

// Handles the events waiting and those they post in turn until none is left
// (at most 50 rounds): what a change left for the windows is done.
inline void ProcessEventsUntilIdle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; dispatcher && round < 50 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
}
