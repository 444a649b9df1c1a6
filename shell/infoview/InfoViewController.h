#pragma once

#include "platform/core/Variant.h"
#include "shell/infoview/InfoViewControllerHelper.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TcxCustomGridTableView;
class TcxTreeList;
class TDataSetSortInfo;
class TInfoObject;
class TInfoObjectClass;
class TInfoViewController;
class TInfoViewDataSet;

// The class of a record list's controller: how one is made over a list data
// set (which may be nullptr).
using TInfoViewControllerClass = std::function<std::unique_ptr<TInfoViewController>(TInfoViewDataSet *)>;

// Joins a record list's data set to the control that shows it and answers,
// whatever that control is, what is focused and selected and whether a
// command applies; carries out new, open, delete and the tree commands with
// the user's rights, the confirmations and the check for records other
// users deleted. The control's answers come from its helper; until a
// control is attached a null helper answers that nothing is selected.
//
// Record types may register their own controller class; the list page owns
// one controller.
class TInfoViewController
{
public:
    // At most this many editors open at once from one selection.
    static constexpr int MaxEditFormsAtOnce = 20;

    explicit TInfoViewController(TInfoViewDataSet *AInfoViewDataSet);
    virtual ~TInfoViewController();
    TInfoViewController(const TInfoViewController &) = delete;
    TInfoViewController &operator=(const TInfoViewController &) = delete;

    // The controller class registered for the record class made over the
    // data set.
    static std::unique_ptr<TInfoViewController> CreateInfoViewController(const TInfoObjectClass &AInfoClass,
                                                                         TInfoViewDataSet *AInfoViewDataSet);
    // A later registration for the same record class (by its name) replaces
    // the earlier one.
    static void RegisterInfoViewController(const TInfoViewControllerClass &AInfoViewController,
                                           const TInfoObjectClass &AInfoClass);
    static void UnRegisterInfoViewController(const TInfoObjectClass &AInfoClass);
    // The registered class; this class's own when none is registered.
    static TInfoViewControllerClass GetInfoViewController(const TInfoObjectClass &AInfoClass);
    template <class T>
    static TInfoViewControllerClass ClassOf()
    {
        return [](TInfoViewDataSet *ADataSet) -> std::unique_ptr<TInfoViewController> {
            return std::make_unique<T>(ADataSet);
        };
    }

    TInfoViewDataSet *InfoViewDataSet() const { return FInfoViewDataSet; }
    // Also hands the data set to the helper.
    void SetInfoViewDataSet(TInfoViewDataSet *AValue);

    // The helper becomes a grid helper over the view (nullptr: the null
    // helper).
    void SetGridView(TcxCustomGridTableView *AGridView);
    // The helper becomes a tree helper over the tree list (nullptr: the
    // null helper).
    void SetTreeList(TcxTreeList *ATreeList);
    // Replaces the helper (nullptr: the null helper) and hands it the data
    // set; a tree list's helper comes in through here.
    void SetHelper(const IInfoViewControllerHelperPtr &AHelper);
    const IInfoViewControllerHelperPtr &Helper() const { return FHelper; }

    // The record of the data set's current row; nullptr without one.
    TInfoObject *FocusedInfoObject() const;

    // --- the helper's answers
    bool HasFocusedRecord();
    bool HasSelectedRecord();
    int GetSelectedRecordCount();
    QList<int> GetSelectedRecordIDs();
    QList<int> GetSelectedRecordIDsForDelete();
    bool FocusedRecordSelected();
    bool SelectedFocusedRecordOnly();
    void OnlySelectFocusedRecord();
    void GetSortInfo(TDataSetSortInfo &ASortInfo);
    Variant GetValueOfSelectedRecord(const QString &AFieldName);
    bool SupportsMultiSelect();
    int GetRowCount();

    // --- what may be done now
    // The user may edit data and an editor is registered.
    bool CanInsertInfo();
    // An editor is registered, a data set exists, it is not the recycle bin,
    // and 1 to MaxEditFormsAtOnce records are selected.
    bool CanOpenEditForms();
    // An editor is registered, a data set exists, it is not the recycle bin
    // and a record is selected.
    bool CanEditInfo();
    // The user may edit data and a record is selected; in the recycle bin
    // the user may also empty it.
    bool CanDeleteInfo();
    // The user may edit data and the helper agrees.
    bool CanInsertChildInfo();
    bool CanInsertSameLevelInfo();
    bool CanIndent();
    bool CanOutdent();
    bool CanMoveUp();
    bool CanMoveDown();

    // --- commands
    // The editor of a new record of the list's class, filed in the list's
    // folder; nothing without an editor or a data set.
    void InsertInfo();
    // One editor per selected record (the focused one alone when only it is
    // selected), after the current row was saved.
    virtual void EditInfo(int AFolderID);
    // Deletes the focused record or the selection after the confirmation:
    // into the recycle bin, or for good inside it.
    virtual void DeleteInfo();
    void Indent();
    void Outdent();
    void MoveUp();
    void MoveDown();
    // Before the user's Delete or Cut takes the records AInfoIDs of the list
    // away, which closes their open editors: each of those editors asks
    // about its unsaved changes. False when one is to stay (nothing is
    // deleted then).
    bool CloseEditorsQuery(const QList<int> &AInfoIDs);
    // The record AKey as the list holds it, made the current row when it is
    // not; nullptr when the list no longer shows it.
    TInfoObject *InfoObjectOfKey(int AKey);
    // The focused record, to be deleted or cut, once its open editors let it
    // go (CloseEditorsQuery), as the list holds it then; nullptr without one
    // or when an editor is to stay.
    TInfoObject *FocusedInfoObjectToRemove();
    // When another user deleted a selected record: one message, the rows
    // leave the list and the operation stops silently (EAbort).
    void CheckIfSelectedRecordsDeletedByOtherUser();

private:
    bool EditorRegistered() const;
    bool InRecycleBin() const;

    IInfoViewControllerHelperPtr FHelper;
    TInfoViewDataSet *FInfoViewDataSet = nullptr;
};
