#pragma once

#include "shell/CalendarViewServices.h"

// Makes the main window's View Attachment menu of the focused record.
class TAttachmentMenuManagerFactory : public IAttachmentMenuManagerFactory
{
public:
    std::unique_ptr<IAttachmentMenuManager> Create(QMenu *AMenu, TFocusedInfoObjectFunc AFocusedInfoObject) override;

    // Registers the one factory as the service.
    static void Register();
};
