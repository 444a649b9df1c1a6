/*
 * Declares the task-label manager. The protected constructor leaves CreateForSetLabel as the only
 * way to get one, already in set-label mode. The three overrides choose the task label class, the
 * okTaskLabel change kind and the task-label edit right.
 */
#pragma once

#include "calendarui/calendarmenus/LabelMenuManager.h"

#include <memory>

// The task labels (set-label mode only: the calendar filters events alone).
class TTaskLabelMenuManager : public TLabelMenuManager
{
    Q_OBJECT

public:
    static std::unique_ptr<TTaskLabelMenuManager>
    CreateForSetLabel(const QList<QMenu *> &AParentItems,
                      TGetSelectedEventScheduledTimesFunc AGetSelectedEventScheduledTimes,
                      TLabelExecuteCaller AExecuteCaller, bool AImmediatelySave,
                      TGetSelectedInfoObjectsFunc AGetSelectedInfoObjects);

protected:
    TTaskLabelMenuManager() = default;
    const TDomainClass &LabelClass() const override;
    bool ConcernsOptionsChange(TOptionsKinds AKinds) const override;
    bool UserCanEditLabels() const override;
};
