#pragma once

#include <QtCore/QString>

// One city of a state in the region lists: its postal code and telephone
// area code as the region file gives them.
class TCityInfo
{
public:
    TCityInfo(const QString &AZipCode, const QString &AAreaCode) : FZipCode(AZipCode), FAreaCode(AAreaCode) {}

    const QString &ZipCode() const { return FZipCode; }
    const QString &AreaCode() const { return FAreaCode; }

private:
    QString FZipCode;
    QString FAreaCode;
};
