#pragma once

// Registers the connected services (synchronisation with other devices,
// install statistics, update check, news, ads, the About box and the tip of
// the day) with the main window's service slots; Unregister withdraws them.
// The program calls Register while it starts.
void RegisterServicesLayer();
void UnregisterServicesLayer();
