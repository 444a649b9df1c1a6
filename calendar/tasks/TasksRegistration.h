#pragma once

// What the calendar layer registers for tasks while the program starts: the
// task record type with the record-type registry, TTaskMapper as its mapper
// and the mapper of the reminder rows.
void RegisterTasks();
