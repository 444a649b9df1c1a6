/*
 * Task-label form of the label menu manager. Labels come from the task label class, the menus
 * rebuild only on okTaskLabel changes, and Edit Labels shows only with the task-label edit right.
 * CreateForSetLabel wraps the protected constructor in a unique_ptr and sets up set-label mode
 * before returning.
 */
#include "calendarui/calendarmenus/TaskLabelMenuManager.h"

#include "calendar/labels/TaskLabel.h"
#include "records/users/UserRights.h"

std::unique_ptr<TTaskLabelMenuManager>
TTaskLabelMenuManager::CreateForSetLabel(const QList<QMenu *> &AParentItems,
                                          TGetSelectedEventScheduledTimesFunc AGetSelectedEventScheduledTimes,
                                          TLabelExecuteCaller AExecuteCaller, bool AImmediatelySave,
                                          TGetSelectedInfoObjectsFunc AGetSelectedInfoObjects)
{
    std::unique_ptr<TTaskLabelMenuManager> manager(new TTaskLabelMenuManager());
    manager->SetUpForSetLabel(AParentItems, std::move(AGetSelectedEventScheduledTimes), std::move(AExecuteCaller),
                              AImmediatelySave, std::move(AGetSelectedInfoObjects));
    return manager;
}

const TDomainClass &TTaskLabelMenuManager::LabelClass() const
{
    return TTaskLabel::ClassType();
}

bool TTaskLabelMenuManager::ConcernsOptionsChange(TOptionsKinds AKinds) const
{
    return AKinds.Contains(okTaskLabel);
}

bool TTaskLabelMenuManager::UserCanEditLabels() const
{
    return TUserRights::CanEditTaskLabel();
}
