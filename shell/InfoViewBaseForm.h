#pragma once

#include "datafile/GeneralViewSettingRec.h"
#include "foundation/MethodList.h"
#include "persistence/ConnectionTypes.h"  // TSortDirection
#include "persistence/GridViewSetting.h"  // TGridViewType, TCardLayoutDirection
#include "shell/InfoRecordNavigator.h"
#include "shell/WorkPageBaseForm.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>

class IFindInfoFoldersConditionInfo;
class IInfoViewFilterInfo;
class TInfoObjectClass;
#include "ui/KwDxPopupMenu.h"

// A column of a record list, as the sort menu offers it.
struct TInfoListColumn
{
    QString Caption;
    bool Visible = true;
    bool Sortable = true;
    bool Sorted = false;  // the list is sorted by it
};

// A range of fields the details pane can show.
struct TShowInfoFieldRangeType
{
    QString Caption;
    int Value = 0;
};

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
    virtual TLocateOrFilterType GetLocateOrFilterType() const { return FLocateOrFilterType; }
    // Writes the general view setting back (the navigation bar is resized).
    virtual void UpdateGeneralViewSetting() {}
    // Closes the rich-text dialogs of the comment pane.
    virtual void CloseRichViewDialogs() {}
    // The keys a change of the selection works on: the focused record's
    // alone when only it is selected, else the selected keys; none here.
    virtual QList<int> SelectedRecordIDs() { return {}; }
    // Runs a change of several records as one batch.
    virtual void DoBatchModifyRecords(const std::function<void()> &AProc) { AProc(); }

    // --- What the main window's commands ask and do. Every query answers
    // as a list with no rows and every command does nothing until the list
    // answers itself.
    virtual bool CanInsertInfo() { return false; }
    virtual bool CanOpenEditForms() { return false; }
    virtual bool CanEditInfo() { return false; }
    virtual bool CanDeleteInfo() { return false; }
    virtual bool CanUndeleteInfo() { return false; }
    // The recycle bin is shown: the restore command shows only then.
    virtual bool ShowUndeleteInfoAction() { return false; }
    virtual bool CanInsertChildInfo() { return false; }
    virtual bool CanInsertSameLevelInfo() { return false; }
    virtual bool CanIndent() { return false; }
    virtual bool CanOutdent() { return false; }
    virtual bool CanMoveUp() { return false; }
    virtual bool CanMoveDown() { return false; }
    virtual bool CanCopyInfoTo() { return false; }
    virtual bool CanSetInfoFolders() { return false; }
    virtual bool CanInsertAttachFile() { return false; }
    virtual bool ShowImportExportFileAction() { return false; }
    virtual bool HasSelectedRecord() { return false; }
    // Exactly the focused record is selected.
    virtual bool SelectedFocusedRecordOnly() { return false; }
    // The focused record has attachments.
    virtual bool FocusedRecordHasAttachments() { return false; }
    // "&New %s" with the record type's name.
    virtual QString GetInsertInfoCaption();
    virtual QString GetImportFromFileCaption() { return QString(); }
    virtual QString GetExportToFileCaption() { return QString(); }
    virtual TGridViewType GetViewType() { return gvtTable; }
    // The list's columns, in order; the sort menu's item of a column has its
    // index as tag.
    virtual QList<TInfoListColumn> GetInfoListColumns() { return {}; }
    virtual TSortDirection GetSortDirection() { return sdNone; }
    // The list is sorted by at least one column.
    bool IsSorted();
    virtual QList<TShowInfoFieldRangeType> GetShowInfoFieldRangeTypes() { return {}; }
    // The page's current layout (its view setting).
    virtual TGeneralViewSettingRec GetGeneralViewSetting() const;

    virtual void InsertInfo() {}
    virtual void EditInfo() {}
    virtual void DeleteInfo() {}
    virtual void UndeleteInfo() {}
    virtual void InsertChildInfo() {}
    virtual void InsertSameLevelInfo() {}
    virtual void Indent() {}
    virtual void Outdent() {}
    virtual void MoveUp() {}
    virtual void MoveDown() {}
    virtual void CopyInfoTo() {}
    virtual void SetInfoFolders() {}
    virtual void ImportFromFile() {}
    virtual void ExportToFile() {}
    virtual void InsertAttachFile() {}
    virtual void InsertLinkToFile() {}
    virtual void ToggleShowRecordsOfSubFolders() {}
    virtual void SetShowFields() {}
    virtual void SetViewType(TGridViewType /*AViewType*/) {}
    virtual void SetCardLayoutDirection(TCardLayoutDirection /*ADirection*/) {}
    virtual void ExpandAll() {}
    virtual void CollapseAll() {}
    // AColumn: an index of GetInfoListColumns.
    virtual void SortBy(int /*AColumn*/) {}
    virtual void SortDirection(TSortDirection /*ADirection*/) {}
    virtual void RemoveSorting() {}
    virtual void ToggleShowDetails() {}
    virtual void ShowDetailsAtLeft(bool /*AValue*/) {}
    virtual void SetShowDetailsFieldRange(int /*AValue*/) {}
    virtual void ToggleShowComment() {}
    // Locates the first record matching the text, or filters the list by it
    // (an empty text shows every record again); the view setting keeps the
    // way.
    virtual void LocateOrFilter(TLocateOrFilterType AType, const QString &AText);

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
    TLocateOrFilterType FLocateOrFilterType = loftLocate;
};
