/*
 * Works out how a task cell looks from the row's state, due time, all-day flag and label colour,
 * then writes that look into a paint option. Of settles strike-out, background and text colour in
 * a fixed order: completed wins over overdue, and selection suppresses the label background and
 * the grey. Under the tree rule, selection also suppresses the red. IsOverdue and DateTimeOf turn
 * the stored due value into a date-time and compare it with a current time passed in by the
 * caller. ApplyTo reports whether it changed anything, so a caller can skip its own drawing.
 */
#include "shell/tasks/TaskCellLook.h"

#include "records/eventtask/EventTaskTypes.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"
#include "platform/core/VariantKind.h"

#include <QtWidgets/QStyleOptionViewItem>

namespace {

// A later than B by at least a millisecond.
bool TaskCellLookLater(TDateTime A, TDateTime B)
{
    // SameDateTime is tested first, so two times that are equal to the millisecond never count as
    // later, even when the two doubles differ.
    return !TDateUtils::SameDateTime(A, B) && A > B;
}

} // namespace

bool TTaskCellLook::IsOverdue(TDateTime ADueTime, bool AAllDay, TDateTime ANow)
{
    // An unset due time or an unset clock never makes a task overdue.
    if (TDateUtils::InvalidDateTime(ADueTime) || TDateUtils::InvalidDateTime(ANow))
        return false;
    if (!AAllDay)
        return TaskCellLookLater(ANow, ADueTime);
    // Not earlier than the day after: later or the same.
    return !TaskCellLookLater(ADueTime + 1.0, ANow);
}

TDateTime TTaskCellLook::DateTimeOf(const Variant &AValue)
{
    if (!AValue.isValid() || AValue.isNull())
        return NullDateTime;
    TDateTime result = NullDateTime;
    // A date-time value is converted first. Otherwise the value is read as a number of days, and
    // anything else gives the null date-time.
    if (VariantToDateTime(AValue, result))
        return result;
    bool ok = false;
    result = AValue.toDouble(&ok);
    return ok ? result : NullDateTime;
}

TTaskCellLook TTaskCellLook::Of(const TRow &ARow, TColor ALabelColor, bool ASelected, TSelectedRule ARule,
                                TDateTime ANow)
{
    TTaskCellLook look;
    // A NULL state counts as not completed.
    const bool completed = !ARow.State.isNull() && ARow.State.toInt() == static_cast<int>(tsCompleted);
    if (completed)
        look.StrikeOut = true;
    // The label background applies only to unselected cells, so a selected cell keeps its
    // highlight.
    if (ALabelColor != TColors::clNone && ALabelColor != TColors::clDefault && !ASelected)
        look.Background = TColorText::ToQColor(ALabelColor);
    if (completed) {
        if (!ASelected)
            look.TextColor = TColorText::ToQColor(TColors::clGray);
        // A completed task is never red, whatever its due time.
        return look;
    }
    // Under the tree rule a selected cell keeps the selection's text colour even when the task is
    // overdue.
    if (ARow.EndTime.isNull() || (ASelected && ARule == TSelectedRule::Tree))
        return look;
    const bool allDay = !ARow.AllDayFlag.isNull() && ARow.AllDayFlag.toBool();
    if (IsOverdue(DateTimeOf(ARow.EndTime), allDay, ANow))
        look.TextColor = TColorText::ToQColor(TColors::clRed);
    return look;
}

bool TTaskCellLook::ApplyTo(QStyleOptionViewItem &AOption) const
{
    // Returning false with nothing changed lets the caller fall back to its default drawing.
    if (!StrikeOut && !Background.isValid() && !TextColor.isValid())
        return false;
    if (StrikeOut)
        AOption.font.setStrikeOut(true);
    if (Background.isValid())
        AOption.backgroundBrush = Background;
    if (TextColor.isValid()) {
        AOption.palette.setColor(QPalette::Text, TextColor);
        AOption.palette.setColor(QPalette::WindowText, TextColor);
        // A selected cell also gets HighlightedText, the role the style uses for selected text.
        // Under the grid rule, a selected overdue task therefore stays red.
        if (AOption.state & QStyle::State_Selected)
            AOption.palette.setColor(QPalette::HighlightedText, TextColor);
    }
    return true;
}
