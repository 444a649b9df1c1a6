#pragma once

#include "datafile/GeneralViewSettingRec.h"
#include "foundation/MethodList.h"
#include "shell/InfoRecordNavigator.h"
#include "shell/WorkPageBaseForm.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>

class IFindInfoFoldersConditionInfo;
class IInfoViewFilterInfo;
class TInfoObjectClass;
#include "ui/KwDxPopupMenu.h"

// The record-list page of one record type, as far as the main window sets it
// up and asks it: its record class, pop-up menus, the navigator's filter and
// search scope, its record navigation for the editors, the record count of
// the status bar and its view setting. Until the list itself is built the
// page answers as a list with no rows.
class TInfoViewBaseForm : public TWorkPageBaseForm, public IInfoRecordNavigator
{
    Q_OBJECT

public:
    explicit TInfoViewBaseForm(QWidget *AOwner = nullptr);
    ~TInfoViewBaseForm() override;

    bool IsInfoWorkPage() const override { return true; }
    // True for the page's own record class.
    bool IsInfoWorkPage(const TInfoObjectClass *AInfoClass) const override;

    const TInfoObjectClass *InfoClass() const { return FInfoClass; }
    virtual void SetInfoClass(const TInfoObjectClass *AInfoClass);

    // The standard pop-up menus of the list and of the details pane (not
    // owned).
    TkwDxPopupMenu *InfoViewListPopupMenu() const { return FInfoViewListPopupMenu; }
    void SetInfoViewListPopupMenu(TkwDxPopupMenu *AMenu) { FInfoViewListPopupMenu = AMenu; }
    TkwDxPopupMenu *InfoViewDetailsPopupMenu() const { return FInfoViewDetailsPopupMenu; }
    void SetInfoViewDetailsPopupMenu(TkwDxPopupMenu *AMenu) { FInfoViewDetailsPopupMenu = AMenu; }
    // The filter and the search scope the page reads (not owned).
    IInfoViewFilterInfo *InfoViewFilterInfo() const { return FInfoViewFilterInfo; }
    void SetInfoViewFilterInfo(IInfoViewFilterInfo *AValue) { FInfoViewFilterInfo = AValue; }
    IFindInfoFoldersConditionInfo *FindInfoFoldersConditionInfo() const { return FFindInfoFoldersConditionInfo; }
    void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *AValue)
    {
        FFindInfoFoldersConditionInfo = AValue;
    }
    // Called when the selected records change.
    std::function<void()> OnSelectionChanged;

    // The number of records listed; 0 without a list.
    virtual int RecordCount() const { return 0; }
    // How the quick search of the list works (its view setting).
    virtual TLocateOrFilterType GetLocateOrFilterType() const { return loftLocate; }
    // Writes the general view setting back (the navigation bar is resized).
    virtual void UpdateGeneralViewSetting() {}
    // Closes the rich-text dialogs of the comment pane.
    virtual void CloseRichViewDialogs() {}
    // The keys a change of the selection works on: the focused record's
    // alone when only it is selected, else the selected keys; none here.
    virtual QList<int> SelectedRecordIDs() { return {}; }
    // Runs a change of several records as one batch.
    virtual void DoBatchModifyRecords(const std::function<void()> &AProc) { AProc(); }

    // --- IInfoRecordNavigator: a list with no rows
    int GetInfoTypeID() override;
    bool CanGoToFirstRecord(int AKey) override;
    bool CanGoToPriorRecord(int AKey) override;
    bool CanGoToNextRecord(int AKey) override;
    bool CanGoToLastRecord(int AKey) override;
    int GoToFirstRecord() override;
    int GoToPriorRecord(int AKey) override;
    int GoToNextRecord(int AKey) override;
    int GoToLastRecord() override;
    void AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override;
    void RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override;

protected:
    // Calls every record-changed listener with this page.
    void DoInfoRecordChanged();

private:
    const TInfoObjectClass *FInfoClass = nullptr;
    QPointer<TkwDxPopupMenu> FInfoViewListPopupMenu;
    QPointer<TkwDxPopupMenu> FInfoViewDetailsPopupMenu;
    IInfoViewFilterInfo *FInfoViewFilterInfo = nullptr;
    IFindInfoFoldersConditionInfo *FFindInfoFoldersConditionInfo = nullptr;
    TMethodList FOnChangedListeners;
};
