#pragma once

#include "persistence/domain/DomainDataSet.h"
#include "persistence/mapping/DomainObserver.h"
#include "persistence/mapping/DomainObserverEx.h"
#include "platform/core/DateTime.h"

#include <QtCore/QSet>

class TReminder;
class TReminderManager;

// The reminder rows of the scanner's window (the logged-in user's rows whose
// remind time is not after the window's end), an in-memory cursor that shows
// its current row as a TReminder. It keeps the IDs the listeners hold as due,
// and follows the inserts, updates and deletions of TReminder made in this
// program, telling the manager's listeners at once what became due, changed
// or went. A change told while the file's transaction still runs (inside an
// enclosing save) has the manager follow that transaction, so that a
// rollback is followed by a fresh read of the rows.
class TReminderDataSet : public TDomainDataSet, public IDomainObserver, public IDomainObserverEx
{
public:
    // ASource: the rows of the window; registers for the notifications of
    // TReminder.
    TReminderDataSet(TReminderManager *AReminderManager, const IDataSetSourcePtr &ASource);
    ~TReminderDataSet() override;

    TReminder *Reminder() const;
    int RowCount() const;
    bool IsHeld(int AReminderID) const { return FRemindingIDs.contains(AReminderID); }
    int HeldCount() const { return static_cast<int>(FRemindingIDs.size()); }

    // One pass over the rows: due ones are announced (added or updated),
    // held ones no longer due are removed. The held set then is what this
    // pass announced as due.
    void Scan(TDateTime ANow);
    // The rows are replaced by ASource, then a pass as Scan runs (when
    // AAnnounce); held reminders the new rows lack are not announced.
    void ReplaceRows(const IDataSetSourcePtr &ASource, TDateTime ANow, bool AAnnounce);

    // --- IDomainObserver ------------------------------------------------
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;

    // --- IDomainObserverEx ----------------------------------------------
    void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                            bool ANewDeletedFlag) override;
    void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys) override;

private:
    void RegisterNotifications(bool ARegister);
    // The row of a notification belongs to the logged-in user and to an event
    // or a task.
    static bool IsOwnRow(TReminder *AReminder);
    // Writes AReminder's values into the current row (AAppend: into a new
    // row after the last).
    void CopyRow(TReminder *AReminder, bool AAppend);
    // Tells the listeners what the current row's state means now: due ones
    // are added or updated, held ones no longer due removed.
    void AnnounceCurrent(TDateTime ANow);
    // Removes the current row, telling the listeners first when it is held.
    void RemoveCurrent();

    TReminderManager *FReminderManager;
    QSet<int> FRemindingIDs;
};
