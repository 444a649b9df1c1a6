#pragma once

// Gives the main window the news centre with the program's listener, and
// the program a step that counts each start in "News.ini" and ends the
// centre's thread before the windows go; Unregister withdraws both (ending
// the thread).
void RegisterNewsService();
void UnregisterNewsService();
