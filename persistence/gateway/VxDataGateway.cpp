/*
 * Runs the TDataGateway operations on the current connection, which GetCurrConnection supplies
 * anew on each call, so a change of the current connection applies from the next call on.
 */
#include "persistence/gateway/VxDataGateway.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/gateway/DataGateway.h"
#include "persistence/domain/DomainClass.h"

IDataSetSourcePtr TVxDataGateway::Find(const QString &ATableName, const QString &AKeyFieldName, int AKey,
                                       TkwDataSetType ADataSetType, const QString &AColumns)
{
    return TDataGateway::Find(GetCurrConnection(), ATableName, AKeyFieldName, AKey, ADataSetType, AColumns);
}

IDataSetSourcePtr TVxDataGateway::FindAll(const QString &ATableName, TkwDataSetType ADataSetType,
                                          const QString &AColumns, const QString &AOrderByColumns)
{
    return TDataGateway::FindAll(GetCurrConnection(), ATableName, ADataSetType, AColumns, AOrderByColumns);
}

IDataSetSourcePtr TVxDataGateway::FindByKeys(const QString &ATableName, const QString &AKeyFieldName,
                                             const QList<int> &AKeys, TkwDataSetType ADataSetType,
                                             const QString &AColumns)
{
    // Repeated keys are removed and long lists are batched inside TDataGateway::FindByKeys.
    return TDataGateway::FindByKeys(GetCurrConnection(), ATableName, AKeyFieldName, AKeys, ADataSetType, AColumns);
}

IDataSetSourcePtr TVxDataGateway::FindByWhere(const QString &ATableName, const QString &AWhere,
                                              TkwDataSetType ADataSetType, const QString &AColumns,
                                              const QString &AOrderByColumns)
{
    return TDataGateway::FindByWhere(GetCurrConnection(), ATableName, AWhere, ADataSetType, AColumns,
                                     AOrderByColumns);
}

IDataSetSourcePtr TVxDataGateway::FindByFieldValue(const QString &ATableName, const QString &AFieldName,
                                                   int AFieldValue, TkwDataSetType ADataSetType,
                                                   const QString &AColumns)
{
    // The integer goes into the condition unquoted.
    return TDataGateway::FindByFieldValue(GetCurrConnection(), ATableName, AFieldName, AFieldValue, ADataSetType,
                                          AColumns);
}

IDataSetSourcePtr TVxDataGateway::FindByFieldValue(const QString &ATableName, const QString &AFieldName,
                                                   const QString &AFieldValue, TkwDataSetType ADataSetType,
                                                   const QString &AColumns)
{
    // The text is turned into an SQL literal by the current connection.
    return TDataGateway::FindByFieldValue(GetCurrConnection(), ATableName, AFieldName, AFieldValue, ADataSetType,
                                          AColumns);
}

bool TVxDataGateway::ExistsByWhere(const QString &ATableName, const QString &AWhere, const QString &AColumns)
{
    // The connection's top clause limits the query to one row.
    return TDataGateway::ExistsByWhere(GetCurrConnection(), ATableName, AWhere, AColumns);
}

bool TVxDataGateway::FieldValueExists(const QString &ATableName, const QString &AFieldName,
                                      const QString &AFieldValue)
{
    return TDataGateway::FieldValueExists(GetCurrConnection(), ATableName, AFieldName, AFieldValue);
}

Variant TVxDataGateway::GetFieldValue(const QString &ATableName, const QString &AKeyFieldName, int AKey,
                                      const QString &AFieldName)
{
    // A null Variant comes back when no row has the key.
    return TDataGateway::GetFieldValue(GetCurrConnection(), ATableName, AKeyFieldName, AKey, AFieldName);
}

bool TVxDataGateway::ContainsDomainObject(const TDomainClass &ADomainClass, int AKey)
{
    IDataSetSourcePtr source =
        Find(ADomainClass.GetTableName(), ADomainClass.GetKeyFieldName(), AKey, dstReader, QStringLiteral("*"));
    // A missing source or an empty result means the key is not in the table.
    return source && !source->Eof();
}
