/*
 * Queries of diary entries in the open data file: the entries of one day, their keys, and the
 * distinct year-month pairs. Each query skips rows flagged deleted and runs on the current
 * connection.
 */
#include "records/notes/DiaryGateway.h"

#include "foundation/dates/DateUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "records/notes/Diary.h"

QString TDiaryGateway::DiaryTableName()
{
    return TDiary::ClassType().GetTableName();
}

IDataSetSourcePtr TDiaryGateway::FindByDate(TkwDataSetType ADataSetType, TDateTime ADate)
{
    TkwConnectionBase *conn = GetCurrConnection();
    // Only the date part of ADate is compared, so 14:30 on a day matches the entries stored at
    // that day's midnight.
    const QString where = Format(QStringLiteral("C_DeletedFlag = %s AND C_Date = %s"),
                                 {conn->BoolToSQL(false), conn->DateTimeToSQL(TDateUtils::DateOf(ADate))});
    return FindByWhere(DiaryTableName(), where, ADataSetType);
}

QList<int> TDiaryGateway::GetDiaryIDsOfDate(TDateTime ADate)
{
    QList<int> ids;
    const IDataSetSourcePtr rows = FindByDate(dstReader, ADate);
    // A null reader yields an empty list rather than an error.
    if (!rows)
        return ids;
    // The key field is looked up once and then follows the reader's current row as Next advances.
    TField *id = rows->FieldByName(u"C_ID");
    for (; !rows->Eof(); rows->Next())
        ids.append(id->AsInteger());
    return ids;
}

TYearMonthPairDynArray TDiaryGateway::GetDiaryYearMonthList()
{
    TkwConnectionBase *conn = GetCurrConnection();
    const QString sql = Format(
        QStringLiteral("SELECT DISTINCT C_Year, C_Month FROM %s WHERE C_DeletedFlag = %s ORDER BY C_Year, C_Month"),
        {DiaryTableName(), conn->BoolToSQL(false)});
    TYearMonthPairDynArray pairs;
    const IDataSetSourcePtr rows = conn->ExecuteReader(sql);
    if (!rows)
        return pairs;
    TField *year = rows->FieldByName(u"C_Year");
    TField *month = rows->FieldByName(u"C_Month");
    for (; !rows->Eof(); rows->Next())
        pairs.append({year->AsInteger(), month->AsInteger()});
    return pairs;
}
