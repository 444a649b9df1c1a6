// The event lists over a new data file of the current format with 10,000
// events: 1,000 of them recurring daily (every 1 or 2 days, a twentieth with
// a changed occurrence and a twentieth with two deleted occurrences in the
// month), the one-off events spread over three years.
//  1. The date-range event list over 31 days (March 2026), one row per
//     occurrence, against a raw walk of TEventGateway::FindOccursInRange's
//     rows as TEvent objects, expanded by the same engines (deleted
//     occurrences skipped, changed ones from their copies) into a plain
//     vector. Target: at most 2x.
//  2. The event list over every event (each recurring event shifted to its
//     current or next occurrence) against the plain record list of the same
//     rows. Target: at most 1.5x.
// Best of 9 each, the two sides run in turn; the two sides of each pair must agree on their counts.
// Exits with 1 when a ratio misses its target. QAB_BENCH_ROWS sets another
// number of events; QAB_BENCH_PROFILE=range or list runs only that list.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/events/EventItem.h"
#include "calendar/events/SpecialEventItems.h"
#include "calendarui/daterange/DateRangeEventViewDataSet.h"
#include "calendarui/eventlist/EventViewDataSet.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "datafile/VxUtils.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/core/StoredFloat.h"
#include "platform/dataset/DataSet.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace FirebirdBench;

namespace {

constexpr double kRangeTarget = 2.0;
constexpr double kListTarget = 1.5;
constexpr int kBestOf = 9;
constexpr double kMinute = 1.0 / 1440;

TDateTime RangeFrom()
{
    return TDateTimeConv::EncodeDate(2026, 3, 1);
}

TDateTime RangeTo()
{
    return TDateTimeConv::EncodeDate(2026, 3, 31);
}

// One occurrence of the raw walk.
struct TOccurrence
{
    int EventID;
    TDateTime Start;
    TDateTime Finish;
    QString Subject;
};

// A recurring event's occurrences of the range, as the date-range list
// takes them: from the first on or after the range's first day to the last
// that starts before the day after its last day.
void Expand(TEvent &AEvent, std::vector<TOccurrence> &AItems)
{
    const int eventID = AEvent.GetKey();
    const TDateTime end = RangeTo() + 1;
    if (AEvent.GetRecurrencePattern() == rpOnce) {
        AItems.push_back({eventID, AEvent.GetStartTime(), AEvent.GetEndTime(), AEvent.GetContent()});
        return;
    }
    const bool hasSpecial = AEvent.GetHasSpecialItem();
    const double duration = double(std::max<qint64>(0, TDateUtils::MinutesBetween(AEvent.GetEndTime(),
                                                                                  AEvent.GetStartTime()))) *
                            kMinute;
    for (TDateTime due = AEvent.GetThisOrNextDueDateTime(RangeFrom());
         !TDateUtils::InvalidDateTime(due) && TDateUtils::DateOf(due) < end; due = AEvent.GetNextDueDateTime(due)) {
        if (hasSpecial && AEvent.ContainsSpecialItem(due))
            continue;
        AItems.push_back({eventID, due, due + duration, AEvent.GetContent()});
    }
    if (!hasSpecial)
        return;
    const TSpecialEventItems &items = *AEvent.GetSpecialItems();
    for (int i = 0; i < items.GetCount(); ++i) {
        TEventItem *item = items.GetItem(i);
        const TDateTime day = TDateUtils::DateOf(item->GetScheduledTime());
        if (day >= RangeFrom() && day < end)
            AItems.push_back({eventID, item->GetStartTime(), item->GetEndTime(), item->GetContent()});
    }
}

int RawWalk(std::vector<TOccurrence> &AItems)
{
    AItems.clear();
    const IDataSetSourcePtr rows = TEventGateway::FindOccursInRange(RangeFrom(), RangeTo(), dstOffline);
    TDomainDataSet events(rows, TEvent::ClassType());
    int count = 0;
    for (events.First(); !events.Eof(); events.Next()) {
        Expand(*static_cast<TEvent *>(events.DomainObject()), AItems);
        ++count;
    }
    return count;
}

// The rows of the date-range list (before its base filter).
int DateRangeList()
{
    std::unique_ptr<TDateRangeEventViewDataSet> list = TDateRangeEventViewDataSet::Create(RangeFrom(), RangeTo());
    TDataSet *rows = list->DataSet();
    rows->SetFiltered(false);
    return rows->RecordCount();
}

// Every event outside the recycle bin, through the list class given.
int RecordList(const TInfoViewDataSetClass &AClass)
{
    const TInfoObjectClass &events = *InfoClassOf<TEvent>();
    std::unique_ptr<TInfoViewDataSet> list =
        AClass.CreateForSelection(events, NullID, true, false, QStringLiteral("C_StartTime"), false, {});
    return list->DataSet()->RecordCount();
}

// AEvents events, keys 1 to AEvents, in one transaction.
void FillEvents(int AEvents, int ACalendarID)
{
    TkwConnectionBase *c = Conn();
    const TDateTime firstDay = TDateTimeConv::EncodeDate(2025, 1, 1);
    c->BeginTrans();
    int recurring = 0;
    int itemKey = 0;
    for (int i = 0; i < AEvents; ++i) {
        const int id = i + 1;
        const int hour = 8 + i % 10;
        const bool daily = i % 10 == 0;
        TDateTime day = firstDay + double((i * 37) % 1096);
        QString deleted;
        bool changed = false;
        if (daily) {
            day = firstDay + double((recurring * 13) % 400);
            changed = recurring % 20 == 0;
            if (recurring % 20 == 1)
                deleted = FloatToStoredText(RangeFrom() + 9 + hour / 24.0) + QStringLiteral("\r\n") +
                          FloatToStoredText(RangeFrom() + 11 + hour / 24.0);
            ++recurring;
        }
        const TDateTime start = day + hour / 24.0;
        const TDateTime end = start + (30 + 30 * (i % 4)) * kMinute;
        c->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Event (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                           "C_DeletedFlag, C_AttachmentFlag, C_HasSpecialItem, C_DeletedEventItems, C_LabelID, "
                           "C_Subject, C_Location, C_StartTime, C_EndTime, C_AllDayFlag, C_Priority, C_RemindType, "
                           "C_RemindBeforeMinutes, C_RecurrencePattern, C_RecurrenceFrequency, C_RecurrenceSubPattern, "
                           "C_CalendarID, C_Workdays, C_FirstDayOfWeek, C_RecurrenceRangeType, "
                           "C_RecurrenceStartDate) VALUES (") +
            QStringList{c->IntToSQL(id), c->BoolToSQL(false), c->DateTimeToSQL(firstDay), c->DateTimeToSQL(firstDay),
                        c->StrToSQL(QUuid::createUuid().toString().toUpper()), c->BoolToSQL(false),
                        c->BoolToSQL(false), c->BoolToSQL(changed),
                        deleted.isEmpty() ? QStringLiteral("NULL") : c->StrToSQL(deleted), c->IntToSQL(1 + i % 8),
                        c->StrToSQL(QStringLiteral("Event %1").arg(id)),
                        c->StrToSQL(QStringLiteral("Room %1").arg(i % 20)), c->DateTimeToSQL(start),
                        c->DateTimeToSQL(end), c->BoolToSQL(false), c->IntToSQL(2), c->IntToSQL(0), c->IntToSQL(15),
                        c->IntToSQL(daily ? rpDaily : rpOnce), c->IntToSQL(daily ? 1 + recurring % 2 : 0),
                        c->IntToSQL(0), c->IntToSQL(ACalendarID),
                        c->IntToSQL(TDaysOfWeek::MondayToFriday().ToByte()), c->IntToSQL(1),
                        c->IntToSQL(rrtNoEndDate), daily ? c->DateTimeToSQL(day) : QStringLiteral("NULL")}
                .join(u',') +
            u')');
        if (changed) {
            // One occurrence of the month moved two hours later, with a
            // subject of its own.
            const TDateTime scheduled = RangeFrom() + 14 + hour / 24.0;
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
    c->ExecuteNonQuery(QStringLiteral("SET GENERATOR G_Event_ID TO %1").arg(AEvents));
    c->ExecuteNonQuery(QStringLiteral("SET GENERATOR G_EventItem_ID TO %1").arg(itemKey));
    c->CommitTrans();
}

// The best time of each side, the two run in turn so that a busy spell of
// the machine falls on both alike.
std::pair<double, double> BestOfBoth(const std::function<void()> &AWork, const std::function<void()> &AOther)
{
    double best = 1e300;
    double other = 1e300;
    for (int run = 0; run < kBestOf; ++run) {
        QElapsedTimer timer;
        timer.start();
        AWork();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        AOther();
        other = std::min(other, double(timer.nsecsElapsed()) / 1e6);
    }
    return {best, other};
}

} // namespace

int main(int argc, char **argv)
{
    TBenchFolder folder;
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDataFileLayers layers;
    RegisterCalendarLayer();
    TVxDBFileBase::InstallCurrConnectionProvider();
    TkwUiLayer::Start();
    TVxTimer::SetClock([] { return TDateTimeConv::EncodeDate(2026, 3, 15) + 0.5; });
    TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
    const int events = qEnvironmentVariableIsSet("QAB_BENCH_ROWS") ? qEnvironmentVariableIntValue("QAB_BENCH_ROWS")
                                                                    : 10000;
    QElapsedTimer filling;
    filling.start();
    FillEvents(events, TCalendarMgr::Sole()->GetGregorianCalendarID());
    std::printf("%d events written in %.1f s\n", events, double(filling.elapsed()) / 1000);

    // QAB_BENCH_PROFILE=range or list: only that list, five times (for a
    // profiler).
    const QString profile = qEnvironmentVariable("QAB_BENCH_PROFILE");
    if (profile == QLatin1String("range") || profile == QLatin1String("list")) {
        TEventViewDataSet::Register();
        for (int i = 0; i < 5; ++i) {
            if (profile == QLatin1String("range"))
                DateRangeList();
            else
                RecordList(TInfoViewDataSet::GetInfoViewDataSetClass(*InfoClassOf<TEvent>()));
        }
        return 0;
    }

    // 1. The date-range list against the raw walk.
    std::vector<TOccurrence> raw;
    RawWalk(raw);
    const int rangeRows = DateRangeList();
    if (rangeRows != int(raw.size()) || raw.empty()) {
        std::printf("the date-range sides disagree: %d rows and %zu occurrences\n", rangeRows, raw.size());
        return 1;
    }
    const auto [rangeMs, rawMs] = BestOfBoth([] { DateRangeList(); }, [&raw] { RawWalk(raw); });
    const double rangeRatio = rangeMs / rawMs;

    // 2. The event list against the plain record list.
    TEventViewDataSet::Register();
    const TInfoViewDataSetClass eventList = TInfoViewDataSet::GetInfoViewDataSetClass(*InfoClassOf<TEvent>());
    const TInfoViewDataSetClass plainList = TInfoViewDataSetClass::Of<TInfoViewDataSet>(QStringLiteral("TInfoViewDataSet"));
    const int eventRows = RecordList(eventList);
    const int plainRows = RecordList(plainList);
    if (eventRows != plainRows || eventRows == 0) {
        std::printf("the record lists disagree: %d and %d rows\n", eventRows, plainRows);
        return 1;
    }
    const auto [eventMs, plainMs] =
        BestOfBoth([&eventList] { RecordList(eventList); }, [&plainList] { RecordList(plainList); });
    const double listRatio = eventMs / plainMs;

    const bool rangeMet = rangeRatio <= kRangeTarget;
    const bool listMet = listRatio <= kListTarget;
    std::printf("March 2026 over %d events: %d occurrence rows\n", events, rangeRows);
    std::printf("%-48s %10.1f ms\n", "date-range event list, 31 days", rangeMs);
    std::printf("%-48s %10.1f ms\n", "FindOccursInRange walked into a vector", rawMs);
    std::printf("ratio %.2f (target at most %.1fx): %s\n", rangeRatio, kRangeTarget, rangeMet ? "met" : "MISSED");
    std::printf("%-48s %10.1f ms\n", "event list, every event", eventMs);
    std::printf("%-48s %10.1f ms\n", "plain record list, same rows", plainMs);
    std::printf("ratio %.2f (target at most %.1fx): %s\n", listRatio, kListTarget, listMet ? "met" : "MISSED");
    TVxTimer::SetClock({});
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    TkwUiLayer::Stop();
    UnregisterCalendarLayer();
    return rangeMet && listMet ? 0 : 1;
}
