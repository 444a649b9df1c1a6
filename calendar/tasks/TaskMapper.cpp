#include "calendar/tasks/TaskMapper.h"

#include "calendar/tasks/Task.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>

#include <optional>

void TTaskMapper::Save(TDomainObject *AObject)
{
    auto *task = dynamic_cast<TTask *>(AObject);
    if (!task) {
        TEventTaskMapperBase::Save(AObject);
        return;
    }
    // The save of unknown outcome that kept the key stored the task (and
    // the completion it made): it is that stored task now, and a regular
    // one is not completed a second time.
    if (task->IsNew() && task->PreGeneratedKeyMayBeStored() && TakeStoredUnderKeptKey(task)) {
        SaveTask(task);
        return;
    }
    if (!(task->IsNew() && task->IsNewRegularTask() && task->GetState() == tsCompleted)) {
        SaveTask(task);
        return;
    }

    TkwConnectionBase *conn = GetConnection();
    conn->BeginTrans();
    const bool keyMayBeStored = task->PreGeneratedKeyMayBeStored();
    const QList<Variant> valuesAfterUnknownSave = task->ValuesAfterUnknownSave();
    const int keptKey = task->PreGeneratedKey();
    // Whether the commit of both saves, which met a lost connection, reached
    // the server, as the task's row in the data file tells.
    std::optional<TSaveOutcome> outcome;
    try {
        task->SetState(tsNotStarted);
        TEventTaskMapperBase::Save(task);
        task->SetState(tsCompleted);
        SaveTask(task);
        try {
            conn->CommitTrans();
        } catch (const EkwDBReconnectedOperationMayBeDone &) {
            outcome = SaveOutcomeAfterReconnect(task, true);
            if (*outcome == TSaveOutcome::soNotSaved)
                throw EkwDBReconnectedRecordNotSaved();
            if (*outcome == TSaveOutcome::soUnknown)
                throw;
        }
    } catch (...) {
        try {
            conn->RollbackTrans();
        } catch (...) {
        }
        // Nothing of the two saves is stored, or nobody knows: the task is
        // new again, as it was before the completion, and still to be
        // saved: with the key it was given; with a new one when the file
        // does not hold it after a lost connection; with that key, looked
        // up first, when that cannot be told.
        try {
            if (!task->IsNew()) {
                task->RestoreBeforeCompletion();
                const int key = task->GetKey();
                task->SetKey(NullID);
                if (outcome == TSaveOutcome::soUnknown) {
                    task->KeepKeyOfUnknownSave(key);
                } else if (outcome == TSaveOutcome::soNotSaved) {
                    task->SetPreGeneratedKey(NullID);
                } else if (keyMayBeStored && key == keptKey) {
                    task->KeepKeyOfUnknownSave(key);
                    task->KeepValuesAfterUnknownSave(valuesAfterUnknownSave);
                } else {
                    task->SetPreGeneratedKey(key);
                }
            }
            task->SetModified(true);
        } catch (...) {
        }
        throw;
    }
    if (outcome == TSaveOutcome::soSaved)
        TellSavedEarlier();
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
