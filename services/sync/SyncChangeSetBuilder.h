#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QJsonObject>

class TSyncLocalFile;
struct TSyncTableInfo;

// The change set of one table that the other side lacks: "Updated" (rows
// not received in this exchange, changed after ALastSyncTime, every row when
// it is null, with the GUIDs of their folder, parent or owner) and "Deleted"
// (the deletion log after ADeletedSince: one row a GUID, "C_InfoGUID" first
// and the latest "C_DeletedTime" of that GUID second, nothing when
// ADeletedSince is null). A deletion whose record is in the table again (an
// edit made after it won) is not sent.
class TSyncChangeSetBuilder
{
public:
    TSyncChangeSetBuilder() = delete;

    // An empty object when neither part has rows.
    static QJsonObject Build(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable, TDateTime ALastSyncTime,
                             TDateTime ADeletedSince);
    // The deletions since the same time as the rows.
    static QJsonObject Build(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable, TDateTime ALastSyncTime)
    {
        return Build(AFile, ATable, ALastSyncTime, ALastSyncTime);
    }
};
