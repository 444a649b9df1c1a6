// Measures the events of one month as the calendar views get them, over a
// new data file of the current format with 10,000 events: a third of them
// recurring (daily, weekly, monthly, yearly and festival rules in turn), 1 %
// with a changed occurrence and 1 % with deleted occurrences in the month,
// the one-off events spread over three years.
//  - the calendar's way: TEventGateway::FindOccursInRange for June 2025, the
//    rows walked as TEvent objects through a domain data set and expanded as
//    the calendar storage expands them (this-or-next and next due date-times
//    of the event, which skip deleted occurrences; changed occurrences shown
//    from their copies);
//  - against the raw fetch of the same WHERE text through the connection, each
//    row's rule read from its columns into a plain rule and expanded by the
//    same engines (no deleted or changed occurrences).
// Target: at most 1.5x. Best of 5 each; both sides must find the rows of the
// prefilter and the one-off occurrences alike. Exits with 1 when the ratio
// misses its target. QAB_BENCH_ROWS sets another number of events;
// QAB_BENCH_TRACE lists the statements one walk of the calendar's way runs;
// QAB_BENCH_PROFILE=n runs only that walk, n times, for a profiler.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/events/EventItem.h"
#include "calendar/events/SpecialEventItems.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/core/StoredFloat.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace FirebirdBench;

namespace {

// The limit for the calendar's time divided by the raw fetch's time.
constexpr double kTarget = 1.5;
constexpr int kBestOf = 5;
// One minute as a fraction of a day, since TDateTime counts days.
constexpr double kMinute = 1.0 / 1440;

// The range is June 1 to June 30, both days included.
TDateTime RangeFrom()
{
    return TDateTimeConv::EncodeDate(2025, 6, 1);
}

TDateTime RangeTo()
{
    return TDateTimeConv::EncodeDate(2025, 6, 30);
}

// One occurrence as a calendar view shows it.
struct TShownItem
{
    int EventID;
    // NullDateTime for one-off events. OneOffCount tells them apart by this field.
    TDateTime ScheduledTime;
    TDateTime Start;
    TDateTime Finish;
    QString Caption;
    QString Location;
    bool AllDay;
    int LabelID;
};

using TShownItems = std::vector<TShownItem>;

// Does an occurrence from AStart to AFinish belong to the range?
bool InRange(TDateTime AStart, TDateTime AFinish)
{
    // An occurrence counts when its start day or its finish day lies in the range. Starting May 31
    // at 23:30 and ending June 1 at 00:30 is in. An occurrence that starts before June 1 and ends
    // after June 30 is out.
    const TDateTime from = RangeFrom();
    const TDateTime to = RangeTo();
    const TDateTime startDay = TDateUtils::DateOf(AStart);
    const TDateTime finishDay = TDateUtils::DateOf(AFinish);
    return (startDay >= from && startDay <= to) || (finishDay >= from && finishDay <= to);
}

void Write(TShownItems &AItems, int AEventID, TDateTime AScheduledTime, const IEventInfo &ASource, TDateTime AStart,
           TDateTime AFinish)
{
    // Caption, place, whole-day flag and label come from ASource, which may be the event, a
    // changed copy or a raw row. The times are passed separately, so recurring occurrences can
    // carry their computed due times.
    AItems.push_back({AEventID, AScheduledTime, AStart, AFinish, ASource.GetContent(), ASource.GetPlace(),
                      ASource.GetWholeDayFlag(), ASource.GetLabelID()});
}

// ---- The calendar's way ---------------------------------------------------------

void ExpandEvent(TEvent &AEvent, TShownItems &AItems)
{
    const int eventID = AEvent.GetKey();
    if (AEvent.GetRecurrencePattern() == rpOnce) {
        if (InRange(AEvent.GetStartTime(), AEvent.GetEndTime()))
            Write(AItems, eventID, NullDateTime, AEvent, AEvent.GetStartTime(), AEvent.GetEndTime());
        return;
    }
    const bool hasSpecial = AEvent.GetHasSpecialItem();
    // The length of each occurrence in whole minutes, taken from the event's own start and end.
    const double duration =
        double(TDateUtils::MinutesBetween(AEvent.GetEndTime(), AEvent.GetStartTime())) * kMinute;
    // Starts at the first due date-time on or after June 1. It stops at an invalid date-time or
    // when the day of the due passes June 30.
    for (TDateTime due = AEvent.GetThisOrNextDueDateTime(RangeFrom());
         !TDateUtils::InvalidDateTime(due) && TDateUtils::DateOf(due) <= RangeTo();
         due = AEvent.GetNextDueDateTime(due)) {
        // An occurrence that has a changed copy is skipped here and written from its copy below.
        if (hasSpecial && AEvent.ContainsSpecialItem(due))
            continue;
        if (InRange(due, due + duration))
            Write(AItems, eventID, due, AEvent, due, due + duration);
    }
    if (!hasSpecial)
        return;
    // Changed copies are chosen by their scheduled day, and written with their own start and end,
    // which need not match any due of the rule.
    const TSpecialEventItems &items = *AEvent.GetSpecialItems();
    for (int i = 0; i < items.GetCount(); ++i) {
        TEventItem *item = items.GetItem(i);
        const TDateTime day = TDateUtils::DateOf(item->GetScheduledTime());
        if (day >= RangeFrom() && day <= RangeTo() && InRange(item->GetStartTime(), item->GetEndTime()))
            Write(AItems, eventID, item->GetScheduledTime(), *item, item->GetStartTime(), item->GetEndTime());
    }
}

int ThroughEvents(TShownItems &AItems)
{
    AItems.clear();
    // Counts rows of the prefilter, not occurrences.
    const IDataSetSourcePtr rows = TEventGateway::FindOccursInRange(RangeFrom(), RangeTo(), dstReader);
    TDomainDataSet events(rows, TEvent::ClassType());
    // The count check in main needs this filter to keep every row. FillEvents writes C_Private as
    // false for every event.
    events.SetBaseFilter(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QString()));
    int count = 0;
    for (events.First(); !events.Eof(); events.Next()) {
        ExpandEvent(*static_cast<TEvent *>(events.DomainObject()), AItems);
        ++count;
    }
    return count;
}

// ---- The raw fetch --------------------------------------------------------------

// The row's rule as a plain rule object.
void ReadRule(const TFields &AFields, TRecurrenceInfo &ARule)
{
    // FindField's result is dereferenced, so every column named below must exist in the row. A
    // null integer reads as 0.
    const auto integer = [&AFields](const char16_t *AName) {
        const TField *field = AFields.FindField(QStringView(AName));
        return field->IsNull() ? 0 : field->AsInteger();
    };
    const auto date = [&AFields](const char16_t *AName) {
        const TField *field = AFields.FindField(QStringView(AName));
        return field->IsNull() ? NullDateTime : field->AsDateTime();
    };
    const TDateTime start = date(u"C_StartTime");
    const TDateTime end = date(u"C_EndTime");
    const auto pattern = TRecurrencePattern(integer(u"C_RecurrencePattern"));
    ARule.SetRecurrencePattern(pattern);
    ARule.SetCalendarID(integer(u"C_CalendarID"));
    // Only the time of day is kept. The loop in RawFetch adds it to each due day.
    ARule.SetBeginTime(TDateUtils::TimeOf(start));
    // Clamped at zero minutes, so an end before the start gives a zero length.
    ARule.SetDurationMinutes(std::max<qint64>(0, TDateUtils::MinutesBetween(end, start)));
    ARule.SetRecurrenceRangeType(TRecurrenceRangeType(integer(u"C_RecurrenceRangeType")));
    ARule.SetRecurrenceStartDate(date(u"C_RecurrenceStartDate"));
    ARule.SetRecurrenceEndDate(date(u"C_RecurrenceEndDate"));
    ARule.SetRecurrenceTimes(integer(u"C_RecurrenceTimes"));
    ARule.SetRecurrenceFrequency(integer(u"C_RecurrenceFrequency"));
    ARule.SetWorkdays(TDaysOfWeek::FromByte(integer(u"C_Workdays")));
    ARule.SetFirstDayOfWeek(integer(u"C_FirstDayOfWeek"));
    // The meaning depends on the pattern: a daily variant, a weekday bitmask for weekly rules, a
    // monthly or annual variant. Other patterns take no sub pattern.
    const int sub = integer(u"C_RecurrenceSubPattern");
    switch (pattern) {
    case rpDaily:
        ARule.SetDailyPattern(TRecurrenceDailyPattern(sub));
        break;
    case rpWeekly:
        ARule.SetWeeklyPattern(TDaysOfWeek::FromByte(sub));
        break;
    case rpMonthly:
        ARule.SetMonthlyPattern(TRecurrenceMonthlyPattern(sub));
        break;
    case rpAnnually:
        ARule.SetAnnuallyPattern(TRecurrenceAnnuallyPattern(sub));
        break;
    default:
        break;
    }
    const TField *festival = AFields.FindField(u"C_RecurrenceFestivalIdentifier");
    // A null festival column becomes -1, matching the NULL that FillEvents writes for every rule
    // other than rpRegular.
    ARule.SetFestivalIdentifier(festival->IsNull() ? -1 : festival->AsInteger());
}

// The row's values for a shown item.
class TRowInfo : public IEventInfo
{
public:
    // Holds a reference to the current row's fields and reads them on each call, so it is only
    // valid until the row source moves on.
    explicit TRowInfo(const TFields &AFields) : FFields(AFields) {}
    // Values no shown item uses are fixed constants.
    bool GetAttachmentFlag() const override { return false; }
    int GetLabelID() const override { return Field(u"C_LabelID")->AsInteger(); }
    QString GetContent() const override { return Field(u"C_Subject")->AsString(); }
    QString GetPlace() const override { return Field(u"C_Location")->AsString(); }
    TDateTime GetStartTime() const override { return Field(u"C_StartTime")->AsDateTime(); }
    TDateTime GetEndTime() const override { return Field(u"C_EndTime")->AsDateTime(); }
    bool GetWholeDayFlag() const override { return Field(u"C_AllDayFlag")->AsBoolean(); }
    TVxPriority GetPriority() const override { return vxpNormal; }
    TRemindType GetRemindType() const override { return rtNoRemind; }
    qint64 GetRemindBeforeMinutes() const override { return 0; }
    QString GetRemindSoundFile() const override { return QString(); }
    QString GetRemindActions() const override { return QString(); }
    TDateTime GetRemindSpecialTime() const override { return NullDateTime; }
    TField *GetCommentField() const override { return nullptr; }
    QString GetAttachments() const override { return QString(); }

private:
    TField *Field(const char16_t *AName) const { return FFields.FindField(QStringView(AName)); }
    const TFields &FFields;
};

int RawFetch(TShownItems &AItems)
{
    AItems.clear();
    // Runs the gateway's own WHERE text on the view, so both sides see the same rows of the
    // prefilter. This side applies no private-data filter.
    const IDataSetSourcePtr rows = Conn()->ExecuteReader(
        QStringLiteral("SELECT * FROM V_Event WHERE ") +
        TEventGateway::OccursInRangeWhere(RangeFrom(), RangeTo(), QString()));
    int count = 0;
    for (; !rows->Eof(); rows->Next()) {
        ++count;
        const TFields &fields = rows->Fields();
        const TRowInfo row(fields);
        const int eventID = fields.FindField(u"C_ID")->AsInteger();
        const TDateTime start = row.GetStartTime();
        const TDateTime end = row.GetEndTime();
        // One-off events take the same path as on the calendar's side.
        if (fields.FindField(u"C_RecurrencePattern")->AsInteger() == rpOnce) {
            if (InRange(start, end))
                Write(AItems, eventID, NullDateTime, row, start, end);
            continue;
        }
        TRecurrenceInfo rule;
        ReadRule(fields, rule);
        // A fresh engine for each recurring row, freed at the end of the iteration.
        const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
        const TDateTime begin = rule.GetBeginTime();
        const double duration = double(rule.GetDurationMinutes()) * kMinute;
        // The engine works in days. The next due is asked from day + begin, and the loop stops at
        // an invalid day or a day after June 30. No deleted or changed occurrences are applied, so
        // only the one-off counts can be compared with the calendar's side.
        for (TDateTime day = engine->GetThisOrNextDueDate(RangeFrom());
             !TDateUtils::InvalidDateTime(day) && day <= RangeTo(); day = engine->GetNextDueDate(day + begin)) {
            const TDateTime due = day + begin;
            if (InRange(due, due + duration))
                Write(AItems, eventID, due, row, due, due + duration);
        }
    }
    return count;
}

// ---- The file ---------------------------------------------------------------------

// AEvents events, keys 1 to AEvents, in one transaction.
void FillEvents(int AEvents, int ACalendarID)
{
    TkwConnectionBase *c = Conn();
    // Start days are offsets from January 1, 2024.
    const TDateTime firstDay = TDateTimeConv::EncodeDate(2024, 1, 1);
    c->BeginTrans();
    int recurring = 0;
    int itemKey = 0;
    for (int i = 0; i < AEvents; ++i) {
        const int id = i + 1;
        // Hours 8 to 17, by i % 10.
        const int hour = 8 + i % 10;
        TRecurrencePattern pattern = rpOnce;
        int sub = 0;
        int festival = -1;
        // One-off days step by 37 over 1096 days; for example, i = 1 falls on day 37.
        TDateTime day = firstDay + double((i * 37) % 1096);
        QString deleted;
        bool changed = false;
        // Every third event, those with i % 3 == 0, recurs. The counter recurring selects the
        // pattern in a cycle of five.
        if (i % 3 == 0) {
            const int kind = recurring % 5;
            pattern = kind == 0 ? rpDaily : kind == 1 ? rpWeekly : kind == 2 ? rpMonthly : kind == 3 ? rpAnnually : rpRegular;
            // A weekly rule sets two distinct bits among bits 1 to 7. For recurring = 1 these are
            // bits 2 and 5, giving 36. Daily rules get 0 to 2, rpRegular gets 0, and monthly and
            // annual rules get (recurring / 5) % 8.
            sub = pattern == rpWeekly ? (1 << (1 + recurring % 7)) | (1 << (1 + (recurring + 3) % 7))
                  : pattern == rpDaily ? recurring % 3
                  : pattern == rpRegular ? 0
                                         : (recurring / 5) % 8;
            festival = pattern == rpRegular ? 1 : -1;
            day = firstDay + double((recurring * 13) % 540);
            // The recurring events with recurring % 33 == 0 get a changed copy. Those with
            // remainder 1 get two deleted times, June 10 at midnight and June 11 at the event's
            // hour, separated by CRLF.
            changed = recurring % 33 == 0;
            if (recurring % 33 == 1)
                deleted = FloatToStoredText(RangeFrom() + 9) + QStringLiteral("\r\n") +
                          FloatToStoredText(RangeFrom() + 10 + hour / 24.0);
            ++recurring;
        }
        const TDateTime start = day + hour / 24.0;
        // Lengths of 30, 60, 90 or 120 minutes, by i % 4.
        const TDateTime end = start + (30 + 30 * (i % 4)) * kMinute;
        // C_DeletedFlag is set when i % 97 == 5. The reminder type alternates by i % 2, and
        // recurring rules repeat every 1 or 2 units.
        c->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Event (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                           "C_DeletedFlag, C_AttachmentFlag, C_HasSpecialItem, C_DeletedEventItems, C_LabelID, "
                           "C_Subject, C_Location, C_StartTime, C_EndTime, C_AllDayFlag, C_Priority, C_RemindType, "
                           "C_RemindBeforeMinutes, C_RecurrencePattern, C_RecurrenceFrequency, C_RecurrenceSubPattern, "
                           "C_RecurrenceFestivalIdentifier, C_CalendarID, C_Workdays, C_FirstDayOfWeek, "
                           "C_RecurrenceRangeType, C_RecurrenceStartDate) VALUES (") +
            QStringList{c->IntToSQL(id), c->BoolToSQL(false), c->DateTimeToSQL(firstDay), c->DateTimeToSQL(firstDay),
                        c->StrToSQL(QUuid::createUuid().toString().toUpper()), c->BoolToSQL(i % 97 == 5),
                        c->BoolToSQL(false), c->BoolToSQL(changed),
                        deleted.isEmpty() ? QStringLiteral("NULL") : c->StrToSQL(deleted),
                        c->IntToSQL(1 + i % 8), c->StrToSQL(QStringLiteral("Event %1").arg(id)),
                        c->StrToSQL(QStringLiteral("Room %1").arg(i % 20)), c->DateTimeToSQL(start),
                        c->DateTimeToSQL(end), c->BoolToSQL(false), c->IntToSQL(2), c->IntToSQL(i % 2),
                        c->IntToSQL(15), c->IntToSQL(pattern), c->IntToSQL(pattern == rpOnce ? 0 : 1 + i % 2),
                        c->IntToSQL(sub), festival < 0 ? QStringLiteral("NULL") : c->IntToSQL(festival),
                        c->IntToSQL(ACalendarID), c->IntToSQL(TDaysOfWeek::MondayToFriday().ToByte()),
                        c->IntToSQL(1), c->IntToSQL(rrtNoEndDate),
                        pattern == rpOnce ? QStringLiteral("NULL") : c->DateTimeToSQL(day)}
                .join(u',') +
            u')');
        if (changed) {
            // One occurrence in the month moved two hours later, with a
            // subject of its own (it need not be a due date of the rule: the
            // views list changed copies by their scheduled time).
            const TDateTime scheduled = RangeFrom() + 14 + hour / 24.0;
            // The copy is scheduled on June 15 at the event's hour, runs two to three hours later,
            // and uses its own subject and time setting.
            c->ExecuteNonQuery(
                QStringLiteral("INSERT INTO T_EventItem (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, "
                               "C_EventID, C_ScheduledTime, C_LabelID, C_Subject, C_Location, C_StartTime, C_EndTime, "
                               "C_AllDayFlag, C_Priority, C_RemindType, C_UseOwnLabel, C_UseOwnSubject, "
                               "C_UseOwnLocation, C_UseOwnTimeSetting, C_UseOwnPriority, C_UseOwnRemindSetting, "
                               "C_UseOwnRemindSound, C_UseOwnRemindActions, C_UseOwnComment, C_UseOwnMobileComment) "
                               "VALUES (") +
                QStringList{c->IntToSQL(++itemKey), c->DateTimeToSQL(firstDay), c->DateTimeToSQL(firstDay),
                            c->StrToSQL(QUuid::createUuid().toString().toUpper()), c->IntToSQL(id),
                            c->DateTimeToSQL(scheduled), c->IntToSQL(1), c->StrToSQL(QStringLiteral("Moved %1").arg(id)),
                            c->StrToSQL(QStringLiteral("Room")), c->DateTimeToSQL(scheduled + 2 / 24.0),
                            c->DateTimeToSQL(scheduled + 3 / 24.0), c->BoolToSQL(false), c->IntToSQL(2),
                            c->IntToSQL(0), c->BoolToSQL(false), c->BoolToSQL(true), c->BoolToSQL(false),
                            c->BoolToSQL(true), c->BoolToSQL(false), c->BoolToSQL(false), c->BoolToSQL(false),
                            c->BoolToSQL(false), c->BoolToSQL(false), c->BoolToSQL(false)}
                    .join(u',') +
                u')');
        }
    }
    // The generators are set to the highest keys written, so the next keys they hand out follow
    // these rows.
    c->ExecuteNonQuery(QStringLiteral("SET GENERATOR G_Event_ID TO %1").arg(AEvents));
    c->ExecuteNonQuery(QStringLiteral("SET GENERATOR G_EventItem_ID TO %1").arg(itemKey));
    c->CommitTrans();
}

// The lowest time of kBestOf runs, in milliseconds.
double BestOf(const std::function<void()> &AWork)
{
    double best = 1e300;
    for (int run = 0; run < kBestOf; ++run) {
        QElapsedTimer timer;
        timer.start();
        AWork();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

int OneOffCount(const TShownItems &AItems)
{
    // Only one-off items carry NullDateTime as their scheduled time.
    return int(std::count_if(AItems.cbegin(), AItems.cend(),
                             [](const TShownItem &AItem) { return TDateUtils::InvalidDateTime(AItem.ScheduledTime); }));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchFolder folder;
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    TDataFileLayers layers;
    RegisterCalendarLayer();
    TVxDBFileBase::InstallCurrConnectionProvider();
    TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
    // A value that is not a number reads as 0. That writes no events and ends at the disagreement
    // check with exit code 1.
    const int events = qEnvironmentVariableIsSet("QAB_BENCH_ROWS") ? qEnvironmentVariableIntValue("QAB_BENCH_ROWS")
                                                                    : 10000;
    QElapsedTimer filling;
    filling.start();
    FillEvents(events, TCalendarMgr::Sole()->GetGregorianCalendarID());
    std::printf("%d events written in %.1f s\n", events, double(filling.elapsed()) / 1000);

    TShownItems viaEvents;
    TShownItems viaRaw;
    // These first walks check that the sides agree and also warm both paths before timing. Only
    // prefilter rows and one-off occurrences must match, because the recurring expansion differs
    // by design.
    const int eventRows = ThroughEvents(viaEvents);
    const int rawRows = RawFetch(viaRaw);
    if (eventRows != rawRows || OneOffCount(viaEvents) != OneOffCount(viaRaw) || viaEvents.empty()) {
        std::printf("the two sides disagree: %d and %d rows, %d and %d one-off occurrences\n", eventRows, rawRows,
                    OneOffCount(viaEvents), OneOffCount(viaRaw));
        return 1;
    }
    // Assumes the connection is a TkwFIBConnection.
    TFIBDatabase *database = static_cast<TkwFIBConnection *>(Conn())->Database();
    if (qEnvironmentVariableIsSet("QAB_BENCH_TRACE")) {
        QHash<QString, int> texts;
        // Counts executed statements by their first 160 characters, so texts that differ only
        // after that share a count.
        database->SetStatementTrace([&texts](const QString &ASQL, TFIBDatabase::TStatementEvent AEvent) {
            if (AEvent == TFIBDatabase::TStatementEvent::seExecuted)
                ++texts[ASQL.left(160)];
        });
        ThroughEvents(viaEvents);
        // The trace is removed, so the timed runs do not pay for it.
        database->SetStatementTrace({});
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            std::printf("%6d  %s\n", it.value(), qPrintable(it.key()));
    }
    // QAB_BENCH_PROFILE=n: only the calendar's way, n times (for a profiler).
    if (const int profile = qEnvironmentVariableIntValue("QAB_BENCH_PROFILE"); profile > 0) {
        for (int i = 0; i < profile; ++i)
            ThroughEvents(viaEvents);
        return 0;
    }
    // All runs of the calendar's way come first, then all runs of the raw fetch.
    const double eventsMs = BestOf([&viaEvents] { ThroughEvents(viaEvents); });
    const double rawMs = BestOf([&viaRaw] { RawFetch(viaRaw); });
    const double ratio = eventsMs / rawMs;
    const bool met = ratio <= kTarget;
    std::printf("June 2025 over %d events: %d rows of the prefilter, %zu occurrences shown (%zu on plain rules)\n",
                events, eventRows, viaEvents.size(), viaRaw.size());
    std::printf("%-44s %10.1f ms\n", "FindOccursInRange as TEvent objects, expanded", eventsMs);
    std::printf("%-44s %10.1f ms\n", "raw fetch, plain rules, same engines", rawMs);
    std::printf("ratio %.2f (target at most %.1fx): %s\n", ratio, kTarget, met ? "met" : "MISSED");
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    UnregisterCalendarLayer();
    return met ? 0 : 1;
}
