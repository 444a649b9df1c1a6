// The main window as the record editors' record navigator (the current
// record list's first, prior, next and last records, and the listeners of
// record changes), and the filter and folder conditions of the active
// navigator pane, handed on.
#include "shell/mainform/MainForm.h"

#include "datafile/VxUtils.h"
#include "platform/core/NullValues.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageNavigator.h"

// --- Record navigation for the editors --------------------------------------------

int TMainForm::GetInfoTypeID()
{
    // Without a current record list the editors get NullID, the same value the GoTo methods below
    // return when there is no page.
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return page ? page->GetInfoTypeID() : NullID;
}

bool TMainForm::CanGoToFirstRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    // The application lock vetoes every move and is checked before the page. Without a current
    // record list the answer is false. AKey goes to the page unchanged, and the page decides from
    // it.
    return !TVxUtils::AppLocked() && page && page->CanGoToFirstRecord(AKey);
}

bool TMainForm::CanGoToPriorRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    // Same rule as CanGoToFirstRecord: locked or no record list means false.
    return !TVxUtils::AppLocked() && page && page->CanGoToPriorRecord(AKey);
}

bool TMainForm::CanGoToNextRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    // Same rule as CanGoToFirstRecord: locked or no record list means false.
    return !TVxUtils::AppLocked() && page && page->CanGoToNextRecord(AKey);
}

bool TMainForm::CanGoToLastRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    // Same rule as CanGoToFirstRecord: locked or no record list means false.
    return !TVxUtils::AppLocked() && page && page->CanGoToLastRecord(AKey);
}

int TMainForm::GoToFirstRecord()
{
    // Unlike the CanGoTo methods, the GoTo methods do not consult AppLocked. They return the
    // page's answer, or NullID when no record list is current.
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return page ? page->GoToFirstRecord() : NullID;
}

int TMainForm::GoToPriorRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    // The key of the record moved from goes to the page as given.
    return page ? page->GoToPriorRecord(AKey) : NullID;
}

int TMainForm::GoToNextRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return page ? page->GoToNextRecord(AKey) : NullID;
}

int TMainForm::GoToLastRecord()
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return page ? page->GoToLastRecord() : NullID;
}

void TMainForm::AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    // Listeners get called from DoInfoRecordOnChanged, which runs on every page preparation and
    // every record change of a list page.
    FInfoRecordOnChangedListeners.Add(AListener);
}

void TMainForm::RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FInfoRecordOnChangedListeners.Remove(AListener);
}

void TMainForm::DoInfoRecordOnChanged()
{
    // Each listener receives the main window through its IInfoRecordNavigator interface. The
    // explicit cast gives the interface's own pointer. The status bar is updated only after every
    // listener has run.
    FInfoRecordOnChangedListeners.CallAll<void(IInfoRecordNavigator *)>(static_cast<IInfoRecordNavigator *>(this));
    UpdateStatusBarText();
}

// --- Delegated to the active navigator ----------------------------------------------

IInfoViewFilterInfo *TMainForm::ActiveFilterInfo()
{
    // Null when there is no navigator factory, no active navigator, or the navigator does not
    // implement the filter interface. GetActiveNavigator also refreshes the cached
    // FActiveNavigator.
    return dynamic_cast<IInfoViewFilterInfo *>(GetActiveNavigator());
}

IFindInfoFoldersConditionInfo *TMainForm::ActiveFoldersConditionInfo()
{
    return dynamic_cast<IFindInfoFoldersConditionInfo *>(GetActiveNavigator());
}

void TMainForm::GetFilterInfo(QString &AFilterInfo)
{
    // Cleared first, so the caller gets an empty string when no navigator supplies a filter.
    AFilterInfo.clear();
    if (IInfoViewFilterInfo *info = ActiveFilterInfo())
        info->GetFilterInfo(AFilterInfo);
}

void TMainForm::SetFilterInfo(const QString &AFilterInfo)
{
    // Without a filter navigator the value is dropped silently.
    if (IInfoViewFilterInfo *info = ActiveFilterInfo())
        info->SetFilterInfo(AFilterInfo);
}

void TMainForm::GetFilterAsSQL(QString &AFilterSQL)
{
    // Cleared first: with no filter navigator the caller receives an empty SQL condition.
    AFilterSQL.clear();
    if (IInfoViewFilterInfo *info = ActiveFilterInfo())
        info->GetFilterAsSQL(AFilterSQL);
}

void TMainForm::GetFolderIDs(QList<int> &AFolderIDs)
{
    AFolderIDs.clear();
    // The list is emptied first, so no folder navigator means no folder IDs.
    if (IFindInfoFoldersConditionInfo *info = ActiveFoldersConditionInfo())
        info->GetFolderIDs(AFolderIDs);
}

bool TMainForm::IncludeSubFolders()
{
    IFindInfoFoldersConditionInfo *info = ActiveFoldersConditionInfo();
    // False when the active navigator offers no folder condition.
    return info && info->IncludeSubFolders();
}

void TMainForm::GetFolderCondition(QString &ACondition)
{
    ACondition.clear();
    // An empty condition results when no folder navigator is active.
    if (IFindInfoFoldersConditionInfo *info = ActiveFoldersConditionInfo())
        info->GetFolderCondition(ACondition);
}

void TMainForm::GetInfoTypeIDs(QList<int> &AInfoTypeIDs)
{
    AInfoTypeIDs.clear();
    // The list is emptied first; it stays empty without a folder navigator.
    if (IFindInfoFoldersConditionInfo *info = ActiveFoldersConditionInfo())
        info->GetInfoTypeIDs(AInfoTypeIDs);
}
