#pragma once

#include "platform/core/DateTime.h"
#include "services/sync/JSONDataSetFields.h"

#include <QtCore/QJsonArray>
#include <QtCore/QStringList>

// A received change set of one table that passed the whole-set check.
struct TSyncChangeSet
{
    // The columns of the updated rows.
    TJSONDataSetFields Fields{QJsonArray()};
    // The updated rows, each as long as Fields.
    QList<QJsonArray> Updated;
    // The braced GUIDs of the deleted rows, in order.
    QStringList Deleted;
    // When each was deleted on the other side (as long as Deleted); the null
    // date where it did not say.
    QList<TDateTime> DeletedTimes;
};
