#pragma once

#include "platform/core/NullValues.h"
#include "platform/treelist/TreeList.h"
#include "shell/infoview/InfoViewDataSet.h"

#include <QtCore/QPointer>

// The live list of tasks. Completing a regular task inserts its completed
// copy while the list is still posting the task: the copy is held back and
// added once the post (or the save, or a change of the filter) is over, so
// that it shows once. With a tree list, a deleted task's neighbour (the
// next sibling, else the previous one) becomes the current task.
class TTaskViewDataSet : public TInfoViewDataSet
{
public:
    using TInfoViewDataSet::TInfoViewDataSet;
    ~TTaskViewDataSet() override;

    // Registers the data-set class for the task record class.
    static void Register();

    // Flips the completed flag of AList's current task and saves it, when
    // the user may edit that task (else its rights message); a check that
    // fails saves nothing, and the row keeps what is stored.
    static void ToggleCurrentTaskCompleted(TInfoViewDataSet *AList);

    // The page's tree list (not owned; may be nullptr).
    TcxTreeList *TreeList() const { return FTreeList; }
    void SetTreeList(TcxTreeList *AValue) { FTreeList = AValue; }

    // The record the list moves to after the current one is deleted (the
    // null ID for none); known from the delete's start to its end.
    int SelectedRecordIDAfterDelete() const { return FSelectedRecordIDAfterDelete; }

    void DomainInserted(TDomainObject *AObject) override;
    void DeleteCurrRecord() override;

protected:
    void DoAfterPost(TDataSet *ADataSet) override;
    void DoAfterSave(TDataSet *ADataSet) override;
    void BeforeFilterChange() override;
    void DoBeforeDeleteRecord() override;
    void DoAfterDeleteRecord() override;

private:
    // Adds the held-back copy to the list and forgets it.
    void InsertHeldBackTask();

    QPointer<TcxTreeList> FTreeList;
    int FSelectedRecordIDAfterDelete = NullID;
    // The key of the completed copy held back. The copy itself belongs to
    // the task that made it, which drops it when the list moves: the list
    // adds the copy as read back by its key.
    int FInsertedCompletedTaskID = NullID;
};
