#pragma once

#include "calendar/eventtask/EventTaskMapperBase.h"

class TTask;

// The mapper of tasks. A task is written with its reminder upkeep and, when
// its save completed a regular task, with the completed copy that the
// completion left (TTask::GetInsertedCompletedTask), all in the one
// transaction of the save: a copy that cannot be saved rolls the task back
// too, and the task gets back what the completion changed in memory, so that
// the save can be retried.
class TTaskMapper : public TEventTaskMapperBase
{
public:
    // A new regular task saved completed is first stored open (not started)
    // and then completed by a second save, so that the completion leaves its
    // copy and moves the task on; both saves are undone together when one
    // fails, and the task is new again.
    void Save(TDomainObject *AObject) override;
    // The row and its reminder rows (see TEventTaskMapperBase), then the
    // completed copy, saved by a mapper of its class.
    void DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc) override;

private:
    // The record save of the task; a failure puts back the completion.
    void SaveTask(TTask *ATask);
};
