#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The tips of the day of the current language: its tips file (TAppInfo's
// TipsFile, UTF-8 with the byte-order mark) lists in [Filter] "Contacts" the
// names of the tips that apply to this program, and in [Tips] one tip per
// line, Name=Text.
class TVxTips
{
public:
    TVxTips() = delete;

    // The tips of the current language's file.
    static QStringList GetTips();
    // The texts of the [Tips] whose names the filter lists (exact names), in
    // the order of [Tips]; none for a missing file or an empty filter.
    static QStringList GetTipsFromFile(const QString &AFile);
};
