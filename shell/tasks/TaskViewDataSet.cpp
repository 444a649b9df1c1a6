/*
 * Adapts the generic info-view data set for tasks. DomainInserted holds back the ID of a task's
 * completed copy when it is announced while the list is editing or inserting. InsertHeldBackTask
 * then adds a freshly read copy after a post or a save, or before a filter change.
 * DoBeforeDeleteRecord picks the neighbour of the selected or current node, and
 * DoAfterDeleteRecord moves the data set to it, so the two must bracket each delete.
 * ToggleCurrentTaskCompleted flips the current task's flag through edit, check and save.
 */
#include "shell/tasks/TaskViewDataSet.h"

#include "calendar/tasks/Task.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListNode.h"
#include "records/users/UserRights.h"
#include "shell/InfoClassOf.h"
#include "shell/grid/KwCxGridUtils.h"

TTaskViewDataSet::~TTaskViewDataSet() = default;

void TTaskViewDataSet::Register()
{
    // Ties this class to the task record class, so task lists get this data set.
    RegisterInfoViewDataSetClass(*InfoClassOf<TTask>(),
                                 TInfoViewDataSetClass::Of<TTaskViewDataSet>(QStringLiteral("TTaskViewDataSet")));
}

void TTaskViewDataSet::DomainInserted(TDomainObject *AObject)
{
    TDataSet *dataSet = DataSet();
    // Only an insert that arrives while the data set is in edit or insert state can be the copy
    // made by the task being posted.
    if (AObject && dataSet
        && (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert)) {
        auto *task = dynamic_cast<TTask *>(InfoObject());
        // The insert is held back only when it is the copy the current task made and that copy is
        // already stored. Any other insert goes to the base class at once.
        if (task && task->GetInsertedCompletedTask() == AObject && !AObject->IsNew()) {
            FInsertedCompletedTaskID = AObject->GetKey();
            return;
        }
    }
    TInfoViewDataSet::DomainInserted(AObject);
}

void TTaskViewDataSet::InsertHeldBackTask()
{
    if (FInsertedCompletedTaskID == NullID)
        return;
    // The ID is cleared before the insert, so a nested call finds nothing held back and the copy
    // is added only once.
    const int id = FInsertedCompletedTaskID;
    FInsertedCompletedTaskID = NullID;
    std::unique_ptr<TDomainObject> copy = InfoClass().Create(id, false);
    // A copy that cannot be read back as a stored record is dropped.
    if (copy && !copy->IsNew())
        TInfoViewDataSet::DomainInserted(copy.get());
}

void TTaskViewDataSet::DoAfterPost(TDataSet *ADataSet)
{
    TInfoViewDataSet::DoAfterPost(ADataSet);
    InsertHeldBackTask();
}

void TTaskViewDataSet::DoAfterSave(TDataSet *ADataSet)
{
    TInfoViewDataSet::DoAfterSave(ADataSet);
    InsertHeldBackTask();
}

void TTaskViewDataSet::BeforeFilterChange()
{
    TInfoViewDataSet::BeforeFilterChange();
    InsertHeldBackTask();
}

void TTaskViewDataSet::DeleteCurrRecord()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet) {
        TInfoViewDataSet::DeleteCurrRecord();
        return;
    }
    // Controls are disabled around the delete and enabled again on both the normal and the
    // exceptional path, and the exception is rethrown.
    dataSet->DisableControls();
    try {
        TInfoViewDataSet::DeleteCurrRecord();
    } catch (...) {
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
}

void TTaskViewDataSet::DoBeforeDeleteRecord()
{
    TInfoViewDataSet::DoBeforeDeleteRecord();
    FSelectedRecordIDAfterDelete = NullID;
    if (!FTreeList)
        return;
    // The first selected node wins, and without a selection the current task's node is used.
    TcxTreeListNode *reference = FTreeList->SelectionCount() > 0 ? FTreeList->Selections(0) : nullptr;
    if (!reference) {
        TInfoObject *current = InfoObject();
        if (current && !current->IsNew())
            reference = FTreeList->FindNodeByKeyValue(current->GetKey());
    }
    if (!reference)
        return;
    TcxTreeListNode *neighbour = reference->GetNextSibling();
    if (!neighbour)
        neighbour = reference->GetPrevSibling();
    // The next sibling is preferred. Deleting B from A, B, C selects C, and deleting C selects B.
    FSelectedRecordIDAfterDelete = TkwCxGridUtils::GetRecordIDOfNode(neighbour);
}

void TTaskViewDataSet::DoAfterDeleteRecord()
{
    TInfoViewDataSet::DoAfterDeleteRecord();
    if (FSelectedRecordIDAfterDelete == NullID)
        return;
    const int id = FSelectedRecordIDAfterDelete;
    FSelectedRecordIDAfterDelete = NullID;
    // Locate on the key field moves the data set to the neighbour's record.
    if (TDataSet *dataSet = DataSet())
        dataSet->Locate(InfoClass().GetKeyFieldName(), id);
}

void TTaskViewDataSet::ToggleCurrentTaskCompleted(TInfoViewDataSet *AList)
{
    auto *task = AList ? dynamic_cast<TTask *>(AList->InfoObject()) : nullptr;
    if (!task || !TUserRights::CanEditInfoObject(task, true))
        return;
    // Edit comes first so that Cancel can restore the stored flag if Check fails.
    AList->DataSet()->Edit();
    task->SetCompletedFlag(!task->GetCompletedFlag());
    QString message;
    if (!AList->Check(message)) {
        AList->DataSet()->Cancel();
        return;
    }
    AList->Save();
}
