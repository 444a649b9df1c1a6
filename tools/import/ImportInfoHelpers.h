#pragma once

// Registers the import helpers of the ten record types that have one
// (contacts, events, tasks, diary entries, notes, passwords, registration
// codes, e-mail and FTP accounts, favourite web addresses); Unregister
// empties the registry. The tools layer calls them.
void RegisterImportInfoHelpers();
void UnregisterImportInfoHelpers();
