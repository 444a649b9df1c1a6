#pragma once

// Registers the search tools with the layers beneath them (the search panel
// for the record-list pages, the global search page's class, the default
// layout of its grid) and the import helpers of the record types;
// Unregister withdraws them. The program calls Register while it starts.
void RegisterToolsLayer();
void UnregisterToolsLayer();
