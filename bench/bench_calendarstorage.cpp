// The calendar storage over a new data file of the current format:
//  1. 10,000 one-off events of one month loaded into the storage (one item
//     each) against a raw fetch of the same rows into a plain vector.
//     Target: at most 2x.
//  2. A year of 1,000 daily events (365,000 items) loaded into the storage
//     against the same fetch walked as TEvent objects with the engines'
//     own due dates into a plain vector. Target: at most 1.5x.
// Both in the same run; best of 5, the two sides in turn; each pair must
// agree on its count. Exits with 1 when a ratio misses its target.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/scheduler/SchedulerStorage.h"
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

// Largest allowed ratio of storage time to raw time for the one-month load.
constexpr double kMonthTarget = 2.0;
constexpr double kYearTarget = 1.5;
constexpr int kBestOf = 5;
// One minute as a fraction of a TDateTime day, so 30 minutes is 30 × kMinute, about 0.0208.
constexpr double kMinute = 1.0 / 1440;

TDateTime MonthFrom() { return TDateTimeConv::EncodeDate(2030, 4, 1); }
// April has 30 days, matching the 30-day spread FillEvents gives one-off events.
TDateTime MonthTo() { return TDateTimeConv::EncodeDate(2030, 4, 30); }
TDateTime YearFrom() { return TDateTimeConv::EncodeDate(2032, 1, 1); }
TDateTime YearTo() { return TDateTimeConv::EncodeDate(2032, 12, 31); }

struct TRawRow
{
    int EventID;
    TDateTime Start;
    TDateTime Finish;
    QString Subject;
    QString Location;
    int LabelID;
};

// The rows of the range as they come, read field by field.
int RawFetch(TDateTime AFrom, TDateTime ATo, std::vector<TRawRow> &ARows)
{
    // clear keeps the vector's capacity, so timed runs after the first do not reallocate.
    ARows.clear();
    const IDataSetSourcePtr rows = TEventGateway::FindOccursInRange(AFrom, ATo, dstReader);
    TDataSet *dataSet = rows->DataSet();
    // Looked up once, so the row loop reads fields through pointers only.
    const TField *id = dataSet->FieldByName(u"C_ID");
    const TField *start = dataSet->FieldByName(u"C_StartTime");
    const TField *end = dataSet->FieldByName(u"C_EndTime");
    const TField *subject = dataSet->FieldByName(u"C_Subject");
    const TField *location = dataSet->FieldByName(u"C_Location");
    const TField *label = dataSet->FieldByName(u"C_LabelID");
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        ARows.push_back({id->AsInteger(), start->AsDateTime(), end->AsDateTime(), subject->AsString(),
                         location->AsString(), label->AsInteger()});
    return int(ARows.size());
}

// The same fetch as events, each walked over the range by the engines.
int RawWalk(TDateTime AFrom, TDateTime ATo, std::vector<TRawRow> &ARows)
{
    ARows.clear();
    const IDataSetSourcePtr rows = TEventGateway::FindOccursInRange(AFrom, ATo, dstReader);
    TDomainDataSet events(rows, TEvent::ClassType(), true);
    for (events.First(); !events.Eof(); events.Next()) {
        auto *event = static_cast<TEvent *>(events.DomainObject());
        // Duration in minutes turned into a fraction of a day, for adding to each due date.
        const double duration = double(event->GetDurationMinutes()) * kMinute;
        // Starts at the first due date on or after AFrom. It stops at an invalid due date or one
        // whose day falls after ATo. ATo is a midnight, so comparing DateOf still takes
        // occurrences later on that last day.
        for (TDateTime due = event->GetThisOrNextDueDateTime(AFrom);
             !TDateUtils::InvalidDateTime(due) && TDateUtils::DateOf(due) <= ATo; due = event->GetNextDueDateTime(due))
            ARows.push_back({event->GetKey(), due, due + duration, event->GetContent(), event->GetPlace(),
                             event->GetLabelID()});
    }
    return int(ARows.size());
}

// A fresh storage (its first twelve months hold nothing), then the range.
int StorageLoad(TDateTime AFrom, TDateTime ATo, std::unique_ptr<TVxCxSchedulerStorage> &ABridge)
{
    // Loads the range into the storage; the item count is the number compared with the raw side.
    ABridge->ForceLoadData(AFrom, ATo);
    return ABridge->Storage()->Count();
}

// AEvents events from key AFirstKey on, starting on ADay (spread over its
// month for one-off events), in one transaction.
void FillEvents(int AFirstKey, int AEvents, bool ADaily, TDateTime ADay, int ACalendarID)
{
    // All rows go in under one transaction, committed after the generator is set.
    TkwConnectionBase *c = Conn();
    c->BeginTrans();
    for (int i = 0; i < AEvents; ++i) {
        const int id = AFirstKey + i;
        // One-off events are spread over 30 days: i = 45 falls on ADay + 15. Daily events all
        // start on ADay.
        const TDateTime day = ADaily ? ADay : ADay + double(i % 30);
        // Start between 08:00 and 17:00 and length between 30 and 120 minutes: i = 13 starts at
        // 11:00 and lasts 60 minutes.
        const TDateTime start = day + (8 + i % 10) / 24.0;
        const TDateTime end = start + (30 + 30 * (i % 4)) * kMinute;
        // Literals are made by the connection's own ToSQL helpers. The 25 values follow the column
        // list in order. Only daily events get a recurrence start date; one-off events get NULL.
        c->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Event (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                           "C_DeletedFlag, C_AttachmentFlag, C_HasSpecialItem, C_LabelID, C_Subject, C_Location, "
                           "C_StartTime, C_EndTime, C_AllDayFlag, C_Priority, C_RemindType, C_RemindBeforeMinutes, "
                           "C_RecurrencePattern, C_RecurrenceFrequency, C_RecurrenceSubPattern, C_CalendarID, "
                           "C_Workdays, C_FirstDayOfWeek, C_RecurrenceRangeType, C_RecurrenceStartDate) VALUES (")
            + QStringList{c->IntToSQL(id), c->BoolToSQL(false), c->DateTimeToSQL(day), c->DateTimeToSQL(day),
                          c->StrToSQL(QUuid::createUuid().toString().toUpper()), c->BoolToSQL(false),
                          c->BoolToSQL(false), c->BoolToSQL(false), c->IntToSQL(1 + i % 8),
                          c->StrToSQL(QStringLiteral("Event %1").arg(id)),
                          c->StrToSQL(QStringLiteral("Room %1").arg(i % 20)), c->DateTimeToSQL(start),
                          c->DateTimeToSQL(end), c->BoolToSQL(false), c->IntToSQL(2), c->IntToSQL(0), c->IntToSQL(15),
                          c->IntToSQL(ADaily ? rpDaily : rpOnce), c->IntToSQL(ADaily ? 1 : 0), c->IntToSQL(0),
                          c->IntToSQL(ACalendarID), c->IntToSQL(TDaysOfWeek::MondayToFriday().ToByte()),
                          c->IntToSQL(1), c->IntToSQL(rrtNoEndDate),
                          ADaily ? c->DateTimeToSQL(day) : QStringLiteral("NULL")}
                  .join(u',')
            + u')');
    }
    // Moves the generator to the last key used, 10,000 after the first call and 11,000 after the
    // second, so later generated keys do not collide.
    c->ExecuteNonQuery(QStringLiteral("SET GENERATOR G_Event_ID TO %1").arg(AFirstKey + AEvents - 1));
    c->CommitTrans();
}

// Best time of each side; the storage is made afresh before each load, out
// of the timing.
std::pair<double, double> BestOfBoth(TDateTime AFrom, TDateTime ATo, const std::function<void()> &AOther)
{
    double best = 1e300;
    double other = 1e300;
    for (int run = 0; run < kBestOf; ++run) {
        // The storage is made before the timer starts and destroyed before the timer restarts, so
        // neither is timed.
        auto bridge = std::make_unique<TVxCxSchedulerStorage>(nullptr);
        QElapsedTimer timer;
        timer.start();
        StorageLoad(AFrom, ATo, bridge);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        bridge.reset();
        timer.restart();
        AOther();
        other = std::min(other, double(timer.nsecsElapsed()) / 1e6);
    }
    return {best, other};
}

} // namespace

int main(int argc, char **argv)
{
    // Made first and so destroyed last; the database and the settings folder live in its temporary
    // folder until main returns.
    TBenchFolder folder;
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    // Falls back to the offscreen platform only when none is set, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registered after the application object exists. It is destroyed when main returns, after the
    // explicit shutdown at the end.
    TDataFileLayers layers;
    RegisterCalendarLayer();
    TVxDBFileBase::InstallCurrConnectionProvider();
    TkwUiLayer::Start();
    // Fixes the clock at noon on 2026-03-15 (0.5 of a day past midnight).
    TVxTimer::SetClock([] { return TDateTimeConv::EncodeDate(2026, 3, 15) + 0.5; });
    TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
    // Read after New, from the file just created; each event row stores this calendar.
    const int calendarID = TCalendarMgr::Sole()->GetGregorianCalendarID();
    QElapsedTimer filling;
    filling.start();
    FillEvents(1, 10000, false, MonthFrom(), calendarID);
    FillEvents(10001, 1000, true, YearFrom(), calendarID);
    // elapsed gives milliseconds; dividing by 1000 prints seconds.
    std::printf("11,000 events written in %.1f s\n", double(filling.elapsed()) / 1000);

    std::vector<TRawRow> raw;
    bool agree = true;
    {
        // An untimed check before any timing: the month must give exactly 10,000 items on both
        // sides.
        auto bridge = std::make_unique<TVxCxSchedulerStorage>(nullptr);
        const int items = StorageLoad(MonthFrom(), MonthTo(), bridge);
        agree = agree && items == RawFetch(MonthFrom(), MonthTo(), raw) && items == 10000;
        std::printf("one month: %d items, %zu rows\n", items, raw.size());
    }
    {
        auto bridge = std::make_unique<TVxCxSchedulerStorage>(nullptr);
        const int items = StorageLoad(YearFrom(), YearTo(), bridge);
        // For the year, the storage's item count must equal the number of occurrences the engines
        // walk.
        agree = agree && items == RawWalk(YearFrom(), YearTo(), raw);
        std::printf("one year: %d items, %zu occurrences\n", items, raw.size());
    }
    if (!agree) {
        std::printf("the two sides disagree\n");
        // The timings are not taken when the counts disagree.
        return 1;
    }

    // Both lambdas reuse raw by reference, so its capacity carries over from run to run.
    const auto [monthMs, fetchMs] =
        BestOfBoth(MonthFrom(), MonthTo(), [&raw] { RawFetch(MonthFrom(), MonthTo(), raw); });
    const auto [yearMs, walkMs] = BestOfBoth(YearFrom(), YearTo(), [&raw] { RawWalk(YearFrom(), YearTo(), raw); });
    // Storage time over raw time: 30 ms against 20 ms gives 1.5, which meets the month's 2.0 and
    // exactly meets the year's 1.5.
    const double monthRatio = monthMs / fetchMs;
    const double yearRatio = yearMs / walkMs;
    const bool monthMet = monthRatio <= kMonthTarget;
    const bool yearMet = yearRatio <= kYearTarget;
    // %-52s pads each label to 52 characters so the times line up.
    std::printf("%-52s %10.1f ms\n", "storage, 10,000 one-off events of a month", monthMs);
    std::printf("%-52s %10.1f ms\n", "raw fetch of their rows", fetchMs);
    std::printf("ratio %.2f (target at most %.1fx): %s\n", monthRatio, kMonthTarget, monthMet ? "met" : "MISSED");
    std::printf("%-52s %10.1f ms\n", "storage, a year of 1,000 daily events", yearMs);
    std::printf("%-52s %10.1f ms\n", "raw fetch walked by the engines", walkMs);
    std::printf("ratio %.2f (target at most %.1fx): %s\n", yearRatio, kYearTarget, yearMet ? "met" : "MISSED");
    // The fixed clock is cleared and the file closed while the layers are still registered.
    // TDataFileLayers then frees the sole file when main returns.
    TVxTimer::SetClock({});
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    TkwUiLayer::Stop();
    UnregisterCalendarLayer();
    return monthMet && yearMet ? 0 : 1;
}
