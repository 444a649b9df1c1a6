#pragma once

class TReminder;

// Told by the reminder scanner which of the logged-in user's reminders are
// due. Each pass over the reminders is bracketed by BeginProcessReminding and
// EndProcessReminding; within a pass every reminder still due is announced
// again (AddReminding or UpdateReminding), so a listener may drop at the end
// of a pass what the pass did not announce. The TReminder passed is the
// scanner's own row object: copy what is needed, never keep the pointer.
class IReminderManagerListener
{
public:
    virtual ~IReminderManagerListener() = default;

    // A pass over the reminders begins.
    virtual void BeginProcessReminding() = 0;
    // The pass ended (also when a listener raised during it).
    virtual void EndProcessReminding() = 0;
    // A reminder became due: shown from now on.
    virtual void AddReminding(TReminder *AReminder) = 0;
    // A due reminder is no longer due or no longer exists.
    virtual void RemoveReminding(TReminder *AReminder) = 0;
    // A due reminder's row changed or is due again.
    virtual void UpdateReminding(TReminder *AReminder) = 0;
    // All reminders are gone (file closed or the window of rows rebuilt).
    virtual void ClearAllReminding() = 0;
};
