#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QString>

// The columns of a received data-set object: each name of its "Fields"
// array mapped to its position (names compared without regard to case), and
// typed readers of one received row (a JSON array) that give their null
// value for JSON null, a missing column or a value of another kind.
class TJSONDataSetFields
{
public:
    explicit TJSONDataSetFields(const QJsonArray &AFields);

    int Count() const { return FNames.size(); }
    const QString &Name(int AIndex) const { return FNames[AIndex]; }
    // The position of a column; -1 when absent.
    int GetFieldIndex(const QString &AFieldName) const;
    bool IsNullValue(const QString &AFieldName, const QJsonArray &ARecord) const;

    bool GetBoolValue(const QString &AFieldName, const QJsonArray &ARecord) const;
    QString GetStrValue(const QString &AFieldName, const QJsonArray &ARecord) const;
    int GetIntValue(const QString &AFieldName, const QJsonArray &ARecord) const;
    qint64 GetInt64Value(const QString &AFieldName, const QJsonArray &ARecord) const;
    quint32 GetLongWordValue(const QString &AFieldName, const QJsonArray &ARecord) const;
    // The null ID for null.
    int GetIDValue(const QString &AFieldName, const QJsonArray &ARecord) const;
    double GetFloatValue(const QString &AFieldName, const QJsonArray &ARecord) const;
    // Days since 30 December 1899, rounded to the millisecond; the null date
    // for null.
    TDateTime GetDateTimeValue(const QString &AFieldName, const QJsonArray &ARecord) const;

    // Days rounded to the millisecond, so that times compared to the second
    // or the millisecond hold after the trip through a JSON number.
    static TDateTime RoundToMillisecond(double ADays);

private:
    QJsonValue ValueOf(const QString &AFieldName, const QJsonArray &ARecord) const;

    QList<QString> FNames;
    QHash<QString, int> FIndexes;
};
