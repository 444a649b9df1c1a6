/*
 * Packs a diary tree node's meaning into a 32-bit value and derives everything else from it.
 * KindOf reads the predefined range kind, FromDateOf and ToDateOf turn the value and a given today
 * into the first and last day, and DisplayText picks the caption. SetDateRangeInfo also picks the
 * node's icon from the current image form. FromDate and ToDate pass today's date from the timer's
 * clock, so predefined ranges move with the day.
 */
#include "calendarui/diary/DateRangeTreeNode.h"

#include "datafile/picklists/DiaryUtils.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/ImageList.h"
#include "ui/theme/ImagesForm.h"

TDateRangeTreeNode::TDateRangeTreeNode(quint32 ADateRangeInfo) : QTreeWidgetItem(NodeType)
{
    // Runs on the item after QTreeWidgetItem is built with NodeType, so Of recognises it and it
    // gets its icon at once.
    SetDateRangeInfo(ADateRangeInfo);
}

TDateRangeTreeNode *TDateRangeTreeNode::Of(QTreeWidgetItem *AItem)
{
    // Checks type() before the static_cast; any other item, or null, gives nullptr.
    return AItem && AItem->type() == NodeType ? static_cast<TDateRangeTreeNode *>(AItem) : nullptr;
}

quint32 TDateRangeTreeNode::MakeDateRangeInfo(TDiaryDateRangeKind AKind, int AYear, int AMonth)
{
    if (AKind != ddrkNone)
        return static_cast<quint32>(AKind);
    // For example, year 5 and month 3 give (5 << 16) | 3 = 327683; a year node passes month 0, so
    // its low half is 0.
    return (static_cast<quint32>(AYear) << 16) | (static_cast<quint32>(AMonth) & 0xFFFF);
}

void TDateRangeTreeNode::SetDateRangeInfo(quint32 AValue)
{
    FDateRangeInfo = AValue;
    const TImagesForm *images = TImagesForm::Current();
    // With no image form or small image list, the value is still stored but the icon is left
    // unchanged.
    if (!images || !images->ilSmallMain)
        return;
    const TImageList *list = images->ilSmallMain;
    if (DiaryDateRangeKind() == ddrkAll) {
        setIcon(0, list->Icon(TImagesStore::ImageIndexOfAllDiaries()));
        return;
    }
    QIcon icon = list->Icon(TImagesStore::DefaultImageIndexOfSubFolder());
    // The selected-state pixmap is added only when the list holds that image; otherwise the one
    // icon serves both states.
    if (list->HasImage(TImagesStore::DefaultSelectedIndexOfSubFolder()))
        icon.addPixmap(list->Pixmap(TImagesStore::DefaultSelectedIndexOfSubFolder()), QIcon::Selected);
    setIcon(0, icon);
}

TDiaryDateRangeKind TDateRangeTreeNode::DiaryDateRangeKind() const
{
    return KindOf(FDateRangeInfo);
}

TDiaryDateRangeKind TDateRangeTreeNode::KindOf(quint32 ADateRangeInfo)
{
    // Any nonzero high half means a year or month node.
    if ((ADateRangeInfo >> 16) != 0)
        return ddrkNone;
    const quint32 kind = ADateRangeInfo & 0xFFFF;
    // Low halves above ddrkLast30Days also give ddrkNone, so the valid kinds must be the enum
    // values 0 through ddrkLast30Days.
    return kind <= ddrkLast30Days ? static_cast<TDiaryDateRangeKind>(kind) : ddrkNone;
}

TDateTime TDateRangeTreeNode::FromDate() const
{
    return FromDateOf(FDateRangeInfo, TDateUtils::DateOf(TVxTimer::Now()));
}

TDateTime TDateRangeTreeNode::ToDate() const
{
    return ToDateOf(FDateRangeInfo, TDateUtils::DateOf(TVxTimer::Now()));
}

TDateTime TDateRangeTreeNode::FromDateOf(quint32 ADateRangeInfo, TDateTime AToday)
{
    // The signed 16-bit cast makes high halves above 0x7FFF read as negative years.
    const int nodeYear = static_cast<qint16>(ADateRangeInfo >> 16);
    const int nodeMonth = static_cast<qint16>(ADateRangeInfo & 0xFFFF);
    int year = 0;
    int month = 0;
    int day = 0;
    // Today's year and month are needed by the current-month and current-year cases.
    TDateTimeConv::DecodeDate(AToday, year, month, day);
    switch (KindOf(ADateRangeInfo)) {
    case ddrkAll:
        return NullDateTime;
    case ddrkToday:
        return AToday;
    case ddrkCurrentMonth:
        return TDateUtils::FirstDayOfAMonth(year, month);
    case ddrkCurrentYear:
        return TDateTimeConv::EncodeDate(year, 1, 1);
    case ddrkLast7Days:
        // Seven days counting today: if today is the 10th, the range runs from the 4th to the
        // 10th.
        return AToday - 6;
    case ddrkLast30Days:
        // Thirty days counting today, ending with today as ToDateOf gives.
        return AToday - 29;
    case ddrkNone:
        break;
    }
    // Here the value is neither a known kind nor a year node, so it has no start.
    if (nodeYear == 0)
        return NullDateTime;
    if (nodeMonth == 0)
        return TDateTimeConv::EncodeDate(nodeYear, 1, 1);
    return TDateUtils::FirstDayOfAMonth(nodeYear, nodeMonth);
}

TDateTime TDateRangeTreeNode::ToDateOf(quint32 ADateRangeInfo, TDateTime AToday)
{
    const int nodeYear = static_cast<qint16>(ADateRangeInfo >> 16);
    const int nodeMonth = static_cast<qint16>(ADateRangeInfo & 0xFFFF);
    int year = 0;
    int month = 0;
    int day = 0;
    TDateTimeConv::DecodeDate(AToday, year, month, day);
    switch (KindOf(ADateRangeInfo)) {
    case ddrkAll:
        return NullDateTime;
    case ddrkToday:
    case ddrkLast7Days:
    case ddrkLast30Days:
        // Today and the rolling ranges all end on today.
        return AToday;
    case ddrkCurrentMonth:
        return TDateUtils::LastDayOfAMonth(year, month);
    case ddrkCurrentYear:
        return TDateTimeConv::EncodeDate(year, 12, 31);
    case ddrkNone:
        break;
    }
    // Mirrors FromDateOf, so both ends are null or both are set.
    if (nodeYear == 0)
        return NullDateTime;
    if (nodeMonth == 0)
        return TDateTimeConv::EncodeDate(nodeYear, 12, 31);
    return TDateUtils::LastDayOfAMonth(nodeYear, nodeMonth);
}

QString TDateRangeTreeNode::DisplayText() const
{
    // A high half of 0 means a predefined range, named from the catalogue.
    if (IsPreDefinedDateRange())
        return TDiaryUtils::GetDiaryDateRangeKindName(DiaryDateRangeKind());
    // Month 0 marks a year node.
    if (Month() == 0)
        return Format(TVxRSStore::Sole()->YearNameFmt(), {Year()});
    return TDateFormatSettings::System().LongMonthName(Month());
}
