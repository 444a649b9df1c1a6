#pragma once

// What the calendar layer registers while the program starts, and withdraws
// when it ends: the built-in calendars, the listener that reloads the lunar
// calendar's names after a language switch, the event and task record
// types with their mappers, and the reminder scanner as an observer of the
// open data file. It runs after RegisterRecordsLayer.
void RegisterCalendarLayer();
void UnregisterCalendarLayer();
