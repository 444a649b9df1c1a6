/*
 * Supplies the event grid's computed time texts and label colours by hooking into the view. The
 * constructor wraps the view's cell-drawing callback and installs display-text callbacks on the
 * time columns it finds by name. Each text callback reads the row's start and end through the
 * pointed columns and formats them with TEventTimeTexts. The draw callback asks CellColor for the
 * label colour and repaints the cell with that background. Column pointers are QPointers, so a
 * destroyed column reads as missing. The destructor puts back the previous draw callback and
 * clears only the text callbacks this handler installed.
 */
#include "calendarui/eventlist/EventViewEventHandler.h"

#include "calendar/events/Event.h"
#include "calendarui/eventlist/EventTimeTexts.h"
#include "datafile/services/VxTimer.h"
#include "platform/graphics/Color.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "shell/InfoClassOf.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/tasks/EventTaskLabelColorProvider.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

TEventViewEventHandler::TEventViewEventHandler(TcxGridTableView *AGridView)
    : TInfoViewEventHandler(AGridView),
      FLabelColorProvider(TEventTaskLabelColorProvider::CreateEventLabelColorProvider())
{
    // Without a view nothing is hooked; the destructor's check on FGridView covers the same case.
    if (!AGridView)
        return;
    // Kept so that CustomDrawCell can run it first and the destructor can put it back.
    FOldOnCustomDrawCell = AGridView->OnCustomDrawCell;
    // The lambda captures this, so the destructor must restore the old callback before the handler
    // is gone.
    AGridView->OnCustomDrawCell = [this](TcxCustomGridTableView *AView, QPainter *APainter,
                                         const QStyleOptionViewItem &AOption, int ARecordIndex,
                                         TcxCustomGridTableItem *AItem) {
        return CustomDrawCell(AView, APainter, AOption, ARecordIndex, AItem);
    };
    // A handler made through the registry (for a list outside the event
    // page) reads the view's own columns; the page points them again when
    // it switches views.
    const auto column = [AGridView](const char *AKey) {
        return AGridView->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(AGridView, QLatin1String(AKey)));
    };
    FLabelIDColumn = column("C_LabelID");
    FStartTimeColumn = column("StartTime");
    FEndDateColumn = column("EndDate");
    FEndTimeColumn = column("EndTime");
    // InstallText leaves a column that already has a text handler alone, so a view's own handler
    // is kept for that column.
    InstallText("StartTime", TTextKind::StartTime);
    InstallText("EndDate", TTextKind::EndDate);
    InstallText("EndTime", TTextKind::EndTime);
    InstallText("DaysLeft", TTextKind::DaysLeft);
}

TEventViewEventHandler::~TEventViewEventHandler()
{
    // Only the draw callback is restored. FOwnTextColumns lists just the columns InstallText took,
    // so text handlers set by anything else stay.
    if (FGridView)
        FGridView->OnCustomDrawCell = FOldOnCustomDrawCell;
    for (const QPointer<TcxCustomGridTableItem> &column : FOwnTextColumns)
        if (column)
            column->OnGetDisplayText = nullptr;
}

void TEventViewEventHandler::Register()
{
    RegisterInfoViewEventHandler(ClassOf<TEventViewEventHandler>(), *InfoClassOf<TEvent>());
}

void TEventViewEventHandler::InstallText(const char *AFieldKey, TTextKind AKind)
{
    TcxCustomGridTableItem *column =
        FGridView->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(FGridView, QLatin1String(AFieldKey)));
    // A missing column, or one that already has a text handler, is skipped and not recorded for
    // clearing.
    if (!column || column->OnGetDisplayText)
        return;
    column->OnGetDisplayText = [this, AKind](TcxCustomGridTableItem *, int ARecordIndex, QString &AText) {
        GetText(AKind, ARecordIndex, AText);
    };
    // Recorded so the destructor can clear the handler; the QPointer goes null if the column is
    // destroyed first.
    FOwnTextColumns.append(column);
}

TDateTime TEventViewEventHandler::CurrentTime() const
{
    // Without a function set, this is the live clock. The event form sets a function that returns
    // its data set's reference time.
    return FGetCurrentTimeFunc ? FGetCurrentTimeFunc() : TVxTimer::Now();
}

TDateTime TEventViewEventHandler::ValueOf(const QPointer<TcxCustomGridTableItem> &AColumn, int ARecordIndex) const
{
    // A missing column, or one detached from a view, gives the null date-time, which the text
    // functions receive as is.
    if (!AColumn || !AColumn->GridView())
        return NullDateTime;
    return TEventTimeTexts::DateTimeOf(AColumn->GridView()->RecordValue(ARecordIndex, AColumn));
}

void TEventViewEventHandler::GetText(TTextKind AKind, int ARecordIndex, QString &AText) const
{
    const TDateTime start = ValueOf(FStartTimeColumn, ARecordIndex);
    // The end comes from the end-time column, else from the end-date column; in the form's design
    // both read C_EndTime.
    const TDateTime end = ValueOf(FEndTimeColumn ? FEndTimeColumn : FEndDateColumn, ARecordIndex);
    switch (AKind) {
    case TTextKind::StartTime:
        AText = TEventTimeTexts::TimeText(start, end);
        break;
    case TTextKind::EndDate:
        AText = TEventTimeTexts::EndDateText(start, end);
        break;
    case TTextKind::EndTime:
        AText = TEventTimeTexts::EndTimeText(start, end);
        break;
    case TTextKind::DaysLeft:
        // Days left counts from CurrentTime(), not from the row's end.
        AText = TEventTimeTexts::DaysLeftText(start, CurrentTime());
        break;
    }
}

QColor TEventViewEventHandler::CellColor(int ARecordIndex, bool ASelected) const
{
    // Selected cells keep the selection colour. An invalid colour tells CustomDrawCell to leave
    // the cell to the view.
    if (ASelected || !FLabelIDColumn || !FLabelIDColumn->GridView())
        return QColor();
    const Variant labelID = FLabelIDColumn->GridView()->RecordValue(ARecordIndex, FLabelIDColumn);
    // A row without a label ID gets no colour.
    if (labelID.isNull() || !labelID.isValid())
        return QColor();
    const TColor color = FLabelColorProvider->GetColor(labelID.toInt());
    // The provider's none and default colours mean the label has no colour of its own.
    if (color == TColors::clNone || color == TColors::clDefault)
        return QColor();
    return TColorText::ToQColor(color);
}

bool TEventViewEventHandler::CustomDrawCell(TcxCustomGridTableView *AView, QPainter *APainter,
                                            const QStyleOptionViewItem &AOption, int ARecordIndex,
                                            TcxCustomGridTableItem *AItem)
{
    // The previous handler takes priority: if it drew the cell, nothing more happens.
    if (FOldOnCustomDrawCell && FOldOnCustomDrawCell(AView, APainter, AOption, ARecordIndex, AItem))
        return true;
    const QColor color = CellColor(ARecordIndex, (AOption.state & QStyle::State_Selected) != 0);
    // Returning false leaves the cell to the view's default drawing.
    if (!color.isValid())
        return false;
    // A copy of the option gets the label colour as its background, so the view's own option is
    // unchanged. It is drawn with the widget's style, or the application style when there is no
    // widget.
    QStyleOptionViewItem option = AOption;
    option.backgroundBrush = color;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
    // True tells the view the cell is already drawn.
    return true;
}
