#pragma once

// The kinds of page the main window shows (their ordinals are stored in a
// data file's settings as the start-up page).
enum TWorkPageKind : int {
    wpkInfo,           // the record list of one record type
    wpkToday,
    wpkCalendar,
    wpkAdvancedFind,   // the search page
    wpkRecycleBin
};
