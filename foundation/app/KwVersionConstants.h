#pragma once

#include <QtCore/QString>

// The version information of this program, fixed when it is built (in place
// of a version resource inside the program file).
struct TkwVersionConstants
{
    int MajorVer;
    int MinorVer;
    int ReleaseVer;
    int BuildVer;
    // The product's first year, for its copyright line.
    int FirstYear;

    // The string value of AKey ("CompanyName", "FileDescription",
    // "FileVersion", "InternalName", "LegalCopyright", "LegalTrademarks",
    // "OriginalFilename", "ProductName", "ProductVersion", "Comments"; letter case
    // ignored); false for any other key.
    bool Value(const QString &AKey, QString &AValue) const;

    // The constants of this build.
    static const TkwVersionConstants &Program();
};
