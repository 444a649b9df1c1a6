#pragma once

#include "datafile/picklists/PriorityUtils.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QAction;
class QMenu;
class TInfoObject;
class TInfoObjectClass;

// The records a priority menu shows and changes: record objects (the
// caller's, not owned) or record keys, of one record class.
struct TPrioritySelection
{
    bool AreObjects = false;
    const TInfoObjectClass *InfoClass = nullptr;
    QList<TInfoObject *> Objects;
    QList<int> IDs;

    int Count() const { return AreObjects ? Objects.size() : IDs.size(); }
};

// Fills ASelection; AForExecution tells that the priority is about to be set
// (the caller may check the records first, or raise EAbort to stop).
using TPrioritySelectionFunc = std::function<void(TPrioritySelection &ASelection, bool AForExecution)>;
// The scheduled start of the selected event occurrences, one per entry of the
// selection in its order (AAll), or of the first alone.
using TPriorityScheduledTimesFunc = std::function<QList<TDateTime>(bool AAll)>;
// Runs the apply step (its guard, its batch).
using TPriorityExecuteCaller = std::function<void(const std::function<void()> &AApply)>;

// Fills priority sub-menus with the five priorities, lowest first (checkable
// items with the priority's name and picture), shows the priority of the
// first selected record pressed when a sub-menu opens, and sets the chosen
// priority on the selected records. For an event with the scheduled times of
// its selected occurrences, an occurrence that has a changed copy is shown
// and changed through that copy, not the series.
//
// Applying, for every entry in order: a key is read into a record of the
// class (a key without a record is passed by); a record the user may not edit
// and one that already has the priority are passed by; with immediate saving,
// or for a record read by key, the record is saved (a row object of a list
// through a fresh copy read by its key); otherwise (the record editor's own
// record) the priority is only set and saving is left to the caller. A save
// that fails raises and ends the step; the records saved before stay saved.
//
// The items are made anew after every switch of the interface language.
class TPriorityMenuManager : public QObject, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    TPriorityMenuManager(const QList<QMenu *> &AParentMenus, TPrioritySelectionFunc ASelection,
                         bool AImmediatelySave, TPriorityExecuteCaller AExecuteCaller = {},
                         TPriorityScheduledTimesFunc AScheduledTimes = {}, QObject *AParent = nullptr);
    ~TPriorityMenuManager() override;

    // The priority of the last click (normal before one).
    TVxPriority SelectedPriority() const { return FSelectedPriority; }
    // The items the manager made in AMenu, lowest priority first.
    QList<QAction *> Items(const QMenu *AMenu) const;

    // A click on the item of APriority: it becomes the selected priority and
    // the apply step runs, through the execute caller when there is one.
    void PriorityClicked(TVxPriority APriority);
    // The apply step for the selected priority.
    void ApplySelectedPriority();
    // Presses the item of the current priority in AMenu; with nothing
    // selected the items stay as they are.
    void UpdatePressedState(QMenu *AMenu);

    void AppLanguageChanged() override;

private:
    struct TMenuItems
    {
        QPointer<QMenu> Menu;
        QList<QPointer<QAction>> Items;
    };

    void BuildItems();
    void ClearItems();
    bool IsEventClass(const TInfoObjectClass &AInfoClass) const;

    QList<TMenuItems> FMenus;
    TPrioritySelectionFunc FSelection;
    TPriorityScheduledTimesFunc FScheduledTimes;
    TPriorityExecuteCaller FExecuteCaller;
    bool FImmediatelySave = false;
    TVxPriority FSelectedPriority = vxpNormal;
    bool FListening = false;
};
