#pragma once

#include "shell/infoview/ImportableFieldInfoProvider.h"

#include <QtCore/QString>

// Whether a column of an import file means a field of the record type.
// Held through std::shared_ptr.
class IImportFieldMatchRule
{
public:
    virtual ~IImportFieldMatchRule() = default;
    virtual bool Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo) = 0;
};
