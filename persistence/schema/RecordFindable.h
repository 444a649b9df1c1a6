#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

class TObject;

// Does another row with these values exist? AFieldNames is ";"-separated;
// with several names AFieldValues is a QVariantList, one value per name.
// Rows with the key AKey (unless it is the null ID) and the row of AObject
// (a domain object) do not count.
class IRecordFindable
{
public:
    virtual ~IRecordFindable() = default;
    virtual bool RecordExists(const QString &AFieldNames, const Variant &AFieldValues, TObject *AObject,
                              int AKey) = 0;
};
