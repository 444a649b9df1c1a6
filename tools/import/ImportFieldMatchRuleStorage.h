#pragma once

#include "shell/infoview/ImportableFieldInfoProvider.h"

#include <QtCore/QString>

// A rule file that learns the column names the user assigned to fields.
class IImportFieldMatchRuleStorage
{
public:
    virtual ~IImportFieldMatchRuleStorage() = default;
    // Learns a column name for a field (in memory until Save).
    virtual void AddMatchedFieldName(const QString &AMatchedFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo) = 0;
    // Replaces the rule file with the rules in memory.
    virtual void Save() = 0;
    virtual void SaveToFile(const QString &AFileName) = 0;
};
