#pragma once

#include "calendarui/eventlist/EventTimeTexts.h"
#include "platform/core/DateTime.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/GridView.h"
#include "shell/infoview/InfoViewEventHandler.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class QStyleOptionViewItem;
class TcxCustomGridTableItem;
class TEventTaskLabelColorProvider;

// The texts and colours of the event list: "Time" shows "All day",
// "Multi-day" or the start and end times, the end date and time columns
// follow whole-day events, "Days Left" counts from the reference time, and
// every cell that is not selected takes the colour of the row's label. The
// view's previous cell-drawing handler runs first and comes back when the
// handler goes, as do the columns' own text handlers.
class TEventViewEventHandler : public TInfoViewEventHandler
{
public:
    explicit TEventViewEventHandler(TcxGridTableView *AGridView);
    ~TEventViewEventHandler() override;

    // Registers the handler class for the event record class.
    static void Register();

    TEventTaskLabelColorProvider *LabelColorProvider() const { return FLabelColorProvider.get(); }
    // The clock when unset.
    const TGetCurrentTimeFunc &GetCurrentTimeFunc() const { return FGetCurrentTimeFunc; }
    void SetGetCurrentTimeFunc(const TGetCurrentTimeFunc &AValue) { FGetCurrentTimeFunc = AValue; }
    TDateTime CurrentTime() const;

    // The columns of the current view (table or card) the texts and
    // colours read a row's values from; nullptr when missing.
    TcxCustomGridTableItem *LabelIDColumn() const { return FLabelIDColumn; }
    void SetLabelIDColumn(TcxCustomGridTableItem *AValue) { FLabelIDColumn = AValue; }
    TcxCustomGridTableItem *StartTimeColumn() const { return FStartTimeColumn; }
    void SetStartTimeColumn(TcxCustomGridTableItem *AValue) { FStartTimeColumn = AValue; }
    TcxCustomGridTableItem *EndDateColumn() const { return FEndDateColumn; }
    void SetEndDateColumn(TcxCustomGridTableItem *AValue) { FEndDateColumn = AValue; }
    TcxCustomGridTableItem *EndTimeColumn() const { return FEndTimeColumn; }
    void SetEndTimeColumn(TcxCustomGridTableItem *AValue) { FEndTimeColumn = AValue; }

    // The background of a cell of a record; invalid when the cell keeps
    // the view's colours (selected, no label, or a label coloured "none" or
    // "default").
    QColor CellColor(int ARecordIndex, bool ASelected) const;

private:
    enum class TTextKind
    {
        StartTime,
        EndDate,
        EndTime,
        DaysLeft
    };
    void InstallText(const char *AFieldKey, TTextKind AKind);
    void GetText(TTextKind AKind, int ARecordIndex, QString &AText) const;
    TDateTime ValueOf(const QPointer<TcxCustomGridTableItem> &AColumn, int ARecordIndex) const;
    bool CustomDrawCell(TcxCustomGridTableView *AView, QPainter *APainter, const QStyleOptionViewItem &AOption,
                        int ARecordIndex, TcxCustomGridTableItem *AItem);

    std::unique_ptr<TEventTaskLabelColorProvider> FLabelColorProvider;
    TGetCurrentTimeFunc FGetCurrentTimeFunc;
    QPointer<TcxCustomGridTableItem> FLabelIDColumn;
    QPointer<TcxCustomGridTableItem> FStartTimeColumn;
    QPointer<TcxCustomGridTableItem> FEndDateColumn;
    QPointer<TcxCustomGridTableItem> FEndTimeColumn;
    TcxCustomDrawCellEvent FOldOnCustomDrawCell;
    // The columns whose text handler is this handler's.
    QList<QPointer<TcxCustomGridTableItem>> FOwnTextColumns;
};
