/*
 * Two static builders make a manager through the protected default constructor, then run the base
 * class's set-label or select-labels setup. The overrides tie the base to event labels: the label
 * domain class, the okEventLabel options kind that triggers a refresh, and the user-rights check
 * for editing labels.
 */
#include "calendarui/calendarmenus/EventLabelMenuManager.h"

#include "calendar/labels/EventLabel.h"
#include "records/users/UserRights.h"

std::unique_ptr<TEventLabelMenuManager>
TEventLabelMenuManager::CreateForSetLabel(const QList<QMenu *> &AParentItems,
                                          TGetSelectedEventScheduledTimesFunc AGetSelectedEventScheduledTimes,
                                          TLabelExecuteCaller AExecuteCaller, bool AImmediatelySave,
                                          TGetSelectedInfoObjectsFunc AGetSelectedInfoObjects)
{
    // make_unique cannot reach the protected constructor, so plain new is used.
    std::unique_ptr<TEventLabelMenuManager> manager(new TEventLabelMenuManager());
    manager->SetUpForSetLabel(AParentItems, std::move(AGetSelectedEventScheduledTimes), std::move(AExecuteCaller),
                              AImmediatelySave, std::move(AGetSelectedInfoObjects));
    return manager;
}

std::unique_ptr<TEventLabelMenuManager> TEventLabelMenuManager::CreateForSelectLabels(const QList<QMenu *> &AParentItems)
{
    std::unique_ptr<TEventLabelMenuManager> manager(new TEventLabelMenuManager());
    manager->SetUpForSelectLabels(AParentItems);
    return manager;
}

const TDomainClass &TEventLabelMenuManager::LabelClass() const
{
    return TEventLabel::ClassType();
}

bool TEventLabelMenuManager::ConcernsOptionsChange(TOptionsKinds AKinds) const
{
    return AKinds.Contains(okEventLabel);
}

bool TEventLabelMenuManager::UserCanEditLabels() const
{
    return TUserRights::CanEditEventLabel();
}
