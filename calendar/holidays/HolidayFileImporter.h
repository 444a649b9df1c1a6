#pragma once

#include "calendar/holidays/HolidayFileInfoIntf.h"
#include "platform/core/DateTime.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

class TEvent;
class TEventMapper;

class THolidayFileImporter;
// Told the count of ticked holidays processed so far and their total;
// answers true to stop the import.
using THolidayImportProgressFunc =
    std::function<bool(THolidayFileImporter *AImporter, int ACurrent, int ATotal)>;

// Writes the ticked holidays of parsed holiday files into the open data file
// as yearly whole-day events with the holiday label, filed in the events'
// default folder, in one transaction: an abort asked by the progress
// callback rolls all of them back. Each holiday is written under a save
// point of its own, so one that fails leaves nothing behind and the others
// go on. The events are written as they stand, without announcing them to
// the open views (the caller refreshes them once the import is done); with
// a reminder, their reminder rows are written with them.
class THolidayFileImporter
{
public:
    THolidayFileImporter(const QList<IHolidayFileInfoPtr> &AHolidayFileInfos,
                         THolidayImportProgressFunc AOnProgress, bool ACheckDup, int ARemindBeforeDays,
                         bool ARemindFlag);
    ~THolidayFileImporter();
    THolidayFileImporter(const THolidayFileImporter &) = delete;
    THolidayFileImporter &operator=(const THolidayFileImporter &) = delete;

    // Imports the ticked holidays of the files; the number of events made, 0
    // after an abort. With ACheckDup a holiday is skipped when a live event
    // with its name, the holiday label, its rule kind, interval 1 and its
    // calendar exists already. With ARemindFlag the events remind
    // ARemindBeforeDays days ahead. Database failures other than those of
    // one event pass on (the transaction is then rolled back).
    static int Execute(const QList<IHolidayFileInfoPtr> &AHolidayFileInfos, THolidayImportProgressFunc AOnProgress,
                       bool ACheckDup, int ARemindBeforeDays, bool ARemindFlag);

    int Execute();
    int TotalRecordCount() const { return FTotalRecordCount; }

private:
    // Tells the callback; true when it asks to stop.
    bool DoProgress(int ACurrent);
    bool IsDuplicate(const THolidayInfo &AHoliday) const;
    // Writes the event of one holiday under a save point; false when that
    // failed (nothing of it stays).
    bool CreateEvent(const IHolidayFileInfo &AFile, const THolidayInfo &AHoliday);
    void SetUpEvent(TEvent &AEvent, const IHolidayFileInfo &AFile, const THolidayInfo &AHoliday) const;

    QList<IHolidayFileInfoPtr> FHolidayFileInfos;
    THolidayImportProgressFunc FOnProgress;
    bool FRemindFlag;
    int FRemindBeforeDays;
    bool FCheckDup;
    int FTotalRecordCount = 0;
    std::unique_ptr<TEventMapper> FEventMapper;
    int FEventInfoTypeID;
    int FFolderID;
    TDateTime FCurrDate = 0;
};
