/*
 * Imports the ticked holidays of parsed holiday files as events in the open data file. The
 * constructor counts the ticked holidays as the progress total and obtains the event mapper.
 * Execute opens an outer transaction and walks the files in order, skipping duplicates when asked;
 * CreateEvent writes each event under a nested BeginTrans/CommitTrans, and SetUpEvent fills it
 * from one holiday and the importer's reminder and folder settings. Progress is reported before
 * the first holiday, after each one and at the end. A callback answer of true stops the walk and
 * rolls the outer transaction back, and an exception escaping the walk rolls it back quietly and
 * is rethrown.
 */
#include "calendar/holidays/HolidayFileImporter.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/events/EventMapper.h"
#include "calendar/labels/EventTaskLabelTypes.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "records/types/InfoTypeMgr.h"

namespace {

// Occurrences the end date of an imported rule is worked out for.
constexpr int HolidayRecurrenceTimes = 10;
// One day in minutes, the length of the whole-day events.
constexpr qint64 HolidayDurationMinutes = 1440;

// A rollback after a failure: its own failure would hide the first one.
void HolidayRollbackQuietly(TkwConnectionBase *AConn) noexcept
{
    // The function is noexcept, so any exception from the rollback has to be swallowed here.
    try {
        AConn->RollbackTrans();
    } catch (...) {
    }
}

} // namespace

THolidayFileImporter::THolidayFileImporter(const QList<IHolidayFileInfoPtr> &AHolidayFileInfos,
                                           THolidayImportProgressFunc AOnProgress, bool ACheckDup,
                                           int ARemindBeforeDays, bool ARemindFlag)
    : FHolidayFileInfos(AHolidayFileInfos), FOnProgress(std::move(AOnProgress)), FRemindFlag(ARemindFlag),
      FRemindBeforeDays(ARemindBeforeDays), FCheckDup(ACheckDup),
      FEventInfoTypeID(static_cast<const TInfoObjectClass &>(TEvent::ClassType()).InfoTypeID()), FFolderID(NullID)
{
    // This counts exactly what Execute's loop visits: only ticked holidays of non-null files. So
    // without an abort, the last per-holiday progress call reports current equal to the total.
    for (const IHolidayFileInfoPtr &file : std::as_const(FHolidayFileInfos))
        if (file)
            for (const THolidayInfo &holiday : file->GetHolidayInfos())
                if (holiday.Checked)
                    ++FTotalRecordCount;
    // The registry gives a factory for the event class; the mapper it makes must be a
    // TEventMapper, because Insert and AddReminderRecords are called on it.
    std::unique_ptr<TDataMapper> mapper = TMapperRegistry::GetMapperClass(TEvent::ClassType())();
    if (auto *eventMapper = dynamic_cast<TEventMapper *>(mapper.get())) {
        // The pointer is released before the reset so that ownership moves to FEventMapper without
        // a double delete; on the throw branch, mapper still owns the object and destroys it.
        mapper.release();
        FEventMapper.reset(eventMapper);
    } else {
        throw EInvalidOperation(QStringLiteral("No event mapper is registered: holidays cannot be imported."));
    }
}

THolidayFileImporter::~THolidayFileImporter() = default;

int THolidayFileImporter::Execute(const QList<IHolidayFileInfoPtr> &AHolidayFileInfos,
                                  THolidayImportProgressFunc AOnProgress, bool ACheckDup, int ARemindBeforeDays,
                                  bool ARemindFlag)
{
    // The object is used once: the count and the folder belong to one run.
    THolidayFileImporter importer(AHolidayFileInfos, std::move(AOnProgress), ACheckDup, ARemindBeforeDays,
                                  ARemindFlag);
    return importer.Execute();
}

bool THolidayFileImporter::DoProgress(int ACurrent)
{
    // Without a callback the import never stops early.
    return FOnProgress && FOnProgress(this, ACurrent, FTotalRecordCount);
}

int THolidayFileImporter::Execute()
{
    // With no type manager, FFolderID stays NullID and SetUpEvent files the events in no folder.
    if (const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false))
        FFolderID = types->GetDefaultFolderID(FEventInfoTypeID);
    FCurrDate = TDateTimeConv::Date();
    TkwConnectionBase *conn = GetCurrConnection();
    conn->BeginTrans();
    int count = 0;
    bool aborted = false;
    try {
        // An abort here, before any holiday, makes the check below skip every file, so no event is
        // written.
        aborted = DoProgress(0);
        int processed = 0;
        for (const IHolidayFileInfoPtr &file : std::as_const(FHolidayFileInfos)) {
            // The break below leaves only the inner loop; this check is what stops the remaining
            // files after an abort.
            if (aborted || !file)
                continue;
            for (const THolidayInfo &holiday : file->GetHolidayInfos()) {
                if (!holiday.Checked)
                    continue;
                // A skipped duplicate or a failed creation still counts as processed, so the
                // progress keeps moving. For example, with 3 ticked holidays of which 1 is a
                // duplicate, progress goes 1, 2, 3 and count ends at 2.
                if (!(FCheckDup && IsDuplicate(holiday)) && CreateEvent(*file, holiday))
                    ++count;
                aborted = DoProgress(++processed);
                if (aborted)
                    break;
            }
        }
        // The end is reported also after an abort, so a bar can be filled.
        DoProgress(FTotalRecordCount);
    } catch (...) {
        // This also catches failures of the callback and of IsDuplicate, and anything CreateEvent
        // does not catch itself.
        HolidayRollbackQuietly(conn);
        throw;
    }
    if (aborted) {
        // The rollback also discards the events whose nested transactions were already committed,
        // hence the 0.
        conn->RollbackTrans();
        return 0;
    }
    conn->CommitTrans();
    return count;
}

bool THolidayFileImporter::IsDuplicate(const THolidayInfo &AHoliday) const
{
    // The 1 is the interval, so only a rule that recurs every period counts as the same holiday.
    return TEventGateway::HasEvent(AHoliday.HolidayName, EventTaskLabelIDs::HolidayLabelID, AHoliday.RecurrencePattern, 1,
                                   AHoliday.CalendarID);
}

void THolidayFileImporter::SetUpEvent(TEvent &AEvent, const IHolidayFileInfo &AFile,
                                      const THolidayInfo &AHoliday) const
{
    TRecurrenceInfo rule;
    rule.SetRecurrencePattern(AHoliday.RecurrencePattern);
    rule.SetRecurrenceStartDate(AHoliday.RecurrenceStartDate);
    rule.SetBeginTime(0.0);
    rule.SetDurationMinutes(HolidayDurationMinutes);
    // The range is left open-ended. The end date is still stored as worked out for
    // HolidayRecurrenceTimes occurrences, and it stays unset when the factory gives no engine for
    // the rule.
    rule.SetRecurrenceRangeType(rrtNoEndDate);
    rule.SetCalendarID(AHoliday.CalendarID);
    rule.SetAnnuallyPattern(AHoliday.AnnuallyPattern);
    rule.SetFestivalIdentifier(AHoliday.FestivalIdentifier);
    if (const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule))
        rule.SetRecurrenceEndDate(
            engine->GetRecurrenceEndDateAfterTimes(HolidayRecurrenceTimes, AHoliday.RecurrenceStartDate));
    // The rule is built apart and then copied into the event's recurrence fields.
    TRecurrenceInfo::CopyRecurrenceInfo(rule, AEvent);

    AEvent.SetIsPrivate(false);
    AEvent.SetContent(AHoliday.HolidayName);
    AEvent.SetPlace(AFile.GetLocation());
    AEvent.SetLabelID(EventTaskLabelIDs::HolidayLabelID);
    AEvent.SetWholeDayFlag(true);
    // A new event takes the reminder the options give new events: an
    // imported holiday reminds only when asked to.
    if (FRemindFlag) {
        AEvent.SetRemindType(rtBeforeStartTime);
        // The days are converted to minutes in 64 bits: 3 days give 4320 minutes.
        AEvent.SetRemindBeforeMinutes(qint64(FRemindBeforeDays) * 1440);
    } else {
        AEvent.SetRemindType(rtNoRemind);
    }
    // NullID when there is no type manager or no default folder for events.
    if (FFolderID != NullID)
        AEvent.Folders().Add(FFolderID);
}

bool THolidayFileImporter::CreateEvent(const IHolidayFileInfo &AFile, const THolidayInfo &AHoliday)
{
    TkwConnectionBase *conn = GetCurrConnection();
    conn->BeginTrans();
    try {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        SetUpEvent(*event, AFile, AHoliday);
        IDataMapperPartner *partner = event.get();
        // The partner hooks are called by hand, in this order, before Insert.
        partner->DoBeforeSave();
        partner->DoBeforeWrite();
        FEventMapper->Insert(event.get());
        // The reminder rows of the user's row go unannounced: the import may
        // still be rolled back, and the caller refreshes the reminders.
        if (FRemindFlag)
            FEventMapper->AddReminderRecords(event.get(), false);
        // This commits only the nested level; whether the event stays is decided by Execute's
        // outer commit or rollback.
        conn->CommitTrans();
        return true;
    } catch (const std::exception &) {
        // This holiday is left out; the others go on.
        HolidayRollbackQuietly(conn);
        // Only std::exception is caught here; anything else reaches Execute's catch-all and ends
        // the whole import.
        return false;
    }
}
