/*
 * Checks uniqueness against one database table. ExistsCondition turns field names separated by
 * semicolons and their values into a WHERE text, adding exclusions for the given key and for the
 * object's own key. RecordExists hands that text to TDataGateway::ExistsByWhere.
 */
#include "persistence/gateway/RecordFinder.h"

#include "persistence/gateway/DataGateway.h"
#include "persistence/domain/DomainObject.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"

#include <QtCore/QStringList>

TRecordFinder::TRecordFinder(TkwConnectionBase *AConn, const QString &ATableName, const QString &AKeyFieldName)
    : FConn(AConn), FTableName(ATableName), FKeyFieldName(AKeyFieldName)
{
}

QString TRecordFinder::ExistsCondition(const QString &AFieldNames, const Variant &AFieldValues, TObject *AObject,
                                       int AKey) const
{
    const QStringList names = AFieldNames.split(QLatin1Char(';'));
    QVariantList values;
    if (names.size() == 1) {
        // With one name the value is used as it is, even when it is a list.
        values.append(AFieldValues);
    } else {
        // A list of values only (QVariant would make a list of a text's characters).
        const int type = AFieldValues.typeId();
        if (type == QMetaType::QVariantList || type == QMetaType::QStringList)
            values = AFieldValues.toList();
        // Extra values beyond the names are ignored.
        if (values.size() < names.size())
            throw EConvertError(QStringLiteral("%1 values for the %2 fields %3")
                                    .arg(values.size())
                                    .arg(names.size())
                                    .arg(AFieldNames));
    }

    QStringList conditions;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names[i].trimmed();
        const Variant &value = values[i];
        // = NULL never matches in SQL, so a null value is tested with IS NULL.
        if (value.isNull())
            conditions.append(QLatin1Char('(') + name + QStringLiteral(" IS NULL)"));
        else
            conditions.append(QLatin1Char('(') + name + QLatin1Char('=') + FConn->VarToSQL(value) +
                              QLatin1Char(')'));
    }
    // Example: names "A; B" with values [x, null] give (A=<x as SQL>) AND (B IS NULL).
    QString where = conditions.join(QStringLiteral(" AND "));

    // Example: AKey 7 adds AND (<key field><>7), so the row being checked is not counted as
    // another row.
    if (AKey != NullID)
        where += QStringLiteral(" AND (") + FKeyFieldName + QStringLiteral("<>") + FConn->IntToSQL(AKey) +
                 QLatin1Char(')');
    if (auto *object = dynamic_cast<TDomainObject *>(AObject)) {
        const int objectKey = object->GetKey();
        // This is skipped when the object's key equals AKey, so the same exclusion is not written
        // twice.
        if (objectKey != AKey)
            where += QStringLiteral(" AND (") + FKeyFieldName + QStringLiteral("<>") + FConn->IntToSQL(objectKey) +
                     QLatin1Char(')');
    }
    return where;
}

bool TRecordFinder::RecordExists(const QString &AFieldNames, const Variant &AFieldValues, TObject *AObject,
                                 int AKey)
{
    return TDataGateway::ExistsByWhere(FConn, FTableName, ExistsCondition(AFieldNames, AFieldValues, AObject, AKey),
                                       QStringLiteral("*"));
}
