#pragma once

#include <QtCore/QString>

// The filter a navigator pane puts on the record list it shows (its filter
// frame's choice), as text to keep and as an SQL condition.
class IInfoViewFilterInfo
{
public:
    virtual ~IInfoViewFilterInfo() = default;
    virtual void GetFilterInfo(QString &AFilterInfo) = 0;
    virtual void SetFilterInfo(const QString &AFilterInfo) = 0;
    // Empty when nothing is filtered.
    virtual void GetFilterAsSQL(QString &AFilterSQL) = 0;
};
