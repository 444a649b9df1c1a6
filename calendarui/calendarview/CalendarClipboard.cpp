/*
 * Holds the calendar page's single clipboard and registers it as a data-file observer for its
 * lifetime. Opening or closing the current file empties it; news about any other file object
 * leaves it alone.
 */
#include "calendarui/calendarview/CalendarClipboard.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/core/Sole.h"

TCalendarClipboard *TCalendarClipboard::Sole(bool ACreate)
{
    return TSole<TCalendarClipboard>::Get(ACreate);
}

TCalendarClipboard::TCalendarClipboard()
{
    TVxDBFileBase::RegisterObserver(this);
}

TCalendarClipboard::~TCalendarClipboard()
{
    TVxDBFileBase::UnregisterObserver(this);
}

void TCalendarClipboard::DBFileOpened(TVxDBFileBase *ADBFile)
{
    ClearFor(ADBFile);
}

void TCalendarClipboard::DBFileClosed(TVxDBFileBase *ADBFile)
{
    ClearFor(ADBFile);
}

void TCalendarClipboard::ClearFor(TVxDBFileBase *ADBFile)
{
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        FClipboard.ClearAll();
}
