#pragma once

#include "platform/core/Sole.h"

// The program's reminder scanner. Switched on by the main window once a data
// file is open and off when it closes; Refresh reads the reminders again
// after a change made outside the lists. The scanner itself (the reminder
// rows of the next ten days, checked every ten seconds) is not built yet:
// it holds no reminders, as for a new, empty file.
class TReminderManager
{
public:
    // The one scanner; made on the first call that passes true, nullptr when
    // it does not exist and ACreate is false. Freed at the end of the program.
    static TReminderManager *Sole(bool ACreate = true);

    bool Active() const { return FActive; }
    void SetActive(bool AValue);
    void Refresh();

private:
    friend class TSole<TReminderManager>;
    TReminderManager() = default;

    bool FActive = false;
};
