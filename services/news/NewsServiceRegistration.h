#pragma once

// Gives the main window the news centre with the program's listener, and
// withdraws it (ending its thread).
void RegisterNewsService();
void UnregisterNewsService();
