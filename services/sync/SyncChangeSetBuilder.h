#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QJsonObject>

class TSyncLocalFile;
struct TSyncTableInfo;

// The change set of one table that the other side lacks: "Updated" (rows
// not received in this exchange, changed after ALastSyncTime, with the GUIDs
// of their folder, parent or owner) and "Deleted" (the deletion log since
// then; nothing on a first exchange, when ALastSyncTime is null).
class TSyncChangeSetBuilder
{
public:
    TSyncChangeSetBuilder() = delete;

    // An empty object when neither part has rows.
    static QJsonObject Build(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable, TDateTime ALastSyncTime);
};
