/*
 * Sends the main window's Page Setup, Print, Print Preview and Export to whatever is active. A
 * focused rich-text editor is tried first, then a calendar work page's component printer, and
 * otherwise the report builder or the export dialog, fed by GatherReportData. GatherReportData
 * reads the current page into a TReportData. For the calendar and Today pages it builds a data
 * set, a data source over it and a default grid setting, and holds them in members until
 * ClearTemporaries. Print, preview and export register a scope guard before gathering, so those
 * temporaries are released on every return. The HTML print system is created on the first report
 * and reused after that.
 */
#include "shell/printing/MainFormPrintCommands.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "datafile/services/VxTimer.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Format.h"
#include "platform/dataset/DataSource.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/CalendarViewServices.h"
#include "shell/InfoClassOf.h"
#include "shell/navigator/InfoNavigator.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/customize/ViewSetting.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/printing/VxDxPS.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QPageLayout>

#include <algorithm>

namespace {

QString PrintCommandsShortDate(const QDate &ADate)
{
    // Converts the QDate to a TDateTime so the shared FormatDateTime pattern applies to both ends
    // of a range.
    return FormatDateTime(QStringLiteral("ddddd"), TDateTimeConv::FromQDate(ADate));
}

TkwDBRichViewEdit *PrintCommandsActiveRichEdit()
{
    // nullptr when no rich-text editor is active or the found widget is not a TkwDBRichViewEdit;
    // every command tests this first, so a focused editor wins over the page.
    return qobject_cast<TkwDBRichViewEdit *>(TUIUtils::FindActiveKwDBRichViewEdit());
}

} // namespace

TMainFormPrintCommands::TMainFormPrintCommands(THost AHost)
    : FHost(std::move(AHost))
{
}

TMainFormPrintCommands::~TMainFormPrintCommands() = default;

QString TMainFormPrintCommands::DateRangeText(const QDate &AStartDate, const QDate &AEndDate)
{
    // Equal dates give one date, not a range: a one-day Today page (today == lastDay) yields just
    // that date.
    if (AStartDate == AEndDate)
        return PrintCommandsShortDate(AStartDate);
    return Format(TVxRSStore::Sole()->DateRangeFmt(),
                  {PrintCommandsShortDate(AStartDate), PrintCommandsShortDate(AEndDate)});
}

bool TMainFormPrintCommands::CanPageSetup()
{
    // CurrWorkPage is dereferenced unchecked, under THost's rule that it never returns nullptr.
    return PrintCommandsActiveRichEdit() || FHost.CurrWorkPage()->HasComponentToPrint();
}

bool TMainFormPrintCommands::CanPrint()
{
    // Editor and calendar pages print without the report builder, so they are enabled before any
    // service is consulted.
    if (PrintCommandsActiveRichEdit() || FHost.CurrWorkPage()->IsCalendarWorkPage())
        return true;
    // A print system that already exists counts even when the factory service is not registered.
    return TService<IReportBuilderForm>::Registered()
           && (FHtmlPrintSystem || TService<IHtmlPrintSystemFactory>::Registered());
}

void TMainFormPrintCommands::PageSetup()
{
    if (TkwDBRichViewEdit *edit = PrintCommandsActiveRichEdit()) {
        edit->PageSetup();
        return;
    }
    // Passes the same component argument as Print (false); only PrintPreview asks for
    // GetComponentToPrint(true).
    TVxDxPS::PageSetup(FHost.CurrWorkPage()->GetComponentToPrint(false));
}

void TMainFormPrintCommands::Print()
{
    PrintOrPreview(rdrPrint);
}

void TMainFormPrintCommands::PrintPreview()
{
    PrintOrPreview(rdrPrintPreview);
}

void TMainFormPrintCommands::PrintOrPreview(TReportDataReason AReason)
{
    // Print and preview share this path; only the last call on each target differs, and the reason
    // also picks the Today page's question.
    const bool preview = AReason == rdrPrintPreview;
    if (TkwDBRichViewEdit *edit = PrintCommandsActiveRichEdit()) {
        if (preview)
            edit->PrintPreview();
        else
            edit->Print();
        return;
    }
    TWorkPageBaseForm *page = FHost.CurrWorkPage();
    if (page->IsCalendarWorkPage()) {
        if (preview)
            TVxDxPS::PrintPreview(page->GetComponentToPrint(true));
        else
            TVxDxPS::Print(page->GetComponentToPrint(false));
        return;
    }
    IReportBuilderForm *builder = TService<IReportBuilderForm>::Get();
    IHtmlPrintSystemFactory *printSystems = TService<IHtmlPrintSystemFactory>::Get();
    // Tested before gathering, so a missing service ends the command before the list row is saved
    // or the Today question is asked.
    if (!builder || (!FHtmlPrintSystem && !printSystems))
        return;
    // Registered before GatherReportData so that its temporaries are freed on every return below,
    // including an empty report or a failed Create.
    auto clear = qScopeGuard([this] { ClearTemporaries(); });
    TReportData data;
    if (!GatherReportData(AReason, data))
        return;
    // Created once and kept; a Create that returns null leaves the member empty, so the next run
    // tries again.
    if (!FHtmlPrintSystem)
        FHtmlPrintSystem = printSystems->Create(FHost.Owner);
    if (!FHtmlPrintSystem)
        return;
    const QString report = builder->Execute(FHtmlPrintSystem.get(), data.InfoTypeID, FHost.Owner, data.SelectedKeys,
                                            data.GridViewSetting, data.DataSource, data.FolderID, data.Title);
    // An empty report from Execute ends the command without printing.
    if (report.isEmpty())
        return;
    // A list's report prints on the page set up for the list (File > Page
    // Setup sets up its grid or tree), and what the person changes in the
    // print dialog or the preview stays the list's page.
    const QPointer<QObject> listComponent =
        qobject_cast<TInfoViewBaseForm *>(page) ? page->GetComponentToPrint(false) : nullptr;
    // Only list pages yield a component; on other pages the print system keeps the layout it
    // already has.
    if (listComponent)
        FHtmlPrintSystem->SetPageLayout(TVxDxPS::PageLayout(listComponent));
    if (preview)
        FHtmlPrintSystem->PrintPreview();
    else
        FHtmlPrintSystem->Print();
    // Copies the layout back after the dialog or preview, so changes made there become the list's
    // page setup; FHtmlPrintSystem is tested again before use.
    if (listComponent && FHtmlPrintSystem)
        TVxDxPS::SetPageLayout(listComponent, FHtmlPrintSystem->PageLayout());
}

void TMainFormPrintCommands::Export()
{
    IExportForm *exportForm = TService<IExportForm>::Get();
    if (!exportForm)
        return;
    // Only Export saves the page first; on list pages GatherReportData also stores the current
    // row.
    FHost.CurrWorkPage()->SafeSaveData();
    auto clear = qScopeGuard([this] { ClearTemporaries(); });
    TReportData data;
    if (!GatherReportData(rdrExport, data))
        return;
    exportForm->Execute(data.InfoTypeID, data.Title, FHost.Owner, data.SelectedKeys, data.GridViewSetting,
                        data.DataSource, data.FolderID);
}

bool TMainFormPrintCommands::GatherReportData(TReportDataReason AReason, TReportData &AData)
{
    // Cleared first so that no earlier run's temporaries or fields carry into this one.
    ClearTemporaries();
    AData = TReportData();
    // The calendar and Today branches may replace this with the task type.
    AData.InfoTypeID = FHost.CurrInfoTypeID();
    TWorkPageBaseForm *page = FHost.CurrWorkPage();
    if (auto *listPage = qobject_cast<TInfoViewBaseForm *>(page)) {
        // The report reads the records: the list's pending edit is stored
        // first, and one that cannot be ends the command.
        listPage->SaveCurrentRow();
        // ActiveNavigator is optional; a missing function or a result that is not an
        // IInfoNavigator leaves FolderID at NullID.
        if (auto *navigator = dynamic_cast<IInfoNavigator *>(FHost.ActiveNavigator ? FHost.ActiveNavigator() : nullptr))
            AData.FolderID = navigator->GetSelectedFolderID();
        if (listPage->InfoViewDataSet())
            AData.DataSource = &listPage->dsInfo;
        if (TViewSetting *setting = listPage->ViewSetting()) {
            // Refreshes the stored setting from the grid before its pointer is handed out, so the
            // report follows the screen's columns.
            listPage->UpdateGridViewSetting();
            AData.GridViewSetting = &setting->GridViewSettingObj();
        }
        AData.SelectedKeys = listPage->GetSelectedRecordIDs();
        return true;
    }
    // Needs both the interface and IsCalendarWorkPage to take the calendar branch.
    if (auto *calendar = dynamic_cast<ICalendarViewCommands *>(page); calendar && page->IsCalendarWorkPage()) {
        GatherCalendarData(calendar, AData);
        return true;
    }
    if (FHost.CurrWorkPageKind && FHost.CurrWorkPageKind() == wpkToday)
        return GatherTodayData(AReason, AData);
    // Any other page returns with only InfoTypeID set, and CurrWorkPageKind may be unset.
    return true;
}

void TMainFormPrintCommands::GatherCalendarData(ICalendarViewCommands *ACalendar, TReportData &AData)
{
    // A focused task pad reports tasks over its own data set; otherwise the visible date range is
    // reported as events.
    if (ACalendar->TaskPadIsFocused()) {
        AData.InfoTypeID = InfoClassOf<TTask>()->InfoTypeID();
        AData.Title = TVxRSStore::Sole()->CalendarTaskPadReportTitle();
        if (TInfoViewDataSet *taskPad = ACalendar->TaskPadViewDataSet())
            AData.DataSource = TempSourceOver(taskPad);
        AData.GridViewSetting = TempDefaultGridViewSetting(true);
        AData.SelectedKeys = ACalendar->TaskPadSelectedRecordIDs();
        return;
    }
    QDate startDate;
    QDate endDate;
    ACalendar->GetCalendarViewDateRange(startDate, endDate);
    AData.Title = Format(TVxRSStore::Sole()->CalendarReportTitleFmt(), {DateRangeText(startDate, endDate)});
    if (IDateRangeViewDataSetFactory *factory = TService<IDateRangeViewDataSetFactory>::Get()) {
        // The member owns the event list so it outlives this call until ClearTemporaries; without
        // the factory service DataSource stays nullptr.
        FTempInfoViewDataSetForExport =
            factory->CreateEventViewDataSet(TDateTimeConv::FromQDate(startDate), TDateTimeConv::FromQDate(endDate),
                                            QString(), QStringLiteral("*"), QString(), false);
        AData.DataSource = TempSourceOver(FTempInfoViewDataSetForExport.get());
    }
    AData.GridViewSetting = TempDefaultGridViewSetting(false);
}

bool TMainFormPrintCommands::GatherTodayData(TReportDataReason AReason, TReportData &AData)
{
    ISelectEventOrTaskTypeForm *select = TService<ISelectEventOrTaskTypeForm>::Get();
    // A false return makes the callers end the command, both when the service is missing and when
    // the user answers seottNone.
    if (!select)
        return false;
    // Indexed by TReportDataReason, so its order has to match rdrPrint, rdrPrintPreview,
    // rdrExport.
    static const ISelectEventOrTaskTypeForm::TReason reasons[] = {ISelectEventOrTaskTypeForm::rfseottPrint,
                                                                   ISelectEventOrTaskTypeForm::rfseottPrintPreview,
                                                                   ISelectEventOrTaskTypeForm::rfseottExport};
    const ISelectEventOrTaskTypeForm::TAnswer answer = select->Execute(reasons[AReason]);
    if (answer == ISelectEventOrTaskTypeForm::seottNone)
        return false;
    const TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
    // The program's clock, as the Today page reads it.
    const QDate today = TDateTimeConv::ToQDate(TVxTimer::Now());
    // ShowDaysInToday is raised to at least 1: 3 gives today through today + 2, and 0 or a
    // negative value gives today alone.
    const QDate lastDay = today.addDays(std::max(options->ShowDaysInToday(), 1) - 1);
    const TDateTime fromDate = TDateTimeConv::FromQDate(today);
    const TDateTime toDate = TDateTimeConv::FromQDate(lastDay);
    IDateRangeViewDataSetFactory *factory = TService<IDateRangeViewDataSetFactory>::Get();
    // Any answer other than seottNone and seottTasks reports events.
    const bool tasks = answer == ISelectEventOrTaskTypeForm::seottTasks;
    if (tasks) {
        AData.InfoTypeID = InfoClassOf<TTask>()->InfoTypeID();
        AData.Title = Format(TVxRSStore::Sole()->TodayTasksReportTitleFmt(), {DateRangeText(today, lastDay)});
        if (factory)
            FTempInfoViewDataSetForExport =
                factory->CreateTaskViewDataSet(fromDate, toDate, options->ShowNoEndTimeTaskInTodayTaskView(),
                                               options->HideCompletedTaskInTodayTaskView());
    } else {
        AData.Title = Format(TVxRSStore::Sole()->TodayEventsReportTitleFmt(), {DateRangeText(today, lastDay)});
        if (factory)
            FTempInfoViewDataSetForExport =
                factory->CreateEventViewDataSet(fromDate, toDate, QString(), QStringLiteral("*"), QString(), false);
    }
    if (FTempInfoViewDataSetForExport)
        AData.DataSource = TempSourceOver(FTempInfoViewDataSetForExport.get());
    AData.GridViewSetting = TempDefaultGridViewSetting(tasks);
    return true;
}

TDataSource *TMainFormPrintCommands::TempSourceOver(TInfoViewDataSet *ADataSet)
{
    // Replaces, and so destroys, any earlier source of this run.
    FTempDataSourceForExport = std::make_unique<TDataSource>();
    // A null data set still gives a source, one with no data set, rather than a null pointer.
    FTempDataSourceForExport->SetDataSet(ADataSet ? ADataSet->DataSet() : nullptr);
    return FTempDataSourceForExport.get();
}

TGridViewSetting *TMainFormPrintCommands::TempDefaultGridViewSetting(bool ATasks)
{
    const TInfoObjectClass *infoClass = ATasks ? InfoClassOf<TTask>() : InfoClassOf<TEvent>();
    // Built from the record class's default grid setting; it replaces any earlier one.
    FTempGridViewSettingForExport =
        std::make_unique<TGridViewSetting>(QString(), TInfoViewBaseForm::GetDefaultGridViewSetting(*infoClass));
    return FTempGridViewSettingForExport.get();
}

void TMainFormPrintCommands::ClearTemporaries()
{
    // The source goes before the list it reads.
    FTempDataSourceForExport.reset();
    FTempGridViewSettingForExport.reset();
    FTempInfoViewDataSetForExport.reset();
}
