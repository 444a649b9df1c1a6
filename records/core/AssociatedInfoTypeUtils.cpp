/*
 * Builds the SQL text that reads, deletes and inserts link rows, naming the view and the link
 * column from TypeWord. Format fills the placeholders, and indexed ones such as %0:s let one
 * argument appear several times. Both find statements share FindAssociatedInfosSQL, which takes
 * the type ID and the key as ready text. This lets one template serve both literal numbers and "?"
 * parameters.
 */
#include "records/core/AssociatedInfoTypeUtils.h"

#include "persistence/gateway/KeyBatches.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

QString TAssociatedInfoTypeUtils::TypeWord(TAssociatedInfoType AType)
{
    switch (AType) {
    case TAssociatedInfoType::iaitContact:
        return QStringLiteral("Contact");
    case TAssociatedInfoType::iaitFolder:
        return QStringLiteral("Folder");
    }
    // Reached only by a value outside the two enumerators, because each enumerator returns inside
    // the switch.
    throw EArgumentOutOfRangeException();
}

QString TAssociatedInfoTypeUtils::LinkViewName(TAssociatedInfoType AType)
{
    return QStringLiteral("V_Info") + TypeWord(AType);
}

QString TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType AType, int AInfoTypeID, int AInfoID)
{
    // Example: (iaitFolder, 3, 42) gives "DELETE FROM V_InfoFolder WHERE C_InfoTypeID = 3 AND
    // C_InfoID = 42".
    return Format(QStringLiteral("DELETE FROM V_Info%s WHERE C_InfoTypeID = %d AND C_InfoID = %d"),
                  {TypeWord(AType), AInfoTypeID, AInfoID});
}

QString TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType AType, int AInfoTypeID,
                                                              const QList<int> &AInfoIDs)
{
    // An empty list would give "IN ()", which is not valid SQL. The upper bound holds each
    // statement to TKeyBatches::MaxInListCount keys, joined by TKeyBatches::Join.
    if (AInfoIDs.isEmpty() || AInfoIDs.size() > TKeyBatches::MaxInListCount)
        throw EArgumentOutOfRangeException();
    return Format(QStringLiteral("DELETE FROM V_Info%s WHERE C_InfoTypeID = %d AND C_InfoID IN (%s)"),
                  {TypeWord(AType), AInfoTypeID, TKeyBatches::Join(AInfoIDs)});
}

QString TAssociatedInfoTypeUtils::FindAssociatedInfosSQL(TAssociatedInfoType AType, const QString &ANameFieldName,
                                                         const QString &AInfoTypeID, const QString &AInfoID)
{
    // From the record's link rows (found by the link key) to each linked row
    // by its key, so the engine never walks the linked table. Each row comes
    // once (the link key holds the linked key) and in key order.
    QString sql = Format(QStringLiteral("SELECT r.C_ID, r.%0:s FROM V_Info%1:s x JOIN T_%1:s r ON r.C_ID = "
                                        "x.C_%1:sID WHERE x.C_InfoTypeID = %2:s AND x.C_InfoID = %3:s "
                                        "ORDER BY x.C_%1:sID"),
                         {ANameFieldName, TypeWord(AType), AInfoTypeID, AInfoID});
    // Other users' private contacts stay hidden.
    sql.replace(QStringLiteral("T_Contact"), QStringLiteral("V_Contact"), Qt::CaseInsensitive);
    return sql;
}

QString TAssociatedInfoTypeUtils::GetFindAssociatedInfosSQL(TAssociatedInfoType AType, const QString &ANameFieldName,
                                                            int AInfoID, int AInfoTypeID)
{
    // Takes the key before the type ID, but hands them to the helper type ID first, matching the
    // order of the WHERE clause.
    return FindAssociatedInfosSQL(AType, ANameFieldName, QString::number(AInfoTypeID), QString::number(AInfoID));
}

QString TAssociatedInfoTypeUtils::GetFindAssociatedInfosParamSQL(TAssociatedInfoType AType,
                                                                 const QString &ANameFieldName)
{
    // Both values become "?", so the caller binds the type ID first and then the record key.
    return FindAssociatedInfosSQL(AType, ANameFieldName, QStringLiteral("?"), QStringLiteral("?"));
}

QString TAssociatedInfoTypeUtils::GetInsertAssociatedInfoSQL(TAssociatedInfoType AType, int AInfoTypeID,
                                                             int AAssociatedInfoID, int AInfoID)
{
    // The values put the record key before the linked key: (iaitContact, 3, 7, 42) gives "...
    // (C_InfoTypeID, C_InfoID, C_ContactID) VALUES (3, 42, 7)".
    return Format(QStringLiteral("INSERT INTO V_Info%0:s (C_InfoTypeID, C_InfoID, C_%0:sID) VALUES (%1:d, %2:d, %3:d)"),
                  {TypeWord(AType), AInfoTypeID, AInfoID, AAssociatedInfoID});
}

QString TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosParamSQL(TAssociatedInfoType AType)
{
    // Same placeholder order as the literal delete: type ID, then record key.
    return Format(QStringLiteral("DELETE FROM V_Info%s WHERE C_InfoTypeID = ? AND C_InfoID = ?"), {TypeWord(AType)});
}

QString TAssociatedInfoTypeUtils::GetInsertAssociatedInfoParamSQL(TAssociatedInfoType AType)
{
    return Format(QStringLiteral("INSERT INTO V_Info%0:s (C_InfoTypeID, C_InfoID, C_%0:sID) VALUES (?, ?, ?)"),
                  {TypeWord(AType)});
}
