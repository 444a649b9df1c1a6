/*
 * Sets up the suite's data file for tests of event items, building a daily recurring event with
 * every reminder, label, comment and recurrence field filled in. NewDailyEvent returns that event
 * unsaved, and SavedDailyEvent stores it so it has a key. Scalar and ItemRowCount read the data
 * file straight through the file's sole connection, so tests can compare stored rows with what the
 * domain objects report.
 */
#pragma once

#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "calendar/events/Event.h"
#include "tests/calendar/eventtask/EventTaskFile.h"

#include <QtCore/QString>

#include <memory>

// The suite's data file with a stored event that recurs daily from Monday
// 2024-05-06, 09:00 to 09:30, reminding 15 minutes before.
class EventItemsFileTest : public EventTaskFileTest
{
protected:
    // Dates are fractional days: the encoded date plus 9/24 of a day gives 09:00.
    static TDateTime Monday9() { return TDateTimeConv::EncodeDate(2024, 5, 6) + TDateTimeConv::EncodeTime(9, 0, 0, 0); }
    // Adds whole days, so Day9(1) is Tuesday 7 May, 09:00.
    static TDateTime Day9(int ADaysAfterMonday) { return Monday9() + ADaysAfterMonday; }
    // One minute as a fraction of a day, 1/1440; 30 * CMinute is the half-hour the event lasts.
    static constexpr double CMinute = 1.0 / (24 * 60);

    // Each call builds a new, unsaved event with no key.
    static std::unique_ptr<TEvent> NewDailyEvent()
    {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Stand-up"));
        event->SetPlace(QStringLiteral("Room 4"));
        event->SetLabelID(1);
        event->SetStartTime(Monday9());
        event->SetEndTime(Monday9() + 30 * CMinute);
        event->SetWholeDayFlag(false);
        event->SetPriority(vxpNormal);
        event->SetRemindType(rtBeforeStartTime);
        event->SetRemindBeforeMinutes(15);
        event->SetRemindSoundFile(QStringLiteral("Chime.wav"));
        event->SetRemindActions(QStringLiteral("<actions/>"));
        event->SetCommentHtml(QStringLiteral("<p>agenda</p>"));
        event->SetShowOnCalendar(true);
        event->SetRecurrencePattern(rpDaily);
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceSubPattern(rdpEveryDay);
        event->SetCalendarID(Calendars().GetGregorianCalendarID());
        event->SetWorkdays(TDaysOfWeek::MondayToFriday());
        event->SetFirstDayOfWeek(1);
        event->SetRecurrenceRangeType(rrtNoEndDate);
        event->SetRecurrenceStartDate(TDateTimeConv::EncodeDate(2024, 5, 6));
        // The special-item flag is set to false through its raw field.
        event->FieldByName(QStringLiteral("C_HasSpecialItem"))->SetAsBoolean(false);
        return event;
    }

    static std::unique_ptr<TEvent> SavedDailyEvent()
    {
        std::unique_ptr<TEvent> event = NewDailyEvent();
        // Saving gives the event the key that item rows and the count below refer to.
        event->Save();
        return event;
    }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    static Variant Scalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
        // Returns an empty Variant when the query yields no row; otherwise the first column of the
        // first row.
        return rows->Eof() ? Variant() : rows->Fields().Field(0)->Value();
    }

    static int ItemRowCount(int AEventID)
    {
        // Counts rows through the V_EventItem view for the given event.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM V_EventItem WHERE C_EventID = %1").arg(AEventID)).toInt();
    }
};
