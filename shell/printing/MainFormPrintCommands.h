#pragma once

#include "datafile/services/WorkPageKind.h"
#include "shell/printing/ReportData.h"

#include <functional>
#include <memory>

class IHtmlPrintSystem;
class IWorkPageNavigator;
class QDate;
class QWidget;
class TDataSource;
class TGridViewSetting;
class TInfoViewDataSet;
class TWorkPageBaseForm;

// The main window's Page Setup, Print, Print Preview and Export: each acts
// on what the user looks at. A focused rich-text editor prints itself; the
// calendar page prints its scheduler through the component printer; any
// other page hands its report data to the report builder, whose report the
// HTML print system prints or previews, or to the export dialog. The report
// data of the calendar and Today pages is built for the run (a date-range
// list and a grid setting from the record type's default layout): these
// temporaries are freed after every run, also when a dialog fails.
//
// A record list's report prints on the page set up for the list. Without a
// printer installed the preview works as ever and printing offers a PDF file
// in the print dialog. The report builder, the print system, the export dialog, the
// date-range lists and the Today page's question are services of higher
// layers: without one, what needs it does nothing (the main window hides
// Export then).
class TMainFormPrintCommands
{
public:
    // What the commands read of the main window.
    struct THost
    {
        // The owner of the dialogs and of the print system.
        QWidget *Owner = nullptr;
        // Never nullptr.
        std::function<TWorkPageBaseForm *()> CurrWorkPage;
        std::function<TWorkPageKind()> CurrWorkPageKind;
        // The record type of the current page (events for the calendar and
        // Today pages, contacts on pages without one).
        std::function<int()> CurrInfoTypeID;
        // nullptr when the group has none.
        std::function<IWorkPageNavigator *()> ActiveNavigator;
    };

    explicit TMainFormPrintCommands(THost AHost);
    ~TMainFormPrintCommands();

    TMainFormPrintCommands(const TMainFormPrintCommands &) = delete;
    TMainFormPrintCommands &operator=(const TMainFormPrintCommands &) = delete;

    // Whether the commands reach anything now (the main window enables them
    // so): Page Setup a focused rich-text editor or the page's component to
    // print; Print and Print Preview also the report builder with its print
    // system.
    bool CanPageSetup();
    bool CanPrint();

    void PageSetup();
    void Print();
    void PrintPreview();
    // Saves the page's pending data quietly first.
    void Export();

    // The report data of the current page (temporaries kept until
    // ClearTemporaries); false when the user cancelled the Today page's
    // question.
    bool GatherReportData(TReportDataReason AReason, TReportData &AData);
    void ClearTemporaries();

    // The run's temporaries; nullptr between runs.
    TInfoViewDataSet *TempInfoViewDataSetForExport() const { return FTempInfoViewDataSetForExport.get(); }
    TGridViewSetting *TempGridViewSettingForExport() const { return FTempGridViewSettingForExport.get(); }
    // The print system, made on the first report; nullptr before.
    IHtmlPrintSystem *HtmlPrintSystem() const { return FHtmlPrintSystem.get(); }

    // "%s" of the report titles: one short date, or the range of two.
    static QString DateRangeText(const QDate &AStartDate, const QDate &AEndDate);

private:
    void PrintOrPreview(TReportDataReason AReason);
    void GatherCalendarData(class ICalendarViewCommands *ACalendar, TReportData &AData);
    bool GatherTodayData(TReportDataReason AReason, TReportData &AData);
    // The run's source over ADataSet (not owned).
    TDataSource *TempSourceOver(TInfoViewDataSet *ADataSet);
    TGridViewSetting *TempDefaultGridViewSetting(bool ATasks);

    THost FHost;
    std::unique_ptr<TInfoViewDataSet> FTempInfoViewDataSetForExport;
    std::unique_ptr<TGridViewSetting> FTempGridViewSettingForExport;
    std::unique_ptr<TDataSource> FTempDataSourceForExport;
    std::unique_ptr<IHtmlPrintSystem> FHtmlPrintSystem;
};
