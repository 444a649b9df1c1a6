/*
 * Gives a task grid view the task look. The constructor finds the state, due time, label, all-day
 * and completion columns by field name. It adds a percent sign to the completion text unless that
 * column already has a display-text handler, and it chains the view's custom-draw event. Each
 * cell's look comes from TTaskCellLook under the grid rule, where a selected overdue task stays
 * red. The destructor removes both hooks it installed.
 */
#include "shell/tasks/TaskViewEventHandler.h"

#include "calendar/tasks/Task.h"
#include "datafile/services/VxTimer.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "shell/InfoClassOf.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/tasks/EventTaskLabelColorProvider.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

TTaskViewEventHandler::TTaskViewEventHandler(TcxGridTableView *AGridView)
    : TInfoViewEventHandler(AGridView),
      FLabelColorProvider(TEventTaskLabelColorProvider::CreateTaskLabelColorProvider())
{
    if (!AGridView)
        return;
    // A field the view lacks leaves its column null, and CellLook then reads an empty value for
    // it.
    const auto column = [AGridView](const char *AFieldName) {
        return TkwCxGridUtils::GetColumnByFieldName(AGridView, QLatin1String(AFieldName), false);
    };
    FStateColumn = column("C_State");
    FEndTimeColumn = column("C_EndTime");
    FLabelIDColumn = column("C_LabelID");
    FWholeDayFlagColumn = column("C_AllDayFlag");
    FCompletionPercentColumn = column("C_CompletionPercent");
    // An existing display-text handler is left in place. FOwnPercentText records that the handler
    // was installed here, so the destructor removes only this one.
    if (FCompletionPercentColumn && !FCompletionPercentColumn->OnGetDisplayText) {
        FOwnPercentText = true;
        FCompletionPercentColumn->OnGetDisplayText = [](TcxCustomGridTableItem *, int, QString &AText) {
            // Empty text stays empty, and 75 becomes 75%.
            if (!AText.isEmpty())
                AText += QLatin1Char('%');
        };
    }
    // The previous draw handler is saved so the new one can chain to it and the destructor can
    // restore it.
    FOldOnCustomDrawCell = AGridView->OnCustomDrawCell;
    AGridView->OnCustomDrawCell = [this](TcxCustomGridTableView *AView, QPainter *APainter,
                                         const QStyleOptionViewItem &AOption, int ARecordIndex,
                                         TcxCustomGridTableItem *AItem) {
        return CustomDrawCell(AView, APainter, AOption, ARecordIndex, AItem);
    };
    // The view repaints, so visible rows pick up the task look now.
    if (AGridView->Site())
        AGridView->Site()->viewport()->update();
}

TTaskViewEventHandler::~TTaskViewEventHandler()
{
    // The handlers are put back only if the view still exists.
    if (FGridView)
        FGridView->OnCustomDrawCell = FOldOnCustomDrawCell;
    if (FOwnPercentText && FCompletionPercentColumn)
        FCompletionPercentColumn->OnGetDisplayText = nullptr;
}

void TTaskViewEventHandler::Register()
{
    RegisterInfoViewEventHandler(ClassOf<TTaskViewEventHandler>(), *InfoClassOf<TTask>());
}

TTaskCellLook TTaskViewEventHandler::CellLook(int ARecordIndex, bool ASelected) const
{
    TTaskCellLook::TRow row;
    if (FGridView) {
        // Values are read by record index from the view, and columns that were not found are
        // skipped.
        const auto value = [this, ARecordIndex](const QPointer<TcxCustomGridTableItem> &AItem) {
            return AItem ? FGridView->RecordValue(ARecordIndex, AItem) : Variant();
        };
        row.State = value(FStateColumn);
        row.EndTime = value(FEndTimeColumn);
        row.AllDayFlag = value(FWholeDayFlagColumn);
        row.LabelID = value(FLabelIDColumn);
    }
    const TColor labelColor =
        row.LabelID.isNull() ? TColors::clNone : FLabelColorProvider->GetColor(row.LabelID.toInt());
    // The grid rule keeps a selected overdue row red, and the focus rectangle marks the selection
    // instead of grey.
    return TTaskCellLook::Of(row, labelColor, ASelected, TTaskCellLook::TSelectedRule::GridWithFocusRect,
                             TVxTimer::Now());
}

bool TTaskViewEventHandler::CustomDrawCell(TcxCustomGridTableView *AView, QPainter *APainter,
                                           const QStyleOptionViewItem &AOption, int ARecordIndex,
                                           TcxCustomGridTableItem *AItem)
{
    // If an earlier handler painted the cell, the chain ends there.
    if (FOldOnCustomDrawCell && FOldOnCustomDrawCell(AView, APainter, AOption, ARecordIndex, AItem))
        return true;
    QStyleOptionViewItem option = AOption;
    // When nothing changes, returning false lets the grid draw the cell as usual.
    if (!CellLook(ARecordIndex, (AOption.state & QStyle::State_Selected) != 0).ApplyTo(option))
        return false;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The changed copy is drawn with the widget's style, and true tells the grid the cell is done.
    style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
    return true;
}
