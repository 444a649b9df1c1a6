/*
 * Declares a class of static look-ups on database tables that cannot be instantiated. Each look-up
 * takes a table name and, for most, an optional column list, and returns a data-set source or a
 * single value.
 */
#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

// A forward declaration is enough here because the class appears only as a const reference
// parameter.
class TDomainClass;

// The gateway operations of TDataGateway on the connection of the open data
// file (GetCurrConnection). Record-type gateways derive from it.
class TVxDataGateway
{
public:
    // With the constructor deleted, no instance can exist, so every member is called on the class
    // itself.
    TVxDataGateway() = delete;

    // The column list defaults to "*", which selects every column of the table.
    static IDataSetSourcePtr Find(const QString &ATableName, const QString &AKeyFieldName, int AKey,
                                  TkwDataSetType ADataSetType, const QString &AColumns = QStringLiteral("*"));
    static IDataSetSourcePtr FindAll(const QString &ATableName, TkwDataSetType ADataSetType,
                                     const QString &AColumns = QStringLiteral("*"),
                                     const QString &AOrderByColumns = QString());
    static IDataSetSourcePtr FindByKeys(const QString &ATableName, const QString &AKeyFieldName,
                                        const QList<int> &AKeys, TkwDataSetType ADataSetType,
                                        const QString &AColumns = QStringLiteral("*"));
    static IDataSetSourcePtr FindByWhere(const QString &ATableName, const QString &AWhere,
                                         TkwDataSetType ADataSetType, const QString &AColumns = QStringLiteral("*"),
                                         const QString &AOrderByColumns = QString());
    static IDataSetSourcePtr FindByFieldValue(const QString &ATableName, const QString &AFieldName, int AFieldValue,
                                              TkwDataSetType ADataSetType,
                                              const QString &AColumns = QStringLiteral("*"));
    // This overload is chosen when the value is a string rather than an int; a string literal
    // argument converts to QString implicitly.
    static IDataSetSourcePtr FindByFieldValue(const QString &ATableName, const QString &AFieldName,
                                              const QString &AFieldValue, TkwDataSetType ADataSetType,
                                              const QString &AColumns = QStringLiteral("*"));
    static bool ExistsByWhere(const QString &ATableName, const QString &AWhere,
                              const QString &AColumns = QStringLiteral("*"));
    static bool FieldValueExists(const QString &ATableName, const QString &AFieldName, const QString &AFieldValue);
    // The result comes back as a Variant, so the caller must convert it to the field's actual
    // type.
    static Variant GetFieldValue(const QString &ATableName, const QString &AKeyFieldName, int AKey,
                                 const QString &AFieldName);

    // True when the class's table holds a row with that key.
    static bool ContainsDomainObject(const TDomainClass &ADomainClass, int AKey);
};
