#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TkwConnectionBase;

// The read side of the persistence layer: class operations that turn a table
// name, a key, a WHERE condition or a list of keys into SQL and run it on the
// given connection as a data set of the asked kind. Whatever the connection
// raises reaches the caller.
class TDataGateway
{
public:
    TDataGateway() = delete;

    // The row whose key field holds AKey (at most one).
    static IDataSetSourcePtr Find(TkwConnectionBase *AConn, const QString &ATableName, const QString &AKeyFieldName,
                                  int AKey, TkwDataSetType ADataSetType,
                                  const QString &AColumns = QStringLiteral("*"));
    // Every row, ordered by AOrderByColumns when that is not empty.
    static IDataSetSourcePtr FindAll(TkwConnectionBase *AConn, const QString &ATableName,
                                     TkwDataSetType ADataSetType, const QString &AColumns = QStringLiteral("*"),
                                     const QString &AOrderByColumns = QString());
    // The rows with these keys. No keys: an empty result with the asked
    // columns. Long key lists are asked in batches that the engine accepts;
    // the result holds the rows of the batches in the order they were asked.
    static IDataSetSourcePtr FindByKeys(TkwConnectionBase *AConn, const QString &ATableName,
                                        const QString &AKeyFieldName, const QList<int> &AKeys,
                                        TkwDataSetType ADataSetType, const QString &AColumns = QStringLiteral("*"));
    // The rows that meet AWhere; an empty condition selects every row.
    static IDataSetSourcePtr FindByWhere(TkwConnectionBase *AConn, const QString &ATableName, const QString &AWhere,
                                         TkwDataSetType ADataSetType, const QString &AColumns = QStringLiteral("*"),
                                         const QString &AOrderByColumns = QString());
    static IDataSetSourcePtr FindByFieldValue(TkwConnectionBase *AConn, const QString &ATableName,
                                              const QString &AFieldName, int AFieldValue,
                                              TkwDataSetType ADataSetType,
                                              const QString &AColumns = QStringLiteral("*"));
    static IDataSetSourcePtr FindByFieldValue(TkwConnectionBase *AConn, const QString &ATableName,
                                              const QString &AFieldName, const QString &AFieldValue,
                                              TkwDataSetType ADataSetType,
                                              const QString &AColumns = QStringLiteral("*"));
    // True when a row meets AWhere (asks for the first row only).
    static bool ExistsByWhere(TkwConnectionBase *AConn, const QString &ATableName, const QString &AWhere,
                              const QString &AColumns = QStringLiteral("*"));
    // True when some row holds the text AFieldValue in AFieldName.
    static bool FieldValueExists(TkwConnectionBase *AConn, const QString &ATableName, const QString &AFieldName,
                                 const QString &AFieldValue);
    // The column's value in the row with that key; a null Variant when no row has the key.
    static Variant GetFieldValue(TkwConnectionBase *AConn, const QString &ATableName, const QString &AKeyFieldName,
                                 int AKey, const QString &AFieldName);

    // The SQL texts the operations send (for tests and for code that needs
    // the statement itself).
    static QString FindSQL(const QString &ATableName, const QString &AKeyFieldName, int AKey,
                           const QString &AColumns);
    static QString FindAllSQL(const QString &ATableName, const QString &AColumns, const QString &AOrderByColumns);
    static QString FindByKeysSQL(const QString &ATableName, const QString &AKeyFieldName, const QList<int> &AKeys,
                                 const QString &AColumns);
    static QString FindByWhereSQL(const QString &ATableName, const QString &AWhere, const QString &AColumns,
                                  const QString &AOrderByColumns);
    static QString ExistsByWhereSQL(TkwConnectionBase *AConn, const QString &ATableName, const QString &AWhere,
                                    const QString &AColumns);

private:
    static QString OrderByPart(const QString &AOrderByColumns);
};
