#pragma once

#include "calendar/ArithmeticCalendarStore.h"
#include "calendar/Calendar.h"
#include "calendar/FestivalInfo.h"
#include "datafile/dbfile/VxDBFileObserver.h"
#include "foundation/collections/NoRefInterfacedObjectList.h"

#include <QtCore/QHash>
#include <QtCore/QUuid>

#include <utility>
#include <vector>

class TVxDBFileBase;

// The calendars of the open data file: one TCalendar per row of T_Calendar,
// in the order the query gives them. Empty while no file is open; it loads
// the rows when the sole data file reports that it was opened and drops them
// (with their arithmetic) when the file is closed, keeping nothing of the
// file's connection. One instance, Sole, observes the data file from the
// calendar layer's start-up registration on. It is the calendar store of the
// date editors.
class TCalendarMgr : public TNoRefInterfacedObjectList, public IVxDBFileObserver, public TArithmeticCalendarStore
{
public:
    TCalendarMgr();
    ~TCalendarMgr() override;

    // The one manager; made on first use when ACreate is set, freed at the
    // end of the program.
    static TCalendarMgr *Sole(bool ACreate = true);

    // The calendar at AIndex; EArgumentOutOfRangeException outside the list.
    TCalendar *GetCalendar(int AIndex) const;
    // The calendar whose key is AID (the first in list order when rows share
    // a key); nullptr when there is none. Looked up in a key map made when
    // the rows are loaded, so asking costs no walk over the rows.
    TCalendar *ItemByCalendarID(int AID) const;
    // The calendar of that GUID; nullptr when there is none (rows whose GUID
    // text is no GUID are never found).
    TCalendar *ItemByCalendarGUID(const QUuid &AGUID) const;
    // The first calendar flagged as Gregorian; nullptr when there is none.
    TCalendar *GetGregorianCalendar() const;
    // The key of the Gregorian calendar's row; the null ID when there is none.
    int GetGregorianCalendarID() const override;
    // The spare calendar the options name; nullptr when none is chosen or the
    // file has no such calendar.
    TCalendar *GetSpareCalendar() const;

    // The Gregorian calendar, then the spare one, then, when the options allow
    // all calendars, every other calendar in list order. With
    // AOnlyWithFestival a calendar without festivals of its own kind is left
    // out (the Gregorian one when HasGregorianFestival is false, another one
    // without festivals in its own dates).
    TCalendarDynArray GetActiveCalendars(bool AOnlyWithFestival) const;
    bool IsActiveCalendar(int AID) const;

    // The Gregorian-dated festivals of the active calendars: for each
    // calendar of GetActiveCalendars(false), in order, its festivals in its
    // arithmetic's order, each with that calendar's key. A calendar without
    // arithmetic adds none.
    QList<TFestivalInfo> GetGregorianFestivals() const;
    // GetGregorianFestivals is not empty.
    bool HasGregorianFestival() const;
    // GetActiveCalendars(true) is not empty.
    bool HasCalendarWithFestival() const;
    // The first calendar of GetActiveCalendars(true); nullptr when none.
    TCalendar *GetFirstCalendarWithFestival() const;

    // --- IkwCalendarStore -------------------------------------------------
    QList<int> GetCalendarIDs(int AScope) const override;
    TCalendarArithmetic *GetCalendarArithmeticOf(int AID) const override;

    // Replaces the list with the calendar rows of the open file (the
    // connection GetCurrConnection answers). On failure the list is left
    // empty and the error passed on.
    void LoadCalendars();
    // Frees every calendar.
    void ClearCalendars();

    // --- IVxDBFileObserver: only the sole file counts ---------------------
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

    // --- The list's changes keep the key map in step ----------------------
    int Add(TObject *AObject) override;
    void Put(int AIndex, TObject *AObject) override;
    void Delete(int AIndex) override;
    void Clear() override;
    int Remove(TObject *AObject) override;
    using TkwObjectList::Exchange;
    void Exchange(int AIndex1, int AIndex2) override;

private:
    // Rebuilds FByKey from the rows when a change has made it stale.
    void MakeKeyMap() const;

    // Each calendar by its key (the row's key as loaded; the rows of the
    // manager are read, never edited), ordered by key. A file holds a
    // handful of calendars: a short sorted list is searched faster than a
    // hash is asked.
    mutable std::vector<std::pair<int, TCalendar *>> FByKey;
    mutable bool FByKeyStale = true;
};
