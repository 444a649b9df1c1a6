#pragma once

#include "platform/core/DateTime.h"
#include "shell/CalendarViewServices.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

class QMenu;
class TInfoObject;
class TkwAttachmentListEx;

// The scheduled time of the selected occurrence of an event; the null
// date-time when none is selected.
using TGetSelectedEventScheduledTimeFunc = std::function<TDateTime()>;

// Lists the attachments of the current record (of the selected occurrence's
// changed copy, for an event that has one at that time) in sub-menus other
// windows own: one item per attachment in list order, captioned with its
// file name, each opening its attachment when clicked. The items are made
// when a sub-menu is about to show.
class TAttachmentMenuManager : public QObject, public IAttachmentMenuManager
{
    Q_OBJECT

public:
    TAttachmentMenuManager(const QList<QMenu *> &AParentItems,
                           TGetSelectedEventScheduledTimeFunc AGetSelectedEventScheduledTime,
                           TFocusedInfoObjectFunc AGetCurrInfoObjectFunc);
    ~TAttachmentMenuManager() override;

    // The popup step: the menu's items made anew from the current record.
    void FillMenu(QMenu *AMenu);
    // Opens the attachment of that index of the list last read.
    void OpenAttachment(int AIndex);
    TkwAttachmentListEx *AttachmentList() const { return FAttachmentList.get(); }

    // The file name part of an attachment line: the text after the last
    // "/", "\" or ":" (a Linux path, a Windows path or a drive alone).
    static QString AttachmentCaption(const QString &AAttachment);

private:
    // The attachment text of the record, or of its changed copy.
    QString AttachmentText(TInfoObject *ARecord) const;

    QList<QPointer<QMenu>> FParentItems;
    TGetSelectedEventScheduledTimeFunc FGetSelectedEventScheduledTime;
    TFocusedInfoObjectFunc FGetCurrInfoObjectFunc;
    std::unique_ptr<TkwAttachmentListEx> FAttachmentList;
};
