#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The state of a list's filter strip and its SQL condition. The state is the
// published properties of the derived class (they are what is stored); each
// record type with a filter derives its own.
class TInfoViewFilter : public QObject
{
    Q_OBJECT

public:
    TInfoViewFilter() = default;
    ~TInfoViewFilter() override;

    // The WHERE text of the filter; empty for no filter.
    virtual QString GetAsSQL() const = 0;
};
