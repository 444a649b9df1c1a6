/*
 * Turns the chosen filter kind into a WHERE condition on C_StartTime or C_Priority, with dates
 * written as literals of the current connection. "All" and any unknown kind give an empty text.
 */
#include "calendarui/eventlist/EventViewFilter.h"

#include "datafile/picklists/PriorityUtils.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"

TEventViewFilter::~TEventViewFilter() = default;

QString TEventViewFilter::GetAsSQL() const
{
    // days is the window length for the three ranges; the other known kinds leave it 0 and return
    // before it is used.
    int days = 0;
    switch (FFilterKind) {
    case efkToday:
        days = 1;
        break;
    case efkLater7Days:
        days = 7;
        break;
    case efkLater30Days:
        days = 30;
        break;
    case efkNotOverdue:
    case efkOverdue:
    case efkHighPriority:
        break;
    // efkAll and any stored value outside the kinds land here: no condition.
    default:
        return QString();
    }

    const TkwConnectionBase *conn = GetCurrConnection();
    if (FFilterKind == efkHighPriority)
        return QStringLiteral("C_Priority >= ") + conn->IntToSQL(vxpHigh);
    const TDateTime today = TDateUtils::DateOf(TVxTimer::Now());
    if (FFilterKind == efkNotOverdue)
        return QStringLiteral("C_StartTime >= ") + conn->DateTimeToSQL(today);
    if (FFilterKind == efkOverdue)
        return QStringLiteral("C_StartTime < ") + conn->DateTimeToSQL(today);
    // A half-open window from today's midnight. For example, Today (days 1) covers [today, today +
    // 1), so 23:59 today matches and midnight tomorrow does not.
    return Format(QStringLiteral("C_StartTime >= %0:s AND C_StartTime < %1:s"),
                  {conn->DateTimeToSQL(today), conn->DateTimeToSQL(today + days)});
}
