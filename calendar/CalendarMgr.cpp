#include "calendar/CalendarMgr.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarOptions.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/core/Sole.h"

#include <algorithm>

TCalendarMgr::TCalendarMgr() = default;

TCalendarMgr::~TCalendarMgr() = default;

TCalendarMgr *TCalendarMgr::Sole(bool ACreate)
{
    return TSole<TCalendarMgr>::Get(ACreate);
}

TCalendar *TCalendarMgr::GetCalendar(int AIndex) const
{
    CheckIndex(AIndex, Count());
    return Items<TCalendar>(AIndex);
}

TCalendar *TCalendarMgr::ItemByCalendarID(int AID) const
{
    if (FByKeyStale)
        MakeKeyMap();
    const auto found = std::lower_bound(FByKey.cbegin(), FByKey.cend(), AID,
                                        [](const std::pair<int, TCalendar *> &AEntry, int AKey) {
                                            return AEntry.first < AKey;
                                        });
    return found != FByKey.cend() && found->first == AID ? found->second : nullptr;
}

void TCalendarMgr::MakeKeyMap() const
{
    FByKey.clear();
    for (int i = 0; i < Count(); ++i)
        if (TCalendar *calendar = Items<TCalendar>(i))
            FByKey.emplace_back(calendar->GetKey(), calendar);
    // The first row of a key stands for it.
    std::stable_sort(FByKey.begin(), FByKey.end(),
                     [](const std::pair<int, TCalendar *> &A, const std::pair<int, TCalendar *> &B) {
                         return A.first < B.first;
                     });
    FByKey.erase(std::unique(FByKey.begin(), FByKey.end(),
                             [](const std::pair<int, TCalendar *> &A, const std::pair<int, TCalendar *> &B) {
                                 return A.first == B.first;
                             }),
                 FByKey.end());
    FByKeyStale = false;
}

int TCalendarMgr::Add(TObject *AObject)
{
    FByKeyStale = true;
    return TNoRefInterfacedObjectList::Add(AObject);
}

void TCalendarMgr::Put(int AIndex, TObject *AObject)
{
    FByKeyStale = true;
    TNoRefInterfacedObjectList::Put(AIndex, AObject);
}

void TCalendarMgr::Delete(int AIndex)
{
    FByKeyStale = true;
    TNoRefInterfacedObjectList::Delete(AIndex);
}

void TCalendarMgr::Clear()
{
    FByKeyStale = true;
    FByKey.clear();
    TNoRefInterfacedObjectList::Clear();
}

int TCalendarMgr::Remove(TObject *AObject)
{
    FByKeyStale = true;
    return TNoRefInterfacedObjectList::Remove(AObject);
}

void TCalendarMgr::Exchange(int AIndex1, int AIndex2)
{
    FByKeyStale = true;
    TNoRefInterfacedObjectList::Exchange(AIndex1, AIndex2);
}

TCalendar *TCalendarMgr::ItemByCalendarGUID(const QUuid &AGUID) const
{
    for (int i = 0; i < Count(); ++i) {
        TCalendar *calendar = Items<TCalendar>(i);
        QUuid guid;
        if (calendar && calendar->TryGetCalendarGUID(guid) && guid == AGUID)
            return calendar;
    }
    return nullptr;
}

TCalendar *TCalendarMgr::GetGregorianCalendar() const
{
    for (int i = 0; i < Count(); ++i) {
        TCalendar *calendar = Items<TCalendar>(i);
        if (calendar && calendar->GetIsGregorianCalendar())
            return calendar;
    }
    return nullptr;
}

int TCalendarMgr::GetGregorianCalendarID() const
{
    const TCalendar *calendar = GetGregorianCalendar();
    return calendar ? calendar->GetKey() : NullID;
}

TCalendar *TCalendarMgr::GetSpareCalendar() const
{
    ICalendarOptions &options = TCalendarOptionsFactory::GetCalendarOptions();
    if (!options.GetHasSpareCalendar())
        return nullptr;
    return ItemByCalendarGUID(options.GetSpareCalendarGUID());
}

namespace {
// The calendars of the list in the store's order: the Gregorian one, the
// spare one, then (with AAll) the others.
TCalendarDynArray CalendarMgrCalendarsInOrder(const TCalendarMgr &AMgr, bool ASpare, bool AAll)
{
    TCalendarDynArray calendars;
    TCalendar *gregorian = AMgr.GetGregorianCalendar();
    TCalendar *spare = ASpare ? AMgr.GetSpareCalendar() : nullptr;
    if (gregorian)
        calendars.append(gregorian);
    if (spare && spare != gregorian)
        calendars.append(spare);
    if (AAll)
        for (int i = 0; i < AMgr.Count(); ++i) {
            TCalendar *calendar = AMgr.GetCalendar(i);
            if (calendar && calendar != gregorian && calendar != spare)
                calendars.append(calendar);
        }
    return calendars;
}
} // namespace

TCalendarDynArray TCalendarMgr::GetActiveCalendars(bool AOnlyWithFestival) const
{
    const TCalendarDynArray active =
        CalendarMgrCalendarsInOrder(*this, true, TCalendarOptionsFactory::GetCalendarOptions().GetAllowUseAllCalendars());
    if (!AOnlyWithFestival)
        return active;
    const bool gregorianFestival = HasGregorianFestival();
    TCalendarDynArray result;
    for (TCalendar *calendar : active) {
        const TCalendarArithmetic *arithmetic = calendar->GetCalendarArithmetic();
        const bool keep = calendar->GetIsGregorianCalendar()
                              ? gregorianFestival
                              : arithmetic && arithmetic->HasNonGregorianFestival();
        if (keep)
            result.append(calendar);
    }
    return result;
}

bool TCalendarMgr::IsActiveCalendar(int AID) const
{
    for (const TCalendar *calendar : GetActiveCalendars(false))
        if (calendar->GetKey() == AID)
            return true;
    return false;
}

QList<TFestivalInfo> TCalendarMgr::GetGregorianFestivals() const
{
    QList<TFestivalInfo> festivals;
    for (const TCalendar *calendar : GetActiveCalendars(false)) {
        const TCalendarArithmetic *arithmetic = calendar->GetCalendarArithmetic();
        if (!arithmetic)
            continue;
        for (int identifier : arithmetic->GetGregorianFestivalIdentifiers())
            festivals.append(TFestivalInfo{identifier, calendar->GetKey()});
    }
    return festivals;
}

bool TCalendarMgr::HasGregorianFestival() const
{
    return !GetGregorianFestivals().isEmpty();
}

bool TCalendarMgr::HasCalendarWithFestival() const
{
    return !GetActiveCalendars(true).isEmpty();
}

TCalendar *TCalendarMgr::GetFirstCalendarWithFestival() const
{
    const TCalendarDynArray calendars = GetActiveCalendars(true);
    return calendars.isEmpty() ? nullptr : calendars.first();
}

QList<int> TCalendarMgr::GetCalendarIDs(int AScope) const
{
    TCalendarDynArray calendars;
    switch (AScope) {
    case 0:
        calendars = GetActiveCalendars(false);
        break;
    case 1:
        calendars = CalendarMgrCalendarsInOrder(*this, false, false);
        break;
    case 2:
        calendars = CalendarMgrCalendarsInOrder(*this, true, false);
        break;
    default:
        calendars = CalendarMgrCalendarsInOrder(*this, true, true);
        break;
    }
    QList<int> ids;
    for (const TCalendar *calendar : calendars)
        ids.append(calendar->GetKey());
    return ids;
}

TCalendarArithmetic *TCalendarMgr::GetCalendarArithmeticOf(int AID) const
{
    const TCalendar *calendar = ItemByCalendarID(AID);
    return calendar ? calendar->GetCalendarArithmetic() : nullptr;
}

void TCalendarMgr::LoadCalendars()
{
    ClearCalendars();
    try {
        const TDomainClass &calendarClass = TCalendar::ClassType();
        const IDataSetSourcePtr rows = TVxDataGateway::FindAll(calendarClass.GetTableName(), dstReader);
        for (; !rows->Eof(); rows->Next()) {
            // Each calendar keeps a row of its own; the reader moves on.
            std::unique_ptr<TCalendar> calendar = TDomainObject::NewOnHolder<TCalendar>(rows, true, false, true,
                                                                                         true);
            Add(calendar.release());
        }
        MakeKeyMap();
    } catch (...) {
        ClearCalendars();
        throw;
    }
}

void TCalendarMgr::ClearCalendars()
{
    Clear();
}

void TCalendarMgr::DBFileOpened(TVxDBFileBase *ADBFile)
{
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        LoadCalendars();
}

void TCalendarMgr::DBFileClosed(TVxDBFileBase *ADBFile)
{
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        ClearCalendars();
}
