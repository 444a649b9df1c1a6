#pragma once

#include "shell/CalendarViewServices.h"

// Makes the main window's set-label menus of the event and task lists.
class TLabelMenuManagerFactory : public ILabelMenuManagerFactory
{
public:
    std::unique_ptr<ILabelMenuManager> CreateForSetLabel(QMenu *AMenu, bool ATaskLabels, TSetLabelProc AOnSetLabel,
                                                         TSelectedRecordIDsFunc ASelectedRecordIDs) override;

    // Registers the one factory as the service.
    static void Register();
};
