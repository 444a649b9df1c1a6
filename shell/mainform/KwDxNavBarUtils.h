#pragma once

#include <QtCore/QString>

class TNavBar;
class TNavBarGroup;

class TkwDxNavBarUtils
{
public:
    TkwDxNavBarUtils() = delete;

    // The first group of the bar whose name equals AGroupName, letter case
    // ignored; nullptr when none does (or without a bar).
    static TNavBarGroup *FindNavBarGroup(const TNavBar *ANavBar, const QString &AGroupName);
};
