/*
 * Maps the program's weekday numbers, weekday sets and week-1 rule to the numbering of the
 * calendar controls. It also reads or sets Qt spin boxes and combo boxes, returning 0 or doing
 * nothing for nullptr.
 */
#include "foundation/dates/CxUtils.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

#include <algorithm>

int TcxUtils::GetCxDay(int AWeekday)
{
    // The % 7 sends Sunday 7 to 0 and keeps Monday 1 to Saturday 6 as they are.
    return AWeekday >= 1 && AWeekday <= 7 ? AWeekday % 7 : -1;
}

TcxDays TcxUtils::GetCxDays(TDaysOfWeek ADays)
{
    TcxDays result = 0;
    for (int day = 1; day <= 7; ++day)
        if (ADays.Contains(day))
            result |= 1u << GetCxDay(day);
    return result;
}

TcxFirstWeekOfYear TcxUtils::GetCxFirstWeekOfYear(TFirstWeekOfYear AValue)
{
    switch (AValue) {
    case TFirstWeekOfYear::fwoySystem: return cfwSystem;
    case TFirstWeekOfYear::fwoyJan1: return cfwJan1;
    case TFirstWeekOfYear::fwoyFirstFullWeek: return cfwFirstFullWeek;
    case TFirstWeekOfYear::fwoyFirstFourDays: return cfwFirstFourDays;
    }
    return cfwSystem;
}

int TcxUtils::GetCxStartOfWeek(int AWeekday)
{
    // Sunday 7 gives 1, and Monday 1 gives 2.
    return AWeekday >= 1 && AWeekday <= 7 ? AWeekday % 7 + 1 : 0;
}

int TcxUtils::GetMinValue(const QSpinBox *AEdit)
{
    return AEdit ? AEdit->minimum() : 0;
}

int TcxUtils::GetMaxValue(const QSpinBox *AEdit)
{
    return AEdit ? AEdit->maximum() : 0;
}

int TcxUtils::GetValue(const QSpinBox *AEdit)
{
    if (!AEdit)
        return 0;
    // std::clamp needs an upper bound no lower than the lower bound; the max keeps that so.
    return std::clamp(AEdit->value(), AEdit->minimum(), std::max(AEdit->minimum(), AEdit->maximum()));
}

void TcxUtils::SetTextForMRUEdit(QComboBox *AEdit, const QString &AText)
{
    if (!AEdit)
        return;
    // With an empty text the index stays -1, so a non-editable box is left with no current item.
    int index = AText.isEmpty() ? -1 : AEdit->findText(AText, Qt::MatchFixedString);
    if (index < 0 && !AText.isEmpty()) {
        AEdit->addItem(AText);
        index = AEdit->count() - 1;
    }
    if (AEdit->isEditable())
        AEdit->setEditText(AText);
    else
        AEdit->setCurrentIndex(index);
}
