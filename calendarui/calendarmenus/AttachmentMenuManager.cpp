/*
 * Watches each non-null menu and rebuilds its items on aboutToShow, holding the menus through
 * QPointer so the destructor only disconnects and clears menus still alive. FillMenu asks the
 * callback for the current record and loads that record's attachment text into FAttachmentList. It
 * then makes one item per entry. Each item opens its entry by index into the list as last filled.
 */
#include "calendarui/calendarmenus/AttachmentMenuManager.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/data/DBUtils.h"
#include "platform/dataset/DataSet.h"
#include "records/core/InfoObject.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

TAttachmentMenuManager::TAttachmentMenuManager(const QList<QMenu *> &AParentItems,
                                               TGetSelectedEventScheduledTimeFunc AGetSelectedEventScheduledTime,
                                               TFocusedInfoObjectFunc AGetCurrInfoObjectFunc)
    : FGetSelectedEventScheduledTime(std::move(AGetSelectedEventScheduledTime)),
      FGetCurrInfoObjectFunc(std::move(AGetCurrInfoObjectFunc)),
      FAttachmentList(std::make_unique<TkwAttachmentListEx>())
{
    for (QMenu *menu : AParentItems) {
        if (!menu)
            continue;
        FParentItems.append(menu);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
    }
}

TAttachmentMenuManager::~TAttachmentMenuManager()
{
    for (const QPointer<QMenu> &menu : FParentItems)
        if (menu) {
            disconnect(menu, nullptr, this, nullptr);
            menu->clear();
        }
}

// Cuts after the last separator of any kind. "C:\docs\a.txt" has its last '\' at 7, giving
// "a.txt"; "C:" gives ""; a text with no separator is returned whole.
QString TAttachmentMenuManager::AttachmentCaption(const QString &AAttachment)
{
    qsizetype cut = -1;
    for (const QChar separator : {QChar(u'/'), QChar(u'\\'), QChar(u':')})
        cut = qMax(cut, AAttachment.lastIndexOf(separator));
    return AAttachment.mid(cut + 1);
}

QString TAttachmentMenuManager::AttachmentText(TInfoObject *ARecord) const
{
    // An event with a selected occurrence uses that occurrence's changed copy when one exists;
    // otherwise it falls through to the record.
    if (auto *event = dynamic_cast<TEvent *>(ARecord); event && FGetSelectedEventScheduledTime) {
        const TDateTime time = FGetSelectedEventScheduledTime();
        if (!TDBUtils::IsNullDateTime(time))
            if (TEventItem *copy = event->GetSpecialItem(time))
                return copy->GetAttachments();
    }
    // A list's row may lack the attachment column: the stored record has it.
    const QString field = ARecord->InfoClassType().GetAttachmentsFieldName();
    if (ARecord->DataHolder() && !ARecord->DataHolder()->DataSet()->FindField(field) && !ARecord->IsNew()) {
        // Reads the stored record by key; new records are not stored, so they skip this.
        std::unique_ptr<TDomainObject> stored = ARecord->InfoClassType().Create(ARecord->GetKey(), false);
        auto *record = dynamic_cast<TInfoObject *>(stored.get());
        return record && !record->IsNew() ? record->Attachments() : QString();
    }
    return ARecord->Attachments();
}

void TAttachmentMenuManager::FillMenu(QMenu *AMenu)
{
    TInfoObject *record = FGetCurrInfoObjectFunc ? FGetCurrInfoObjectFunc() : nullptr;
    FAttachmentList->SetAsString(record ? AttachmentText(record) : QString());
    AMenu->clear();
    for (int index = 0; index < FAttachmentList->GetCount(); ++index) {
        QAction *item = AMenu->addAction(AttachmentCaption(FAttachmentList->GetAttachments(index)));
        item->setData(index);
        connect(item, &QAction::triggered, this, [this, index] { OpenAttachment(index); });
    }
}

void TAttachmentMenuManager::OpenAttachment(int AIndex)
{
    // Ignores an index outside the list, for example one from an item made before a later fill.
    if (AIndex >= 0 && AIndex < FAttachmentList->GetCount())
        FAttachmentList->Open(AIndex);
}
