/*
 * Builds SQL conditions for folder queries and runs them through the inherited FindByWhere and
 * GetFieldValue on the current connection. Every function is static and takes the table and key
 * names from TFolder's class. Lists of one level share the CLevelOrder sort. Existence tests only
 * check whether the query gives a first row.
 */
#include "records/types/FolderGateway.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/types/Folder.h"

namespace {
// C_IsDefault sorts first, which puts the default folder after the other folders of its level.
// C_Order then sorts within each group.
const QString CLevelOrder = QStringLiteral("C_IsDefault,C_Order");
} // namespace

QString TFolderGateway::TableName()
{
    return TFolder::ClassType().GetTableName();
}

QString TFolderGateway::KeyFieldName()
{
    return TFolder::ClassType().GetKeyFieldName();
}

QString TFolderGateway::ChildrenCondition(int AInfoTypeID, int AParentID)
{
    // For type 8 under parent 5 this gives "C_InfoTypeID = 8 AND C_ParentID = 5". The null ID
    // becomes IS NULL instead, because a comparison with NULL matches no row in SQL.
    QString condition = Format(QStringLiteral("C_InfoTypeID = %d AND "), {AInfoTypeID});
    if (AParentID == NullID)
        condition += QStringLiteral("C_ParentID IS NULL");
    else
        condition += Format(QStringLiteral("C_ParentID = %d"), {AParentID});
    return condition;
}

QString TFolderGateway::SubFolderCondition(int AInfoTypeID, int AParentID, const QString &AName)
{
    // The name goes through the connection's StrToSQL, so it is written as that database's string
    // literal rather than pasted in as raw text.
    const QString name = GetCurrConnection()->StrToSQL(AName);
    if (AParentID == NullID)
        return Format(QStringLiteral("(C_InfoTypeID = %d) AND (C_ParentID IS NULL) AND (C_Name = %s)"),
                      {AInfoTypeID, name});
    return Format(QStringLiteral("(C_InfoTypeID = %d) AND (C_ParentID = %d) AND (C_Name = %s)"),
                  {AInfoTypeID, AParentID, name});
}

IDataSetSourcePtr TFolderGateway::FindRoot(int AInfoTypeID, TkwDataSetType ADataSetType)
{
    return FindChildren(AInfoTypeID, NullID, ADataSetType);
}

IDataSetSourcePtr TFolderGateway::FindChildren(int AInfoTypeID, int AParentID, TkwDataSetType ADataSetType)
{
    return FindByWhere(TableName(), ChildrenCondition(AInfoTypeID, AParentID), ADataSetType, QStringLiteral("*"),
                       CLevelOrder);
}

IDataSetSourcePtr TFolderGateway::FindAllByInfoTypeID(int AInfoTypeID, TkwDataSetType ADataSetType)
{
    return FindByWhere(TableName(), Format(QStringLiteral("C_InfoTypeID = %d"), {AInfoTypeID}), ADataSetType,
                       QStringLiteral("*"), CLevelOrder);
}

IDataSetSourcePtr TFolderGateway::FindAllDefaults(TkwDataSetType ADataSetType)
{
    // The true literal comes from the connection, which decides how the database spells booleans.
    // Only three columns are read and no order is given, because GetDefaultFolder and
    // DomainUpdated find rows with Locate on C_InfoTypeID.
    return FindByWhere(TableName(),
                       Format(QStringLiteral("C_IsDefault = %s"), {GetCurrConnection()->BoolToSQL(true)}),
                       ADataSetType, QStringLiteral("C_ID,C_InfoTypeID,C_Name"));
}

IDataSetSourcePtr TFolderGateway::FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType)
{
    // Standard users read link rows only through V_InfoFolder.
    const QString condition =
        Format(QStringLiteral("EXISTS (SELECT C_InfoID FROM V_InfoFolder WHERE C_InfoTypeID = %d AND C_InfoID = %d "
                              "AND C_FolderID = %s.C_ID)"),
               {AInfoTypeID, AInfoID, TableName()});
    // The result is sorted by name rather than by CLevelOrder, because it lists the folders of one
    // record and not one level of the tree.
    return FindByWhere(TableName(), condition, ADataSetType, QStringLiteral("*"), QStringLiteral("C_Name"));
}

bool TFolderGateway::ContainsSubFolder(int AInfoTypeID, int AParentID, const QString &AName)
{
    // Only the key column is read, since all that matters is whether any row exists.
    const IDataSetSourcePtr rows = FindByWhere(TableName(), SubFolderCondition(AInfoTypeID, AParentID, AName),
                                               dstReader, KeyFieldName());
    return !rows->Eof();
}

bool TFolderGateway::HasSubFolder(int AInfoTypeID, int AParentID)
{
    return !FindChildren(AInfoTypeID, AParentID, dstReader)->Eof();
}

int TFolderGateway::GetFolderOrder(int AFolderID)
{
    const Variant value = GetFieldValue(TableName(), KeyFieldName(), AFolderID, QStringLiteral("C_Order"));
    // A NULL C_Order maps to the null ID, the value DoBeforeSave treats as unset.
    return value.isNull() ? NullID : value.toInt();
}

bool TFolderGateway::GetFolderVisible(int AFolderID)
{
    const Variant value = GetFieldValue(TableName(), KeyFieldName(), AFolderID, QStringLiteral("C_Visible"));
    // Any nonzero value counts as visible, and NULL counts as hidden.
    return !value.isNull() && value.toInt() != 0;
}

int TFolderGateway::GetNextOrder()
{
    // Max runs over the whole table, not over one record type, so order numbers grow across all
    // folders of the file. With orders 3 and 7 stored, the next is 8. An empty table gives one row
    // whose MaxOrder is NULL, so the result is 1.
    const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
        Format(QStringLiteral("SELECT Max(C_Order) AS MaxOrder FROM %s"), {TableName()}), dstReader);
    if (rows->Eof())
        return 1;
    const TField *maxOrder = rows->FieldByName(u"MaxOrder");
    return maxOrder->IsNull() ? 1 : maxOrder->AsInteger() + 1;
}
