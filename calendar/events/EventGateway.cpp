/*
 * Builds SQL text for event lookups on the current connection and runs it, returning either a data
 * set or a yes/no answer. Values become SQL literals through the connection (BoolToSQL,
 * DateTimeToSQL, StrToSQL), so the text fits its dialect. Only FindRemindingAnniversaryEvent
 * passes its values as query parameters. The range lookup is split in two: OccursInRangeWhere
 * composes the condition, and FindOccursInRange hands it to FindByWhere on the event view.
 */
#include "calendar/events/EventGateway.h"

#include "calendar/labels/EventTaskLabelTypes.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/gateway/DataGateway.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"

QString TEventGateway::EventTableName()
{
    return QStringLiteral("V_Event");
}

QString TEventGateway::OccursInRangeWhere(TDateTime AFromDate, TDateTime AToDate, const QString &AWhereClause)
{
    TkwConnectionBase *conn = GetCurrConnection();
    const QString notDeleted = conn->BoolToSQL(false);
    // AND binds tighter than OR, so the four lines are four alternatives inside one parenthesis.
    // The upper bound is the day after AToDate, compared with <, so an event starting on AToDate's
    // own day still qualifies. Placeholder %3 is the literal for false, used both for the
    // recycle-bin test and for the changed-occurrence flag.
    QString where = Format(
        QStringLiteral("(C_DeletedFlag = %3:s) AND ("
                       "(C_RecurrencePattern = %0:d) AND (C_StartTime >= %1:s) AND (C_StartTime < %2:s) OR "
                       "(C_RecurrencePattern = %0:d) AND (C_StartTime < %1:s) AND (C_EndTime > %1:s) OR "
                       "(C_RecurrencePattern <> %0:d) AND (C_HasSpecialItem = %3:s) AND (C_RecurrenceStartDate < %2:s) OR "
                       "(C_RecurrencePattern <> %0:d) AND (C_HasSpecialItem <> %3:s) )"),
        {int(rpOnce), conn->DateTimeToSQL(AFromDate), conn->DateTimeToSQL(TDateUtils::DayAfter(AToDate)), notDeleted});
    if (AWhereClause.isEmpty())
        return where;
    // The caller's own condition on the recycle bin replaces ours.
    if (AWhereClause.contains(QLatin1String("C_DeletedFlag"), Qt::CaseInsensitive)) {
        // This is exactly the prefix the template produced, so removing it leaves the
        // parenthesised alternatives whole. The search above ignores case, but this match need
        // not, because both texts come from the same Format call.
        const QString ours = Format(QStringLiteral("(C_DeletedFlag = %s) AND "), {notDeleted});
        const qsizetype at = where.indexOf(ours);
        if (at >= 0)
            where.remove(at, ours.size());
    }
    // The caller's clause gets its own parentheses, so an OR inside it cannot loosen the range
    // condition.
    return where + QStringLiteral(" AND (") + AWhereClause + u')';
}

IDataSetSourcePtr TEventGateway::FindOccursInRange(TDateTime AFromDate, TDateTime AToDate,
                                                   TkwDataSetType ADataSetType, const QString &AWhereClause,
                                                   const QString &AColumns, const QString &AOrderByColumns)
{
    return FindByWhere(EventTableName(), OccursInRangeWhere(AFromDate, AToDate, AWhereClause), ADataSetType,
                       AColumns, AOrderByColumns);
}

IDataSetSourcePtr TEventGateway::FindRemindingAnniversaryEvent(int AAnniversaryContactID,
                                                               TAnniversaryType AAnniversaryType,
                                                               TkwDataSetType ADataSetType,
                                                               bool AIncludeDeletedEvent)
{
    TkwConnectionBase *conn = GetCurrConnection();
    // The contact and the kind travel as parameters, so that the text is
    // prepared once for every contact saved.
    QString where = Format(QStringLiteral("EXISTS(SELECT * FROM V_ContactEvent ce WHERE ce.C_ContactID = ? AND "
                                          "ce.C_EventID = %s.C_ID AND ce.C_AnniversaryType = ?)"),
                           {EventTableName()});
    // Without the bin rows, the deleted-flag test is put in front of the EXISTS. With them, the
    // link in V_ContactEvent is the only filter.
    if (!AIncludeDeletedEvent)
        where.prepend(Format(QStringLiteral("C_DeletedFlag = %s AND "), {conn->BoolToSQL(false)}));
    // All columns and no order are requested. The two ? take the contact ID and then the kind as
    // an int.
    return conn->ExecuteQuery(TDataGateway::FindByWhereSQL(EventTableName(), where, QStringLiteral("*"), QString()),
                              {AAnniversaryContactID, int(AAnniversaryType)}, ADataSetType);
}

bool TEventGateway::HasSpecialItemInfo(int AEventID)
{
    return ExistsByWhere(QStringLiteral("V_EventItem"), Format(QStringLiteral("C_EventID = %d"), {AEventID}),
                         QStringLiteral("C_ID"));
}

bool TEventGateway::HasEvent(const QString &AContent, int ALabelID, TRecurrencePattern ARecurrencePattern,
                             int ARecurrenceFrequency, int ACalendarID)
{
    TkwConnectionBase *conn = GetCurrConnection();
    // Every column must match exactly. The subject goes through StrToSQL, so the database's own
    // text comparison decides equality.
    const QString where = Format(QStringLiteral("C_DeletedFlag = %s AND C_Subject = %s AND C_LabelID = %d AND "
                                                "C_RecurrencePattern = %d AND C_RecurrenceFrequency = %d AND "
                                                "C_CalendarID = %d"),
                                 {conn->BoolToSQL(false), conn->StrToSQL(AContent), ALabelID,
                                  int(ARecurrencePattern), ARecurrenceFrequency, ACalendarID});
    return ExistsByWhere(EventTableName(), where, QStringLiteral("C_ID"));
}

bool TEventGateway::ContainsHoliday()
{
    TkwConnectionBase *conn = GetCurrConnection();
    // The top clause with 1 asks for at most one row. The join keeps events whose label has the
    // holiday type, and any row read makes the answer true.
    const QString sql = Format(QStringLiteral("SELECT %s 1 T1.C_ID FROM %s T1, T_EventLabel T2 WHERE "
                                              "T1.C_DeletedFlag = %s AND T1.C_LabelID = T2.C_ID AND "
                                              "T2.C_LabelType = %d"),
                               {conn->GetTopClause(), EventTableName(), conn->BoolToSQL(false), int(eltHoliday)});
    return !conn->ExecuteQuery(sql, dstReader)->Eof();
}

bool TEventGateway::IsAnniversaryEventForContact(int AEventID)
{
    // There is no deleted-flag test, so an event in the recycle bin still counts while its link
    // exists.
    return ExistsByWhere(QStringLiteral("V_ContactEvent"), Format(QStringLiteral("C_EventID = %d"), {AEventID}));
}

int TEventGateway::GetContactIDOfAnniversaryEvent(int AEventID)
{
    TkwConnectionBase *conn = GetCurrConnection();
    const QString sql = Format(QStringLiteral("SELECT %s 1 C_ContactID FROM V_ContactEvent WHERE C_EventID = %d"),
                               {conn->GetTopClause(), AEventID});
    const IDataSetSourcePtr rows = conn->ExecuteQuery(sql, dstReader);
    // No row, or a NULL contact, gives NullID. With several links and no ORDER BY, the first row
    // the database returns decides.
    if (rows->Eof() || rows->Fields().Field(0)->IsNull())
        return NullID;
    return rows->Fields().Field(0)->AsInteger();
}
