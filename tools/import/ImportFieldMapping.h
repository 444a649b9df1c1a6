#pragma once

#include <QtCore/QString>

// The field each column of an import file goes to. Held through
// std::shared_ptr.
class IImportFieldMapping
{
public:
    virtual ~IImportFieldMapping() = default;
    // The target field name of the column (the first column of that name,
    // letter case ignored); empty when the column is not imported or unknown.
    virtual QString GetTargetFieldName(const QString &ASourceFieldName) = 0;
    // Changes the target of the column; nothing for an unknown column.
    virtual void SetTargetFieldName(const QString &ASourceFieldName, const QString &ATargetFieldName) = 0;
};
