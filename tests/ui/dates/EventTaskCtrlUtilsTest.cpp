/*
 * Checks TEventTaskCtrlUtils against both date editors and the colour combo. GetDateFromCtrl is
 * called the same way on a plain TcxDateEdit and a calendar-aware TkwDateEdit, with a lunar
 * calendar bounding the accepted dates and a callback that counts or throws when a date is
 * refused. The second test drives the combo only through its IColorItemList interface, nesting
 * BeginUpdate and EndUpdate, then reads items, images and drop-down rows back from the combo
 * itself.
 */
#include "ui/dates/EventTaskCtrlUtils.h"
#include "ui/combos/KwDBColorImageComboBox.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/combos/KwImageComboBoxProperties.h"

#include "calendar/LunarCalendar.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/editors/CxDateEdit.h"
#include "platform/graphics/ImageList.h"

#include <gtest/gtest.h>

namespace EventTaskCtrlUtilsTestRows {

// Encodes a calendar day as a TDateTime with no time part, so results compare exactly with
// EXPECT_EQ.
TDateTime Day(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

// Both controls answer alike: the date when it is one the calendar
// supports, the default for an empty control that may be empty, else the
// check's error or the default.
TEST(EventTaskCtrlUtilsTest, DateOfEitherDateControl)
{
    const TLunarCalendar lunar;
    const TDateTime fallback = Day(2024, 1, 1);
    int errors = 0;
    // Counting callback: errors tells how often GetDateFromCtrl reported a refused date instead of
    // throwing.
    const TEventTaskErrorProc count = [&errors] { ++errors; };

    TcxDateEdit plain;
    TkwDateEdit calendarEdit;
    plain.SetDate(Day(2024, 5, 10));
    calendarEdit.SetDate(Day(2024, 5, 10));
    EXPECT_EQ(TEventTaskCtrlUtils::GetDateFromCtrl(plain, fallback, false, &lunar, true, count), Day(2024, 5, 10));
    EXPECT_EQ(TEventTaskCtrlUtils::GetDateFromCtrl(calendarEdit, fallback, false, &lunar, true, count),
              Day(2024, 5, 10));

    // Before the lunar calendar's first day.
    plain.SetDate(Day(1900, 6, 1));
    calendarEdit.SetDate(Day(1900, 6, 1));
    // 1900 lies before the lunar calendar's range, so each call gives the fallback; with the fifth
    // argument false the refusal stays silent whatever the third, while true reports it once
    // through count.
    EXPECT_EQ(TEventTaskCtrlUtils::GetDateFromCtrl(plain, fallback, false, &lunar, false, count), fallback);
    EXPECT_EQ(TEventTaskCtrlUtils::GetDateFromCtrl(calendarEdit, fallback, true, &lunar, false, count), fallback);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(TEventTaskCtrlUtils::GetDateFromCtrl(calendarEdit, fallback, false, &lunar, true, count), fallback);
    EXPECT_EQ(errors, 1);

    plain.Clear();
    calendarEdit.SetDateIsNull(true);
    ASSERT_TRUE(plain.IsEmpty());
    ASSERT_TRUE(calendarEdit.DateIsNull());
    // With the third argument true, empty controls give the fallback without calling count, so
    // errors stays at 1.
    EXPECT_EQ(TEventTaskCtrlUtils::GetDateFromCtrl(plain, fallback, true, &lunar, true, count), fallback);
    EXPECT_EQ(TEventTaskCtrlUtils::GetDateFromCtrl(calendarEdit, fallback, true, &lunar, true, count), fallback);
    EXPECT_EQ(errors, 1);
    // A throwing callback: with the third argument false an empty control is refused, and the
    // exception reaches the caller as EConvertError.
    const TEventTaskErrorProc raise = [] { throw EConvertError(QStringLiteral("Enter a date.")); };
    EXPECT_THROW(TEventTaskCtrlUtils::GetDateFromCtrl(plain, fallback, false, &lunar, true, raise), EConvertError);
    EXPECT_THROW(TEventTaskCtrlUtils::GetDateFromCtrl(calendarEdit, fallback, false, &lunar, true, raise),
                 EConvertError);
}

// The label pick lists fill the colour combo through its coloured item list.
TEST(EventTaskCtrlUtilsTest, ColourComboAsAColouredItemList)
{
    TkwDBColorImageComboBox combo;
    IColorItemList &items = *combo.ActiveProperties();

    // Updates stay off until the outermost EndUpdate, so the two calls must be balanced.
    items.BeginUpdate();
    items.BeginUpdate();
    EXPECT_FALSE(combo.updatesEnabled());
    items.ClearItems();
    // AddColorItem answers the new item's index, 0 then 1, and keeps the third argument as the
    // item's value.
    EXPECT_EQ(items.AddColorItem(QStringLiteral("None"), TColors::clDefault, 1), 0);
    EXPECT_EQ(items.AddColorItem(QStringLiteral("Important"), TColorText::RGB(252, 150, 132), 2), 1);
    items.SetDropDownRows(2);
    items.EndUpdate();
    EXPECT_FALSE(combo.updatesEnabled());
    items.EndUpdate();
    EXPECT_TRUE(combo.updatesEnabled());
    // An unmatched end changes nothing.
    items.EndUpdate();
    EXPECT_TRUE(combo.updatesEnabled());

    ASSERT_EQ(items.ItemCount(), 2);
    EXPECT_EQ(items.ItemValue(1).toInt(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Important"));
    EXPECT_EQ(combo.maxVisibleItems(), 2);
    // The item's image is a swatch of its colour; the pixel at (8, 8) must carry that colour.
    const QImage swatch = combo.ActiveProperties()->Images()->Pixmap(combo.ItemImageIndex(1)).toImage();
    EXPECT_EQ(swatch.pixelColor(8, 8), QColor(252, 150, 132));

    // Renaming changes only the text, leaving value and image; index 5 of two items is ignored and
    // adds nothing.
    items.SetItemDescription(1, QStringLiteral("Wichtig"));
    items.SetItemDescription(5, QStringLiteral("nowhere"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Wichtig"));
    EXPECT_EQ(combo.ItemValue(1).toInt(), 2);
    EXPECT_EQ(combo.ItemImageIndex(1), 1);
    EXPECT_EQ(items.ItemCount(), 2);
}

} // namespace EventTaskCtrlUtilsTestRows
