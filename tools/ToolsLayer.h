#pragma once

// Registers the search tools with the layers beneath them (the search panel
// for the record-list pages, the global search page's class, the default
// layout of its grid); Unregister withdraws them. The program calls
// Register while it starts.
void RegisterToolsLayer();
void UnregisterToolsLayer();
