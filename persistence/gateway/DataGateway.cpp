/*
 * Builds SELECT statements from table, key, column and condition texts with Format, whose numbered
 * placeholders let the arguments come in a different order from the text. Each operation builds
 * its SQL with the matching SQL method and sends it to the given connection with ExecuteQuery.
 * FindByKeys is the exception when there are many keys: it removes repeated keys, splits them with
 * TKeyBatches and sends one statement per batch through ExecuteQueryParts. The existence checks
 * and GetFieldValue read the result as a reader and look only at whether a first row exists.
 */
#include "persistence/gateway/DataGateway.h"

#include "persistence/gateway/KeyBatches.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include "platform/dataset/DatabaseError.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace {

// The keys in their order, each once.
QList<int> UniqueKeys(const QList<int> &AKeys)
{
    // Example: [5, 3, 5, 7] gives [5, 3, 7], because the first place of each key is kept.
    QList<int> keys;
    keys.reserve(AKeys.size());
    QSet<int> seen;
    for (int key : AKeys)
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    return keys;
}

} // namespace

QString TDataGateway::OrderByPart(const QString &AOrderByColumns)
{
    // With no order columns the statement ends in a blank instead of an ORDER BY.
    if (AOrderByColumns.isEmpty())
        return QString();
    return Format(QStringLiteral("ORDER BY %s"), {AOrderByColumns});
}

QString TDataGateway::FindSQL(const QString &ATableName, const QString &AKeyFieldName, int AKey,
                              const QString &AColumns)
{
    // Example: table T, key field ID, key 7, columns * gives SELECT * FROM T WHERE ID = 7.
    return Format(QStringLiteral("SELECT %3:s FROM %0:s WHERE %1:s = %2:d"),
                  {ATableName, AKeyFieldName, AKey, AColumns});
}

QString TDataGateway::FindAllSQL(const QString &ATableName, const QString &AColumns, const QString &AOrderByColumns)
{
    return Format(QStringLiteral("SELECT %1:s FROM %0:s %2:s"), {ATableName, AColumns, OrderByPart(AOrderByColumns)});
}

QString TDataGateway::FindByKeysSQL(const QString &ATableName, const QString &AKeyFieldName, const QList<int> &AKeys,
                                    const QString &AColumns)
{
    if (AKeys.isEmpty())
        return Format(QStringLiteral("SELECT %1:s FROM %0:s WHERE 1<>1"), {ATableName, AColumns});
    // Example: keys [1, 2] give SELECT * FROM T WHERE ID IN (1,2).
    return Format(QStringLiteral("SELECT %3:s FROM %0:s WHERE %1:s IN (%2:s)"),
                  {ATableName, AKeyFieldName, TKeyBatches::Join(AKeys), AColumns});
}

QString TDataGateway::FindByWhereSQL(const QString &ATableName, const QString &AWhere, const QString &AColumns,
                                     const QString &AOrderByColumns)
{
    QString sql = Format(QStringLiteral("SELECT %2:s FROM %0:s WHERE %1:s %3:s"),
                         {ATableName, AWhere, AColumns, OrderByPart(AOrderByColumns)});
    if (AWhere.isEmpty()) {
        // The statement's own "WHERE " follows "SELECT <columns> FROM <table> "
        // (a "WHERE " inside the column list or the table text stays).
        const qsizetype at = QStringLiteral("SELECT %1 FROM %2 ").arg(AColumns, ATableName).size();
        sql.remove(at, 6);
    }
    return sql;
}

QString TDataGateway::ExistsByWhereSQL(TkwConnectionBase *AConn, const QString &ATableName, const QString &AWhere,
                                       const QString &AColumns)
{
    // Argument 3 is the connection's top clause and argument 2 is the columns, so the text is
    // SELECT <top clause> 1 <columns> FROM <table> WHERE <condition>, which asks for a single row.
    return Format(QStringLiteral("SELECT %3:s 1 %2:s FROM %0:s WHERE %1:s"),
                  {ATableName, AWhere, AColumns, AConn->GetTopClause()});
}

IDataSetSourcePtr TDataGateway::Find(TkwConnectionBase *AConn, const QString &ATableName,
                                     const QString &AKeyFieldName, int AKey, TkwDataSetType ADataSetType,
                                     const QString &AColumns)
{
    return AConn->ExecuteQuery(FindSQL(ATableName, AKeyFieldName, AKey, AColumns), ADataSetType);
}

IDataSetSourcePtr TDataGateway::FindAll(TkwConnectionBase *AConn, const QString &ATableName,
                                        TkwDataSetType ADataSetType, const QString &AColumns,
                                        const QString &AOrderByColumns)
{
    return AConn->ExecuteQuery(FindAllSQL(ATableName, AColumns, AOrderByColumns), ADataSetType);
}

IDataSetSourcePtr TDataGateway::FindByKeys(TkwConnectionBase *AConn, const QString &ATableName,
                                           const QString &AKeyFieldName, const QList<int> &AKeys,
                                           TkwDataSetType ADataSetType, const QString &AColumns)
{
    // A key asked twice comes back once, also when its two places fall into
    // different batches.
    const QList<int> keys = UniqueKeys(AKeys);
    const QList<QList<int>> batches = TKeyBatches::Split(keys);
    // No keys give no batches, and that case also uses the single statement, which is the 1<>1
    // one.
    if (batches.size() <= 1)
        return AConn->ExecuteQuery(FindByKeysSQL(ATableName, AKeyFieldName, keys, AColumns), ADataSetType);

    // More keys than one IN list takes: one result of a statement per batch,
    // which the connection reads again as a whole (refresh, re-sort, re-query).
    QStringList statements;
    statements.reserve(batches.size());
    for (const QList<int> &batch : batches)
        statements.append(FindByKeysSQL(ATableName, AKeyFieldName, batch, AColumns));
    return AConn->ExecuteQueryParts(statements, ADataSetType);
}

IDataSetSourcePtr TDataGateway::FindByWhere(TkwConnectionBase *AConn, const QString &ATableName,
                                            const QString &AWhere, TkwDataSetType ADataSetType,
                                            const QString &AColumns, const QString &AOrderByColumns)
{
    return AConn->ExecuteQuery(FindByWhereSQL(ATableName, AWhere, AColumns, AOrderByColumns), ADataSetType);
}

IDataSetSourcePtr TDataGateway::FindByFieldValue(TkwConnectionBase *AConn, const QString &ATableName,
                                                 const QString &AFieldName, int AFieldValue,
                                                 TkwDataSetType ADataSetType, const QString &AColumns)
{
    // The integer is written without quotes.
    return FindByWhere(AConn, ATableName, Format(QStringLiteral("%s = %d"), {AFieldName, AFieldValue}),
                       ADataSetType, AColumns, QString());
}

IDataSetSourcePtr TDataGateway::FindByFieldValue(TkwConnectionBase *AConn, const QString &ATableName,
                                                 const QString &AFieldName, const QString &AFieldValue,
                                                 TkwDataSetType ADataSetType, const QString &AColumns)
{
    // The text is made into an SQL literal by the connection before it goes into the condition.
    return FindByWhere(AConn, ATableName,
                       Format(QStringLiteral("%s = %s"), {AFieldName, AConn->StrToSQL(AFieldValue)}), ADataSetType,
                       AColumns, QString());
}

bool TDataGateway::ExistsByWhere(TkwConnectionBase *AConn, const QString &ATableName, const QString &AWhere,
                                 const QString &AColumns)
{
    IDataSetSourcePtr source =
        AConn->ExecuteQuery(ExistsByWhereSQL(AConn, ATableName, AWhere, AColumns), dstReader);
    // A missing source counts as no row.
    return source && !source->Eof();
}

bool TDataGateway::FieldValueExists(TkwConnectionBase *AConn, const QString &ATableName, const QString &AFieldName,
                                    const QString &AFieldValue)
{
    // Only the searched column is read, not the whole row.
    return ExistsByWhere(AConn, ATableName,
                         Format(QStringLiteral("%s = %s"), {AFieldName, AConn->StrToSQL(AFieldValue)}), AFieldName);
}

Variant TDataGateway::GetFieldValue(TkwConnectionBase *AConn, const QString &ATableName,
                                    const QString &AKeyFieldName, int AKey, const QString &AFieldName)
{
    // Only AFieldName is selected, so it is field 0 of the result.
    IDataSetSourcePtr source = Find(AConn, ATableName, AKeyFieldName, AKey, dstReader, AFieldName);
    if (!source || source->Eof())
        return Variant();
    return source->Fields().Field(0)->Value();
}
