#pragma once

#include "datafile/services/OptionsSubType.h"
#include "datafile/services/WorkPageKind.h"
#include "platform/core/Delegate.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPageLayout>

#include <memory>

class IFindExecutor;
class IFindFieldInfoProvider;
class IFindInfoFoldersConditionInfo;
class QWidget;
class TInfoObjectClass;
class TWorkPageClass;
class TDataSource;
class TGridViewSetting;

// What the main window uses of the tools (import, export, reports, printing
// of reports, options, global search). Their layer registers each through
// TService<I> (shell/Service.h) when it is built.

// TImportForm: CSV import into a record type.
class IImportForm
{
public:
    virtual ~IImportForm() = default;
    // AInfoTypeID in and out (the dialog may change the record type); true
    // after an import.
    virtual bool Execute(int &AInfoTypeID, int AFolderID, QWidget *AOwner) = 0;
};

// TExportForm: CSV or HTML export of records, modal.
class IExportForm
{
public:
    virtual ~IExportForm() = default;
    virtual void Execute(int AInfoTypeID, const QString &ATitle, QWidget *AOwner, const QList<int> &ASelectedKeys,
                         TGridViewSetting *AGridViewSetting, TDataSource *ADataSource, int AFolderID) = 0;
};

class IHtmlPrintSystem;

// The listeners of the print system: a page (never the blank one) has
// finished loading; the loading progressed (progress of maximum).
using THtmlPrintSystemReadyEvent = TDelegate<void(IHtmlPrintSystem *ASender)>;
using THtmlPrintSystemProgressChange = TDelegate<void(IHtmlPrintSystem *ASender, int AProgress, int AProgressMax)>;

// THtmlPrintSystem: loads an HTML page (the report just written) and prints,
// previews or sets up pages. A command asked for while a page loads waits for
// that page (only the last one asked is kept); after a command the print
// system loads the blank page again, so the next command waits for a new page.
class IHtmlPrintSystem
{
public:
    virtual ~IHtmlPrintSystem() = default;
    // Loads the page at AURL (a file path or a file URL; "about:blank" clears
    // it); a command waiting for the previous page is dropped.
    virtual void Navigate(const QString &AURL) = 0;
    virtual void Print() = 0;
    virtual void PrintPreview() = 0;
    // Navigate to AURL, then Print / PrintPreview once it has loaded.
    virtual void Print(const QString &AURL) = 0;
    virtual void PrintPreview(const QString &AURL) = 0;
    // The page-setup dialog, once the blank page has loaded.
    virtual void PageSetup() = 0;
    // The page printed on (paper, orientation, margins): as set here, or as
    // the person changed it in the page setup, the print dialog or the preview.
    virtual QPageLayout PageLayout() const = 0;
    virtual void SetPageLayout(const QPageLayout &AValue) = 0;
    virtual void AddOnReadyListener(const THtmlPrintSystemReadyEvent &AOnReady) = 0;
    virtual void RemoveOnReadyListener(const THtmlPrintSystemReadyEvent &AOnReady) = 0;
    virtual void AddOnProgressChangeListener(const THtmlPrintSystemProgressChange &AOnProgressChange) = 0;
    virtual void RemoveOnProgressChangeListener(const THtmlPrintSystemProgressChange &AOnProgressChange) = 0;
};

class IHtmlPrintSystemFactory
{
public:
    virtual ~IHtmlPrintSystemFactory() = default;
    virtual std::unique_ptr<IHtmlPrintSystem> Create(QWidget *AOwner) = 0;
};

// TReportBuilderForm: builds an HTML report of records for the print
// system; empty when cancelled.
class IReportBuilderForm
{
public:
    virtual ~IReportBuilderForm() = default;
    virtual QString Execute(IHtmlPrintSystem *APrintSystem, int AInfoTypeID, QWidget *AOwner,
                            const QList<int> &ASelectedKeys, TGridViewSetting *AGridViewSetting,
                            TDataSource *ADataSource, int AFolderID, const QString &ATitle) = 0;
};

// TOptionsForm: the modal options dialog, opened on a given page or on the
// page that fits the main window's work page and the record type shown
// there; true when it was closed with OK.
class IOptionsForm
{
public:
    virtual ~IOptionsForm() = default;
    virtual bool Execute(TOptionsSubType ADefaultSubType, QWidget *AOwner) = 0;
    virtual bool Execute(TWorkPageKind AWorkPageKind, int AInfoTypeID, QWidget *AOwner) = 0;
};

// TGlobalSearchResultForm: what the main window gives and asks the global
// search page.
class IGlobalSearchResultForm
{
public:
    virtual ~IGlobalSearchResultForm() = default;
    // The search scope the page reads (not owned).
    virtual void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *AValue) = 0;
    // A result row is focused.
    virtual bool CanEditInfo() = 0;
    virtual void EditInfo() = 0;
};

// TAdvancedFindForm and TGlobalSearchResultForm: the search panel a
// record-list page shows in its search mode, and the page class of the
// global search page that the search pane shows without a record type.
class IAdvancedFindForms
{
public:
    virtual ~IAdvancedFindForms() = default;
    // A new search panel, owned by and placed inside APage, aligned at its
    // top directly below the caption strip, initialised with the record
    // class, the page's field groups and search, and the default text.
    virtual QWidget *CreateAdvancedFindForm(QWidget *APage, const TInfoObjectClass *AInfoClass,
                                            IFindFieldInfoProvider *AFindFieldInfoProvider,
                                            IFindExecutor *AFindExecutor, const QString &ADefaultTextCondition) = 0;
    // The text box of the panel takes the focus.
    virtual void FocusAdvancedFindForm(QWidget *AAdvancedFindForm) = 0;
    virtual const TWorkPageClass &GlobalSearchResultFormClass() = 0;
};
