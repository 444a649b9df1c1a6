#pragma once

#include "platform/core/DateTime.h"
#include "shell/infoview/InfoViewController.h"

class QWidget;
class TEvent;

// The controller of the event lists: opening or deleting a recurring event
// first asks whether the occurrence the list shows is meant or the whole
// series ("Open Recurring Item", "Confirm Delete"). The occurrence is the
// event's first one on or after the list's reference time (its data set's
// CurrentTime, else the clock), or its last one when none follows.
// Registered as the event type's list controller.
class TEventViewController : public TInfoViewController
{
public:
    using TInfoViewController::TInfoViewController;

    static void Register();
    static void UnRegister();

    // Opens the selected events (see the class comment); rows other users
    // deleted leave the list first.
    void EditInfo(int AFolderID) override;
    // Deletes the selected events or occurrences; in the recycle bin the
    // framework's own deletion for good.
    void DeleteInfo() override;

    // The list's reference time.
    TDateTime ReferenceTime() const;
    // The occurrence of the stored event that the list means: this or the
    // next one after the reference time, else the last one; the null
    // date-time for none.
    TDateTime OccurrenceOf(TEvent *AEvent) const;

private:
    // The owner of the questions: the active form, else the main form.
    static QWidget *QuestionOwner();
    void EditCurrentEvent(int AFolderID);
    void DeleteCurrentEvent(bool AConfirm);
    // Runs AProc for each key the data set finds, with the busy cursor, the
    // list's controls off and the cursor position kept.
    void ForEachSelected(const QList<int> &AIDs, const std::function<void()> &AProc);
};
