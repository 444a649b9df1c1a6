#pragma once

#include <QtCore/QStringList>

// Drops the columns a search never looks in (keys, link texts, photos,
// settings and stored bounds) from a list of column names before a search
// renders its SQL. Names are compared ignoring letter case; the kept names
// keep their order.
class TVxFindUtils
{
public:
    TVxFindUtils() = delete;

    static QStringList GetFindableTextFieldNames(const QStringList &ANames);
    static QStringList GetFindableDateFieldNames(const QStringList &ANames);
};
