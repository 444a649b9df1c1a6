#pragma once

#include "platform/core/TObject.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/FilterExpression.h"

#include <QtCore/QString>

// A saved state of a domain data set: its filters, the filtered flag, the
// filter options and the position, as BackupState takes them.
class TDomainDataSetState : public TObject
{
public:
    bool Filtered = false;
    QString Filter;
    QString BaseFilter;
    TBookmark Bookmark;
    TFilterOptions FilterOptions = 0;
};
