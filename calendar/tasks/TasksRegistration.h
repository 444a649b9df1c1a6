#pragma once

// What the calendar layer registers for tasks while the program starts: the
// task record type with the record-type registry and TTaskMapper as its mapper.
void RegisterTasks();
