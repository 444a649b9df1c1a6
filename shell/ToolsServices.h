#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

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

// THtmlPrintSystem: prints or previews the HTML report just written.
class IHtmlPrintSystem
{
public:
    virtual ~IHtmlPrintSystem() = default;
    virtual void Print() = 0;
    virtual void PrintPreview() = 0;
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

// TOptionsForm: the options dialog, opened on the page of a page kind and
// record type.
class IOptionsForm
{
public:
    virtual ~IOptionsForm() = default;
    virtual void Execute(int AWorkPageKind, int AInfoTypeID, QWidget *AOwner) = 0;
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
