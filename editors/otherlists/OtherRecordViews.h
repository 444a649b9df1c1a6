#pragma once

// Registers the list pages and the all-fields panes of the notes, sticky
// notes, passwords, registration codes, e-mail and FTP accounts, favourite
// web addresses, and the all-fields panes of diary entries and tasks.
void RegisterOtherRecordViews();
// Withdraws the list pages and the note comment pane again (the all-fields
// panes stay registered).
void UnregisterOtherRecordViews();
