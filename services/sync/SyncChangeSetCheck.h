#pragma once

#include "services/sync/SyncChangeSet.h"

#include <QtCore/QString>

class TSyncLocalFile;
struct TSyncTableInfo;

// The check of a whole received change set before any of it is written:
// a JSON object with "Updated" ("Fields" of texts, "Data" of rows as long as
// "Fields") and "Deleted" ("Fields", "Data" of rows whose first value is a
// braced GUID); every updated row with a braced C_GUID and a
// C_LastModificationTime; the GUID references (folder, parent, event, owner)
// braced or empty; each value of a column the local table has of that
// column's kind; no default folder received or deleted.
class TSyncChangeSetCheck
{
public:
    TSyncChangeSetCheck() = delete;

    // True with AChangeSet filled; false with AError saying what is wrong.
    static bool Check(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable, const QString &AText,
                      TSyncChangeSet &AChangeSet, QString &AError);
    // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" of hexadecimal digits.
    static bool IsBracedGUID(const QString &AText);
};
