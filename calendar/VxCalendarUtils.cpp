#include "calendar/VxCalendarUtils.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarMgr.h"
#include "calendar/CalendarOptions.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/text/StringsUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"

void TVxCalendarUtils::FillCalendarViewKindList(TStringList &AStrings)
{
    AStrings.Clear();
    for (TCalendarViewKind kind : {cvkDay, cvkMonth})
        TStringsUtils::AddObject(AStrings, GetCalendarViewKindName(kind), kind);
}

TCalendarViewKind TVxCalendarUtils::GetCalendarViewKindInList(const TStringList &AStrings, int AIndex)
{
    return static_cast<TCalendarViewKind>(TStringsUtils::GetObject(AStrings, AIndex));
}

int TVxCalendarUtils::IndexOfCalendarViewKindInList(const TStringList &AStrings, TCalendarViewKind AKind)
{
    return TStringsUtils::IndexOfObject(AStrings, AKind);
}

QString TVxCalendarUtils::GetCalendarViewKindName(TCalendarViewKind AKind)
{
    const TVxRSStore *rs = TVxRSStore::Sole();
    switch (AKind) {
    case cvkDay: return rs->CalendarDayViewName();
    case cvkWeek: return rs->CalendarWeekViewName();
    case cvkMonth: return rs->CalendarMonthViewName();
    case cvkWorkWeek: return rs->CalendarWorkWeekViewName();
    case cvkYear: return rs->CalendarYearViewName();
    case cvkTimeGrid: return rs->CalendarTimeGridName();
    }
    return QString();
}

void TVxCalendarUtils::FillFirstWeekOfYearList(TStringList &AStrings)
{
    AStrings.Clear();
    for (TFirstWeekOfYear rule :
         {TFirstWeekOfYear::fwoyJan1, TFirstWeekOfYear::fwoyFirstFullWeek, TFirstWeekOfYear::fwoyFirstFourDays})
        TStringsUtils::AddObject(AStrings, GetFirstWeekOfYearName(rule), static_cast<int>(rule));
}

QString TVxCalendarUtils::GetFirstWeekOfYearName(TFirstWeekOfYear AFirstWeekOfYear)
{
    const TVxRSStore *rs = TVxRSStore::Sole();
    switch (AFirstWeekOfYear) {
    case TFirstWeekOfYear::fwoySystem: return rs->FirstWeekOfYearName_System();
    case TFirstWeekOfYear::fwoyJan1: return rs->FirstWeekOfYearName_Jan1();
    case TFirstWeekOfYear::fwoyFirstFullWeek: return rs->FirstWeekOfYearName_FirstFullWeek();
    case TFirstWeekOfYear::fwoyFirstFourDays: return rs->FirstWeekOfYearName_FirstFourDays();
    }
    return QString();
}

QString TVxCalendarUtils::GetWeekNumDayNumInfo(TDateTime ADate)
{
    ICalendarOptions &options = TCalendarOptionsFactory::GetCalendarOptions();
    const int week = TCalendarUtils::GetWeekNumber(ADate, options.GetFirstDayOfWeek(), options.GetFirstWeekOfYear());
    return Format(TVxRSStore::Sole()->WeekNumberDayNumberInfoFmt(), {week, TCalendarUtils::GetDayNumber(ADate)});
}

QString TVxCalendarUtils::GetWeekYearMonthDayInfo(TDateTime ADate)
{
    const QString longDate = TDateUtils::FormatLongDateIncludeDayName(ADate);
    const TCalendarMgr *calendars = TCalendarMgr::Sole(false);
    const TCalendar *spare = calendars ? calendars->GetSpareCalendar() : nullptr;
    const TCalendarArithmetic *arithmetic = spare ? spare->GetCalendarArithmetic() : nullptr;
    if (!arithmetic || !arithmetic->InRange(ADate))
        return longDate;
    const QString spareDate = arithmetic->AppendCalendarNameOnDateName(arithmetic->GetLongDateName(ADate, true));
    return Format(QStringLiteral("%s %s"), {longDate, spareDate});
}
