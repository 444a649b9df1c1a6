/*
 * Gives each event-list test a records file that holds only the events the test stores, with the
 * timer clock pinned to a fixed time. The base suite set-up and tear-down run while the calendar
 * layer is registered. NewEvent and NewDailyEvent store events, NewList builds one list over them,
 * and the Row helpers read that list by key through its cursor. Because those helpers move the
 * cursor, a check made after them sees whichever row was found last.
 */
#pragma once

// The test data file with events made by each test, "now" fixed by the test
// (15 March 2026, noon, unless it says otherwise), and the event list's
// classes registered.
#include "tests/ui/data/RecordsFileFixture.h"

#include "calendar/CalendarLayer.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendarui/eventlist/EventViewDataSet.h"
#include "calendarui/eventlist/EventViewForm.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/DataSet.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewDataSet.h"

#include <QtCore/QDateTime>

#include <functional>
#include <memory>

namespace EventListFixture {

// The year is always 2026, the same year as the pinned clock. Hour and minute default to zero, so
// At(3, 15) is midnight at the start of 15 March.
inline TDateTime At(int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return TDateTimeConv::FromQDateTime(QDateTime(QDate(2026, AMonth, ADay), QTime(AHour, AMinute)));
}

inline QDateTime AsQt(TDateTime AValue)
{
    return TDateTimeConv::ToQDateTime(AValue);
}

class EventListFileTest : public RecordsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        // The layer is registered before the base suite set-up and removed only after the base
        // tear-down, so the layer is present for the whole life of the base suite.
        RegisterCalendarLayer();
        RecordsFileTest::SetUpTestSuite();
        TEventViewForm::Register();
    }
    static void TearDownTestSuite()
    {
        RecordsFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Occurrences, reminders and view settings are cleared along with the events, so no test
        // sees rows left by an earlier one.
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
        Exec(QStringLiteral("DELETE FROM T_EventItem"));
        Exec(QStringLiteral("DELETE FROM T_Event"));
        SetNow(At(3, 15, 12));
    }
    void TearDown() override
    {
        // The list is dropped before the base tear-down, while the file it reads is still open.
        // The clock then gets an empty function again.
        FList.reset();
        TVxTimer::SetClock({});
        RecordsFileTest::TearDown();
    }

    static void SetNow(TDateTime ANow)
    {
        // ANow is captured by value, so every call returns the same moment until SetNow is called
        // again.
        TVxTimer::SetClock([ANow] { return ANow; });
    }

    static const TInfoObjectClass &EventClass() { return *InfoClassOf<TEvent>(); }

    // A one-off event without reminder, stored; ASetUp changes it before
    // the save.
    static std::unique_ptr<TEvent> NewEvent(const QString &ASubject, TDateTime AStart, TDateTime AEnd,
                                            const std::function<void(TEvent &)> &ASetUp = nullptr)
    {
        // ASetUp runs after the defaults and before the single Save, so it can override any of
        // them, including the reminder type.
        auto event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        event->SetStartTime(AStart);
        event->SetEndTime(AEnd);
        event->SetRemindType(rtNoRemind);
        if (ASetUp)
            ASetUp(*event);
        event->Save();
        return event;
    }

    // Every AEveryDays days from the start's day on.
    static std::unique_ptr<TEvent> NewDailyEvent(const QString &ASubject, TDateTime AStart, TDateTime AEnd,
                                                 int AEveryDays = 1,
                                                 const std::function<void(TEvent &)> &ASetUp = nullptr)
    {
        // Capturing by reference is enough, because NewEvent calls the lambda before it returns.
        // The series starts on the date of AStart; for example, At(2, 10, 9) gives 10 February.
        return NewEvent(ASubject, AStart, AEnd, [&](TEvent &AEvent) {
            AEvent.SetRecurrencePattern(rpDaily);
            AEvent.SetRecurrenceFrequency(AEveryDays);
            AEvent.SetRecurrenceStartDate(TDateUtils::DateOf(AStart));
            if (ASetUp)
                ASetUp(AEvent);
        });
    }

    // The event list over every event outside the recycle bin.
    TEventViewDataSet *NewList()
    {
        // The old list is destroyed before the new one is built, so two lists never exist at once.
        FList.reset();
        std::unique_ptr<TInfoViewDataSet> list =
            TInfoViewDataSet::GetInfoViewDataSetClass(EventClass())
                .CreateForSelection(EventClass(), NullID, true, false, QStringLiteral("C_StartTime"), false, {});
        // FList owns the list as its event-list type. Rows and every Row helper rely on it being
        // set.
        FList.reset(dynamic_cast<TEventViewDataSet *>(list.release()));
        return FList.get();
    }

    TDataSet *Rows() const { return FList->DataSet(); }

    // The row of the key (the list's cursor moves there).
    bool Row(int AKey) const { return FList->LocateKey(AKey); }
    QDateTime RowStart(int AKey) const
    {
        // An invalid QDateTime means the key has no row. The same holds for the empty QString in
        // RowSubject.
        return Row(AKey) ? AsQt(FList->CurrEvent()->GetStartTime()) : QDateTime();
    }
    QDateTime RowEnd(int AKey) const { return Row(AKey) ? AsQt(FList->CurrEvent()->GetEndTime()) : QDateTime(); }
    QString RowSubject(int AKey) const { return Row(AKey) ? FList->CurrEvent()->GetContent() : QString(); }
    // Scans every record by index without moving the cursor. It counts the rows whose C_ID is the
    // key, which shows whether an event appears once, several times or not at all.
    int RowCount(int AKey) const
    {
        int count = 0;
        TDataSet *rows = Rows();
        const int keyField = rows->FieldByName(u"C_ID")->Index();
        for (int i = 0; i < rows->RecordCount(); ++i)
            if (rows->RowValue(i, keyField).toInt() == AKey)
                ++count;
        return count;
    }

    // Reads the event from the file, apart from the list's own copy, so tests can compare what the
    // list actually saved.
    static std::unique_ptr<TEvent> Stored(int AKey) { return TDomainObject::New<TEvent>(AKey); }

    std::unique_ptr<TEventViewDataSet> FList;
};

} // namespace EventListFixture
