#pragma once

#include "platform/core/DateTime.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"

#include <memory>

class TEventViewEventHandler;

// The event list: every event in one row, a recurring one on its current or
// next occurrence, with date, time ("All day", "Multi-day" or the start and
// end times), days left, subject, location, categories, end date and time;
// cells take the colour of the event's label. The page is rebuilt when the
// day changes. Commands on the focused event work on the stored event, read
// again from the file, never on the shifted row. The series and occurrence
// commands of the main window stay disabled here. Registered as the events'
// list page, with its data set, grid handler and details pane.
class TEventViewForm : public TInfoViewBaseForm, public IEventViewCommands
{
    Q_OBJECT

public:
    explicit TEventViewForm(QWidget *AOwner = nullptr);
    ~TEventViewForm() override;

    void AfterConstruction() override;
    // Registers the page, its data set, its grid handler and its details
    // pane for events.
    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;
    TEventViewEventHandler *EventViewEventHandler() const { return FEventViewEventHandler.get(); }
    // The list data set's reference time while there is one, else the clock.
    TDateTime CurrentTime() const;

    // Inherited, inside one update of both views; the handler then reads
    // the current view's columns.
    void SetViewType(TGridViewType AViewType) override;
    bool NeedRefreshViewWhenDateChanges() const override { return true; }

    // The seven start, end and reminder pseudo-fields first, then the
    // inherited ones.
    void GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs) override;
    void GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                 TExportableFieldInfoDynArray &AExportableFieldInfos) override;
    using TInfoViewBaseForm::GetFindFieldInfos;

    // --- IEventViewCommands: nothing here.
    bool RecurringEventSelected() override { return false; }
    bool CanEditSeries() override { return false; }
    void EditSeries() override {}
    void EditThisOccurence() override {}

protected:
    void CreateDesignedColumns() override;
    void RecreateCardView() override;
    void DoAfterCreateDetailsFrame() override;
    // The stored event of the focused row, read again (the caller frees it).
    TInfoObject *GetActualFocusedInfoObject() override;
    // Inherited; for dates also the event's start and end times.
    void GetFindFieldInfos(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos) override;
    // The date, time, days-left and end columns are exported through the
    // pseudo-fields.
    bool IsExportableColumn(TcxCustomGridTableItem *AColumn) override;
    bool IsListedColumn(TcxCustomGridTableItem *AColumn) override;

private:
    // The handler reads the columns of the view shown.
    void PointHandlerColumns();
    TcxCustomGridTableItem *TableColumn(const char *AKey) const;
    bool IsTimeTextColumn(const TcxCustomGridTableItem *AColumn) const;

    std::unique_ptr<TEventViewEventHandler> FEventViewEventHandler;
};
