#pragma once

#include "datafile/picklists/PriorityUtils.h"
#include "platform/core/DateTime.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QString>

class TField;

// The schedulable data of an event, a task or a changed occurrence of an
// event, read: attachment flag, label, subject, location, times, whole-day
// flag, priority, reminder, comment and attachments. Null date-times read
// as 3000000.0 and a missing label as the null ID.
class IEventInfo
{
public:
    virtual ~IEventInfo() = default;
    virtual bool GetAttachmentFlag() const = 0;
    virtual int GetLabelID() const = 0;
    virtual QString GetContent() const = 0;
    virtual QString GetPlace() const = 0;
    virtual TDateTime GetStartTime() const = 0;
    virtual TDateTime GetEndTime() const = 0;
    virtual bool GetWholeDayFlag() const = 0;
    virtual TVxPriority GetPriority() const = 0;
    virtual TRemindType GetRemindType() const = 0;
    virtual qint64 GetRemindBeforeMinutes() const = 0;
    virtual QString GetRemindSoundFile() const = 0;
    virtual QString GetRemindActions() const = 0;
    virtual TDateTime GetRemindSpecialTime() const = 0;
    // The rich-text comment blob field (nullptr when there is none).
    virtual TField *GetCommentField() const = 0;
    virtual QString GetAttachments() const = 0;
};

// The same data, written.
class IWritableEventInfo : public IEventInfo
{
public:
    virtual void SetAttachmentFlag(bool AValue) = 0;
    virtual void SetLabelID(int AValue) = 0;
    virtual void SetContent(const QString &AValue) = 0;
    virtual void SetPlace(const QString &AValue) = 0;
    virtual void SetStartTime(TDateTime AValue) = 0;
    virtual void SetEndTime(TDateTime AValue) = 0;
    virtual void SetWholeDayFlag(bool AValue) = 0;
    virtual void SetPriority(TVxPriority AValue) = 0;
    virtual void SetRemindType(TRemindType AValue) = 0;
    virtual void SetRemindBeforeMinutes(qint64 AValue) = 0;
    virtual void SetRemindSoundFile(const QString &AValue) = 0;
    virtual void SetRemindActions(const QString &AValue) = 0;
    virtual void SetRemindSpecialTime(TDateTime AValue) = 0;
    virtual void SetAttachments(const QString &AValue) = 0;
};
