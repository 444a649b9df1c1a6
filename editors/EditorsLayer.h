#pragma once

// Registers the record editors' services with the main window (opening
// editors by record class, the editor registry, the pre-creation of the
// hidden contact editor); Unregister withdraws them and frees the
// registry. The program calls Register while it starts.
void RegisterEditorsLayer();
void UnregisterEditorsLayer();
