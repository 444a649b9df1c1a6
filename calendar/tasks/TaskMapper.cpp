#include "calendar/tasks/TaskMapper.h"

#include "calendar/tasks/Task.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"

void TTaskMapper::Save(TDomainObject *AObject)
{
    auto *task = dynamic_cast<TTask *>(AObject);
    if (!task) {
        TEventTaskMapperBase::Save(AObject);
        return;
    }
    if (!(task->IsNew() && task->IsNewRegularTask() && task->GetState() == tsCompleted)) {
        SaveTask(task);
        return;
    }

    TkwConnectionBase *conn = GetConnection();
    conn->BeginTrans();
    const int preGeneratedKey = task->PreGeneratedKey();
    try {
        task->SetState(tsNotStarted);
        TEventTaskMapperBase::Save(task);
        task->SetState(tsCompleted);
        SaveTask(task);
        conn->CommitTrans();
    } catch (...) {
        try {
            conn->RollbackTrans();
        } catch (...) {
        }
        // Nothing of the two saves is stored: the task is new again, with the
        // key it was meant to use, and still to be saved.
        try {
            if (!task->IsNew()) {
                const int key = task->GetKey();
                task->SetKey(NullID);
                task->SetPreGeneratedKey(preGeneratedKey != NullID ? preGeneratedKey : key);
            }
            task->SetModified(true);
        } catch (...) {
        }
        throw;
    }
}

void TTaskMapper::SaveTask(TTask *ATask)
{
    try {
        TEventTaskMapperBase::Save(ATask);
    } catch (...) {
        try {
            ATask->RestoreBeforeCompletion();
        } catch (...) {
        }
        throw;
    }
}

void TTaskMapper::DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc)
{
    TEventTaskMapperBase::DoSave(AObject, AMessage, AProc);
    auto *task = dynamic_cast<TTask *>(AObject);
    if (!task)
        return;
    if (TTask *copy = task->GetInsertedCompletedTask()) {
        // A mapper of its own: this one is in the middle of the task's save.
        const IDataMapperSourcePtr mapper = GetDataMapper(copy->DomainClassType());
        mapper->DataMapper()->Save(copy);
    }
}
