/*
 * Tests TEvent::GetReminderInfo, which reports for the coming occurrence at a given moment its
 * content, scheduled time, due time and next remind time. OneOff builds an unsaved event that
 * reminds 60 minutes before its start. Recurring turns that event into an endless series whose
 * first day is the start's date, and Birthday into a yearly whole-day series. The table test
 * builds a fresh event for each case. The second test saves a daily series with one changed
 * occurrence, reloads it by key, and checks that the changed occurrence reminds with its own
 * settings while its neighbours keep the series'.
 */
#include "calendar/events/Event.h"

#include "calendar/events/EventItem.h"
#include "foundation/dates/DateUtils.h"
#include "tests/calendar/events/EventsFile.h"

#include <functional>
#include <memory>

// The reminder of an event's coming occurrence, over events built in memory
// (the stored one with a changed occurrence is saved first).
class EventReminderTest : public EventsFileTest
{
protected:
    // Most cases override the remind type set here; the content is what the reminder shows unless
    // an age is added.
    static std::unique_ptr<TEvent> OneOff(TDateTime AStart, TDateTime AEnd, bool AWholeDay)
    {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Ann Lee"));
        event->SetStartTime(AStart);
        event->SetEndTime(AEnd);
        event->SetWholeDayFlag(AWholeDay);
        event->SetRemindType(rtBeforeStartTime);
        event->SetRemindBeforeMinutes(60);
        return event;
    }

    // Annual series also need an annual pattern, set here to rapOneDayOfMonth; other patterns keep
    // their defaults.
    static std::unique_ptr<TEvent> Recurring(TRecurrencePattern APattern, TDateTime AStart, TDateTime AEnd,
                                             bool AWholeDay)
    {
        std::unique_ptr<TEvent> event = OneOff(AStart, AEnd, AWholeDay);
        event->SetRecurrencePattern(APattern);
        if (APattern == rpAnnually)
            event->SetAnnuallyPattern(rapOneDayOfMonth);
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceRangeType(rrtNoEndDate);
        // DateOf drops the time of day: a start at 9:00 gives midnight of that day, so the first
        // occurrence is the start itself.
        event->SetRecurrenceStartDate(TDateUtils::DateOf(AStart));
        return event;
    }

    // A whole-day yearly series running midnight to midnight; its first year is the base the age
    // cases count from.
    static std::unique_ptr<TEvent> Birthday() { return Recurring(rpAnnually, At(1980, 5, 17), At(1980, 5, 18), true); }
};

TEST_F(EventReminderTest, ReminderOfTheComingOccurrence)
{
    // As From, none means no date given; as an expected time, it means the info reports no such
    // time.
    const TDateTime none = NullDateTime;
    // Make builds a fresh event per case, so no case sees another case's changes; From is the
    // moment passed to GetReminderInfo.
    struct TCase
    {
        const char *Name;
        std::function<std::unique_ptr<TEvent>()> Make;
        TDateTime From;
        QString Content;
        TDateTime Scheduled;
        TDateTime Due;
        TDateTime Remind;
    };
    // The age is the occurrence year minus the first year, 44 here, added in brackets for labels 9
    // and 10 at frequency 1 but not at frequency 2 or with label 4. A whole-day occurrence starts
    // at its midnight, so 60 minutes before gives 23:00 the evening before. Before its end, a
    // whole-day occurrence ends at the next midnight, so 60 minutes before gives 23:00 of its own
    // day.
    const QList<TCase> cases = {
        {"yearly birthday: the age", [] { auto e = Birthday(); e->SetLabelID(9); return e; }, At(2024, 5, 1),
         QStringLiteral("Ann Lee (44)"), At(2024, 5, 17), At(2024, 5, 17), At(2024, 5, 16, 23)},
        {"yearly anniversary, on the day itself", [] { auto e = Birthday(); e->SetLabelID(10); return e; },
         At(2024, 5, 17, 12), QStringLiteral("Ann Lee (44)"), At(2024, 5, 17), At(2024, 5, 17), At(2024, 5, 16, 23)},
        {"every second year: no age", [] { auto e = Birthday(); e->SetLabelID(9); e->SetRecurrenceFrequency(2); return e; },
         At(2024, 5, 1), QStringLiteral("Ann Lee"), At(2024, 5, 17), At(2024, 5, 17), At(2024, 5, 16, 23)},
        {"another label: no age", [] { auto e = Birthday(); e->SetLabelID(4); return e; }, At(2024, 5, 1),
         QStringLiteral("Ann Lee"), At(2024, 5, 17), At(2024, 5, 17), At(2024, 5, 16, 23)},
        {"recurring at a special time: nothing to remind",
         [] {
             // A series reminding at a special time gets no remind time, while the one-off below
             // gets its special time.
             auto e = Recurring(rpDaily, At(2024, 3, 4, 9), At(2024, 3, 4, 10), false);
             e->SetRemindType(rtAtSpecialTime);
             e->SetRemindSpecialTime(At(2024, 3, 4, 8));
             return e;
         },
         At(2024, 3, 6), QStringLiteral("Ann Lee"), At(2024, 3, 6, 9), At(2024, 3, 4, 10), none},
        {"one-off at a special time",
         [] {
             auto e = OneOff(At(2024, 3, 4, 9), At(2024, 3, 4, 10), false);
             e->SetRemindType(rtAtSpecialTime);
             e->SetRemindSpecialTime(At(2024, 3, 3, 18));
             return e;
         },
         At(2024, 1, 1), QStringLiteral("Ann Lee"), none, At(2024, 3, 4, 10), At(2024, 3, 3, 18)},
        {"whole-day one-off before its end: due the day itself",
         [] {
             // With rtBeforeEndTime, a whole-day one-off is due on its own day, not at its end at
             // the next midnight.
             auto e = OneOff(At(2024, 3, 4), At(2024, 3, 5), true);
             e->SetRemindType(rtBeforeEndTime);
             return e;
         },
         none, QStringLiteral("Ann Lee"), none, At(2024, 3, 4), At(2024, 3, 4, 23)},
        {"timed recurring before its end",
         [] {
             auto e = Recurring(rpDaily, At(2024, 3, 4, 9), At(2024, 3, 4, 10, 30), false);
             e->SetRemindType(rtBeforeEndTime);
             return e;
         },
         At(2024, 3, 6, 9, 30), QStringLiteral("Ann Lee"), At(2024, 3, 6, 9), At(2024, 3, 6, 10, 30),
         At(2024, 3, 6, 9, 30)},
        {"whole-day recurring before its end",
         [] {
             auto e = Recurring(rpDaily, At(2024, 3, 4), At(2024, 3, 5), true);
             e->SetRemindType(rtBeforeEndTime);
             return e;
         },
         At(2024, 3, 6, 12), QStringLiteral("Ann Lee"), At(2024, 3, 6), At(2024, 3, 6), At(2024, 3, 6, 23)},
        {"in the recycle bin",
         [] {
             auto e = Recurring(rpDaily, At(2024, 3, 4, 9), At(2024, 3, 4, 10), false);
             e->SetDeletedFlag(true);
             return e;
         },
         At(2024, 3, 6), QStringLiteral("Ann Lee"), At(2024, 3, 6, 9), At(2024, 3, 6, 9), none},
        {"after the last occurrence",
         [] {
             auto e = Recurring(rpDaily, At(2024, 3, 4, 9), At(2024, 3, 4, 10), false);
             e->SetRecurrenceRangeType(rrtEndByDate);
             e->SetRecurrenceEndDate(At(2024, 3, 5));
             return e;
         },
         At(2024, 3, 6), QStringLiteral("Ann Lee"), none, At(2024, 3, 4, 9), none},
        {"no date given: today", [] { return Recurring(rpDaily, At(2020, 1, 1, 9), At(2020, 1, 1, 10), false); },
         none, QStringLiteral("Ann Lee"), TDateTimeConv::Date() + 9.0 / 24, TDateTimeConv::Date() + 9.0 / 24,
         TDateTimeConv::Date() + 8.0 / 24},
    };
    // From 9:30 the timed series' 9:00 occurrence is still the coming one because it lasts until
    // 10:30, and it reminds at 9:30, 60 minutes before that end.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TEvent> event = c.Make();
        // The returned info is owned by the caller and describes one occurrence only.
        const std::unique_ptr<TReminderInfo> info = event->GetReminderInfo(c.From);
        EXPECT_EQ(info->GetContent(), c.Content);
        // SameDateTime is used rather than equality because times built from fractions of a day,
        // such as 9.0 / 24, may differ in the last bits; the streamed value shows the actual time
        // on failure.
        EXPECT_TRUE(TDateUtils::SameDateTime(info->GetScheduledTime(), c.Scheduled)) << info->GetScheduledTime();
        EXPECT_TRUE(TDateUtils::SameDateTime(info->GetDueTime(), c.Due)) << info->GetDueTime();
        EXPECT_TRUE(TDateUtils::SameDateTime(info->GetNextRemindTime(), c.Remind)) << info->GetNextRemindTime();
    }
}

TEST_F(EventReminderTest, ChangedOccurrenceRemindsWithItsOwnSettings)
{
    std::unique_ptr<TEvent> event = Recurring(rpDaily, At(2024, 3, 4, 9), At(2024, 3, 4, 10), false);
    event->SetLabelID(9);
    // The series is saved first so the changed occurrence has an event key to be stored under.
    event->Save();
    // The third day's 9:00 occurrence becomes whole-day on its day, with its own content and a
    // reminder 30 minutes before its end.
    TEventItem *item = event->EditSpecialItem(At(2024, 3, 6, 9));
    item->SetContent(QStringLiteral("Moved"));
    item->SetStartTime(At(2024, 3, 6));
    item->SetEndTime(At(2024, 3, 7));
    item->SetWholeDayFlag(true);
    item->SetRemindType(rtBeforeEndTime);
    item->SetRemindBeforeMinutes(30);
    // This second save writes the occurrence's row.
    event->Save();

    // Loading by key reads the stored occurrence rather than reusing the edited objects.
    std::unique_ptr<TEvent> stored = TDomainObject::New<TEvent>(event->GetKey());
    // From noon of the day before, the changed occurrence is the coming one. Its scheduled time
    // stays 9:00, the time that places it in the series, while due and remind time follow its
    // whole-day settings: 30 minutes before the day's end is 23:30.
    std::unique_ptr<TReminderInfo> info = stored->GetReminderInfo(At(2024, 3, 5, 12));
    EXPECT_EQ(info->GetScheduledTime(), At(2024, 3, 6, 9));
    EXPECT_EQ(info->GetContent(), QStringLiteral("Moved"));
    EXPECT_TRUE(info->GetWholeDayFlag());
    EXPECT_EQ(info->GetDueTime(), At(2024, 3, 6));
    EXPECT_EQ(info->GetNextRemindTime(), At(2024, 3, 6, 23, 30));

    // The occurrences around it follow the series.
    info = stored->GetReminderInfo(At(2024, 3, 6, 11));
    // From 11:00 that day the next day's occurrence is chosen, with the series' content and 60
    // minutes: 9:00 less 60 minutes is 8:00.
    EXPECT_EQ(info->GetScheduledTime(), At(2024, 3, 7, 9));
    EXPECT_EQ(info->GetContent(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(info->GetNextRemindTime(), At(2024, 3, 7, 8));
}
