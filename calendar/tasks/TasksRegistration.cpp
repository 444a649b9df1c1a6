/*
 * Registers the task record type, TTaskMapper as the mapper of the task class, and the mapper of
 * the reminder rows, each with its own registry.
 */
#include "calendar/tasks/TasksRegistration.h"

#include "calendar/tasks/Task.h"
#include "calendar/tasks/TaskMapper.h"
#include "calendar/reminders/ReminderMapper.h"
#include "persistence/mapping/MapperRegistry.h"
#include "records/types/InfoTypeRegistry.h"

void RegisterTasks()
{
    TInfoTypeRegistry::RegisterInfoType(static_cast<const TInfoObjectClass &>(TTask::ClassType()));
    TMapperRegistry::RegisterMapperClass(TTask::ClassType(), DataMapperClassOf<TTaskMapper>());
    TReminderMapper::Register();
}
