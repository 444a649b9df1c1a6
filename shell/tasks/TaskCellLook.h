#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/graphics/Color.h"

#include <QtGui/QColor>

class QStyleOptionViewItem;

// How a cell of a task list looks: struck out and grey when the task is
// completed, red when it is overdue, on its label's colour. The grid and the
// tree share the rules; they differ only in what a selected cell keeps.
class TTaskCellLook
{
public:
    // The row's values as the list holds them (any may be NULL).
    struct TRow
    {
        Variant State;         // "C_State"
        Variant EndTime;       // "C_EndTime", the due time
        Variant AllDayFlag;    // "C_AllDayFlag"
        Variant LabelID;       // "C_LabelID"
    };

    enum class TSelectedRule
    {
        // The grid: a selected cell is not grey (the focus rectangle marks
        // it), yet red when overdue.
        GridWithFocusRect,
        // The tree: a selected cell is neither grey nor red.
        Tree
    };

    bool StrikeOut = false;
    // Invalid: the cell's own background.
    QColor Background;
    // Invalid: the cell's own text colour.
    QColor TextColor;

    // A due time is past: for a timed task when now is later than it, for an
    // all-day task when now is not earlier than the day after it (to the
    // millisecond: equal counts as not later). Never for a null due time.
    static bool IsOverdue(TDateTime ADueTime, bool AAllDay, TDateTime ANow);
    // A date-time value as the list holds it (a date-time or a number);
    // the null date-time for NULL.
    static TDateTime DateTimeOf(const Variant &AValue);
    // The look of a cell of the row; ALabelColor is the label's colour
    // (clNone and clDefault: none).
    static TTaskCellLook Of(const TRow &ARow, TColor ALabelColor, bool ASelected, TSelectedRule ARule, TDateTime ANow);

    // Puts the look into a cell's paint option; false when it changes nothing.
    bool ApplyTo(QStyleOptionViewItem &AOption) const;
};
