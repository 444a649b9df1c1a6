#pragma once

// A small storage and a shown scheduler control for the tests of the
// calendar widgets.
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerStorage.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace SchedulerTestFixture {

inline TDateTime D(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + (AHour * 60 + AMinute) * TcxSchedulerDates::MinuteLength;
}

inline bool SameTime(TDateTime A, TDateTime B)
{
    return TcxSchedulerDates::SameDateTime(A, B);
}

// "2024-03-05 10:30", "null" for the null date-time.
inline QString Text(TDateTime AValue)
{
    if (TcxSchedulerDates::IsNull(AValue))
        return QStringLiteral("null");
    return TDateTimeConv::ToQDateTime(TcxSchedulerDates::RoundToSecond(AValue))
        .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

struct TStorageFixture
{
    TcxSchedulerStorage Storage;

    TcxSchedulerEvent *Add(const QString &ACaption, TDateTime AStart, TDateTime AFinish, bool AAllDay = false,
                           const Variant &AResourceID = Variant())
    {
        TcxSchedulerEvent *event = Storage.CreateEvent();
        event->BeginEditing();
        event->SetCaption(ACaption);
        event->MoveTo(AStart, AFinish);
        event->SetAllDayEvent(AAllDay);
        event->SetResourceID(AResourceID);
        event->EndEditing();
        return event;
    }

    static QStringList Captions(const QList<TcxSchedulerEvent *> &AEvents)
    {
        QStringList captions;
        for (const TcxSchedulerEvent *event : AEvents)
            captions.append(event->Caption());
        return captions;
    }
};

// A scheduler over the storage, shown offscreen at a fixed size, with
// today fixed to Tuesday 5 March 2024 and weeks starting on Monday.
struct TSchedulerFixture : TStorageFixture
{
    std::unique_ptr<TcxScheduler> Scheduler = std::make_unique<TcxScheduler>();

    TSchedulerFixture()
    {
        Scheduler->resize(900, 700);
        Scheduler->SetStorage(&Storage);
        Scheduler->SetToday(D(2024, 3, 5));
        Scheduler->SetFirstDayOfWeek(1);
        Scheduler->show();
        QApplication::processEvents();
    }

    static TDateTime Today() { return D(2024, 3, 5); }
};

} // namespace SchedulerTestFixture
