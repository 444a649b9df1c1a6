/*
 * Builds the set-label menu for the main window's event or task list by adapting the list's
 * callbacks. The selected keys become a key-based selection of the event or task class. The list's
 * set-label procedure wraps the apply step. No scheduled-time callback is passed and saving is
 * immediate, so whole records are labelled and saved, never occurrence copies.
 */
#include "calendarui/calendarmenus/LabelMenuManagerFactory.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "calendarui/calendarmenus/EventLabelMenuManager.h"
#include "calendarui/calendarmenus/TaskLabelMenuManager.h"
#include "shell/Service.h"

std::unique_ptr<ILabelMenuManager> TLabelMenuManagerFactory::CreateForSetLabel(QMenu *AMenu, bool ATaskLabels,
                                                                               TSetLabelProc AOnSetLabel,
                                                                               TSelectedRecordIDsFunc ASelectedRecordIDs)
{
    const TInfoObjectClass *infoClass = &static_cast<const TInfoObjectClass &>(
        ATaskLabels ? TTask::ClassType() : TEvent::ClassType());
    // The list's keys; the records are read, changed and saved one by one
    // inside the page's batch.
    TGetSelectedInfoObjectsFunc selection = [infoClass, ASelectedRecordIDs](bool ACheckDeleted,
                                                                            TLabelMenuSelection &ASelection) {
        // Without a key source the selection stays empty, and applying does nothing.
        if (!ASelectedRecordIDs)
            return;
        ASelection.InfoClass = infoClass;
        ASelection.IDs = ASelectedRecordIDs(ACheckDeleted);
    };
    TLabelExecuteCaller execute;
    if (AOnSetLabel)
        execute = [AOnSetLabel](const std::function<void()> &AApply) {
            // The procedure's key list is ignored; AApply is captured by reference, so it is valid
            // only while the procedure runs.
            AOnSetLabel([&AApply](const QList<int> &) { AApply(); });
        };
    if (ATaskLabels)
        return TTaskLabelMenuManager::CreateForSetLabel({AMenu}, {}, execute, true, selection);
    return TEventLabelMenuManager::CreateForSetLabel({AMenu}, {}, execute, true, selection);
}

void TLabelMenuManagerFactory::Register()
{
    // A function-local static: one factory for the whole program, registered by address.
    static TLabelMenuManagerFactory factory;
    TService<ILabelMenuManagerFactory>::Register(&factory);
}
