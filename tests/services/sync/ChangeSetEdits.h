#pragma once

#include "services/sync/JSONDataSetFields.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

// A change set with one value of its first updated row replaced.
inline QJsonObject ChangeSetWithValue(QJsonObject AChangeSet, const QString &AColumn, const QJsonValue &AValue)
{
    QJsonObject updated = AChangeSet.value(QStringLiteral("Updated")).toObject();
    const TJSONDataSetFields fields(updated.value(QStringLiteral("Fields")).toArray());
    QJsonArray data = updated.value(QStringLiteral("Data")).toArray();
    QJsonArray row = data.at(0).toArray();
    row.replace(fields.GetFieldIndex(AColumn), AValue);
    data.replace(0, row);
    updated.insert(QStringLiteral("Data"), data);
    AChangeSet.insert(QStringLiteral("Updated"), updated);
    return AChangeSet;
}

// A change set that deletes the row of AGUID.
inline QJsonObject ChangeSetWithDeleted(QJsonObject AChangeSet, const QString &AGUID)
{
    QJsonObject deleted = AChangeSet.value(QStringLiteral("Deleted")).toObject();
    deleted.insert(QStringLiteral("Data"), QJsonArray{QJsonArray{AGUID}});
    AChangeSet.insert(QStringLiteral("Deleted"), deleted);
    return AChangeSet;
}

// A change set whose second updated row lacks its last value.
inline QJsonObject ChangeSetWithShortRow(QJsonObject AChangeSet)
{
    QJsonObject updated = AChangeSet.value(QStringLiteral("Updated")).toObject();
    QJsonArray data = updated.value(QStringLiteral("Data")).toArray();
    QJsonArray row = data.at(1).toArray();
    row.removeLast();
    data.replace(1, row);
    updated.insert(QStringLiteral("Data"), data);
    AChangeSet.insert(QStringLiteral("Updated"), updated);
    return AChangeSet;
}
