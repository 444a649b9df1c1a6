#pragma once

#include "platform/core/DateTime.h"
#include "records/users/GeneralFileOptionsTypes.h"  // TDiaryDateRangeKind

#include <QtCore/QtGlobal>
#include <QtWidgets/QTreeWidgetItem>

// A node of the diary's date tree. Its 32-bit date-range value tells what it
// stands for: a predefined range has 0 in the high half and the range kind
// in the low half; a year node has the year in the high half and 0 in the
// low half; a month node the year and the month 1..12. The range is worked
// out when it is asked for, from the day-change notifier's clock, so a node
// like "Today" follows the calendar day.
class TDateRangeTreeNode : public QTreeWidgetItem
{
public:
    // The item type of the date tree's nodes.
    static constexpr int NodeType = QTreeWidgetItem::UserType + 144;

    explicit TDateRangeTreeNode(quint32 ADateRangeInfo = 0);

    // The node as a date-range node; nullptr for another kind of item.
    static TDateRangeTreeNode *Of(QTreeWidgetItem *AItem);

    // The kind when it is not ddrkNone, else the year in the high half and
    // the month (0 for a year node) in the low half.
    static quint32 MakeDateRangeInfo(TDiaryDateRangeKind AKind, int AYear, int AMonth);

    quint32 DateRangeInfo() const { return FDateRangeInfo; }
    // Also gives the node its picture: the all-entries picture for the
    // ddrkAll node, the sub-folder pictures for every other node.
    void SetDateRangeInfo(quint32 AValue);

    bool IsPreDefinedDateRange() const { return (FDateRangeInfo >> 16) == 0; }
    // ddrkNone for a year or month node.
    TDiaryDateRangeKind DiaryDateRangeKind() const;
    // Both read as signed 16-bit values.
    int Year() const { return static_cast<qint16>(FDateRangeInfo >> 16); }
    int Month() const { return static_cast<qint16>(FDateRangeInfo & 0xFFFF); }
    bool IsYearNode() const { return !IsPreDefinedDateRange() && Month() == 0; }
    bool IsMonthNode() const { return !IsPreDefinedDateRange() && Month() != 0; }

    // The first and the last day of the range, at midnight, with today from
    // the day-change notifier's clock; the null date for "All Diary
    // Entries".
    TDateTime FromDate() const;
    TDateTime ToDate() const;
    // The same for a given today (a date at midnight).
    static TDateTime FromDateOf(quint32 ADateRangeInfo, TDateTime AToday);
    static TDateTime ToDateOf(quint32 ADateRangeInfo, TDateTime AToday);

    // The predefined range of a date-range value; ddrkNone for a year or
    // month value and for an unknown kind.
    static TDiaryDateRangeKind KindOf(quint32 ADateRangeInfo);

    // The node's text in the current language: the catalogue name of a
    // predefined range, the year in the catalogue's year format, the
    // locale's long month name.
    QString DisplayText() const;

private:
    quint32 FDateRangeInfo = 0;
};
