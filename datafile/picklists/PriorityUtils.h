#pragma once

#include <QtCore/QString>

class TImageComboBoxProperties;

// The priority of a record.
enum TVxPriority : int { vxpLowest = 0, vxpLow = 1, vxpNormal = 2, vxpHigh = 3, vxpHighest = 4 };

// The record priority as names, images and list entries, and back from text.
class TPriorityUtils
{
public:
    TPriorityUtils() = delete;

    // The product catalogue's name of the priority; empty outside 0..4.
    static QString GetPriorityName(TVxPriority APriority);
    // The shared image of the priority; -1 (no image) for normal and
    // outside 0..4.
    static int GetPriorityImageIndex(TVxPriority APriority);
    // Clears the image combo box's items and adds the five priorities,
    // lowest first, with name, value and image, under an update lock.
    static void FillPriorityList(TImageComboBoxProperties &AItems);
    // Lowest, low, highest, high in this order: the first whose catalogue
    // name equals the text (letter case ignored) or whose English word the
    // text contains (letter case kept) gives the priority; else normal.
    static TVxPriority StrToPriority(const QString &AStr);
};
