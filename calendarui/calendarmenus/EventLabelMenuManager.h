/*
 * Declares the event-label kind of TLabelMenuManager. Managers can only be built through the two
 * static factories because the constructor is protected. Three overrides name the label class,
 * select which options changes concern the menu, and check whether the user may edit event labels.
 */
#pragma once

#include "calendarui/calendarmenus/LabelMenuManager.h"

#include <memory>

// The event labels; select-labels mode filters the calendar.
class TEventLabelMenuManager : public TLabelMenuManager
{
    Q_OBJECT

public:
    static std::unique_ptr<TEventLabelMenuManager>
    CreateForSetLabel(const QList<QMenu *> &AParentItems,
                      TGetSelectedEventScheduledTimesFunc AGetSelectedEventScheduledTimes,
                      TLabelExecuteCaller AExecuteCaller, bool AImmediatelySave,
                      TGetSelectedInfoObjectsFunc AGetSelectedInfoObjects);
    static std::unique_ptr<TEventLabelMenuManager> CreateForSelectLabels(const QList<QMenu *> &AParentItems);

protected:
    TEventLabelMenuManager() = default;
    const TDomainClass &LabelClass() const override;
    bool ConcernsOptionsChange(TOptionsKinds AKinds) const override;
    bool UserCanEditLabels() const override;
};
