#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

class TObject;

// What validation needs of a record.
class IRecordGettable
{
public:
    virtual ~IRecordGettable() = default;
    virtual TObject *GetRecordObject() = 0;
    virtual QString GetTableName() const = 0;
    virtual QString GetKeyFieldName() const = 0;
    virtual int GetKey() const = 0;
    // The column's value; a null Variant for NULL.
    virtual Variant GetFieldValue(const QString &AFieldName) const = 0;
};
