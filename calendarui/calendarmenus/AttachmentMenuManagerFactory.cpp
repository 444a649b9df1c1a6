/*
 * Creates attachment managers bound to one menu with an empty event-time function, so events show
 * their own record's attachments. Register publishes a function-local static factory as the
 * IAttachmentMenuManagerFactory service.
 */
#include "calendarui/calendarmenus/AttachmentMenuManagerFactory.h"

#include "calendarui/calendarmenus/AttachmentMenuManager.h"
#include "shell/Service.h"

std::unique_ptr<IAttachmentMenuManager> TAttachmentMenuManagerFactory::Create(QMenu *AMenu,
                                                                             TFocusedInfoObjectFunc AFocusedInfoObject)
{
    return std::make_unique<TAttachmentMenuManager>(QList<QMenu *>{AMenu}, TGetSelectedEventScheduledTimeFunc(),
                                                    std::move(AFocusedInfoObject));
}

void TAttachmentMenuManagerFactory::Register()
{
    static TAttachmentMenuManagerFactory factory;
    TService<IAttachmentMenuManagerFactory>::Register(&factory);
}
