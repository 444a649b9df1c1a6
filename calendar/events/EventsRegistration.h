#pragma once

// What the calendar layer registers for events while the program starts:
// the event record type with the record-type registry and its mapper.
void RegisterEvents();
