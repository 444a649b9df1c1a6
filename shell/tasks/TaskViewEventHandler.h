#pragma once

#include "platform/grid/GridView.h"
#include "shell/infoview/InfoViewEventHandler.h"
#include "shell/tasks/TaskCellLook.h"

#include <QtCore/QPointer>

#include <memory>

class TcxCustomGridTableItem;
class TEventTaskLabelColorProvider;

// Draws the task grid: completed tasks struck out and grey, overdue ones
// red, each row on its label's colour; "% Complete" shows its value with
// "%". The view's previous custom-draw handler runs first and is put back
// when the handler goes.
class TTaskViewEventHandler : public TInfoViewEventHandler
{
public:
    explicit TTaskViewEventHandler(TcxGridTableView *AGridView);
    ~TTaskViewEventHandler() override;

    // Registers the handler class for the task record class.
    static void Register();

    // The look of a cell of a record (row index of the view).
    TTaskCellLook CellLook(int ARecordIndex, bool ASelected) const;
    TEventTaskLabelColorProvider *LabelColorProvider() const { return FLabelColorProvider.get(); }

private:
    bool CustomDrawCell(TcxCustomGridTableView *AView, QPainter *APainter, const QStyleOptionViewItem &AOption,
                        int ARecordIndex, TcxCustomGridTableItem *AItem);

    std::unique_ptr<TEventTaskLabelColorProvider> FLabelColorProvider;
    QPointer<TcxCustomGridTableItem> FStateColumn;
    QPointer<TcxCustomGridTableItem> FEndTimeColumn;
    QPointer<TcxCustomGridTableItem> FLabelIDColumn;
    QPointer<TcxCustomGridTableItem> FWholeDayFlagColumn;
    QPointer<TcxCustomGridTableItem> FCompletionPercentColumn;
    TcxCustomDrawCellEvent FOldOnCustomDrawCell;
    bool FOwnPercentText = false;
};
