#pragma once

// What the calendar layer registers for events while the program starts:
// the event record type with the record-type registry, its mapper and the
// mapper of the reminder rows, and the handler of the contacts' yearly
// birthday and anniversary events.
void RegisterEvents();
