#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"

#include <QtCore/QString>

class IEventInfo;
class TEventTaskBase;

// What the reminder of an event or task shows and when it fires: taken from
// the record when it is loaded or saved (the snapshot the next save compares
// against), or for the coming occurrence of a recurring event. A plain value
// owned by its creator.
class TReminderInfo
{
public:
    // Empty texts, numbers 0, no scheduled time (the null date-time).
    TReminderInfo() = default;

    QString GetContent() const { return FContent; }
    void SetContent(const QString &AValue) { FContent = AValue; }
    QString GetPlace() const { return FPlace; }
    void SetPlace(const QString &AValue) { FPlace = AValue; }
    QString GetRemindSoundFile() const { return FRemindSoundFile; }
    void SetRemindSoundFile(const QString &AValue) { FRemindSoundFile = AValue; }
    // Passed through as stored.
    QString GetRemindActions() const { return FRemindActions; }
    void SetRemindActions(const QString &AValue) { FRemindActions = AValue; }
    // When the reminder fires; the null date-time when there is nothing to remind.
    TDateTime GetNextRemindTime() const { return FNextRemindTime; }
    void SetNextRemindTime(TDateTime AValue) { FNextRemindTime = AValue; }
    // The user who last changed the record.
    int GetModifier() const { return FModifier; }
    void SetModifier(int AValue) { FModifier = AValue; }
    bool GetIsPrivate() const { return FIsPrivate; }
    void SetIsPrivate(bool AValue) { FIsPrivate = AValue; }
    // Start of the occurrence reminded of; the null date-time for a one-off record.
    TDateTime GetScheduledTime() const { return FScheduledTime; }
    void SetScheduledTime(TDateTime AValue) { FScheduledTime = AValue; }
    // The time shown as due.
    TDateTime GetDueTime() const { return FDueTime; }
    void SetDueTime(TDateTime AValue) { FDueTime = AValue; }
    bool GetWholeDayFlag() const { return FWholeDayFlag; }
    void SetWholeDayFlag(bool AValue) { FWholeDayFlag = AValue; }
    int GetLabelID() const { return FLabelID; }
    void SetLabelID(int AValue) { FLabelID = AValue; }

    // Subject, location, whole-day flag, sound, actions and label from
    // AEventInfo; the due and the remind time as its reminder settings give
    // them.
    void Update(const IEventInfo &AEventInfo);
    // The private flag and the modifier of the record, then the above through
    // the record; a record that cannot remind (in the recycle bin, a
    // completed task) has no remind time.
    void Update(const TEventTaskBase &AEventTaskBase);
    // The subject, the location, the sound file or the actions text differ
    // from AEventInfo's (compared case-sensitively by the rules of the
    // user's locale), or else the label does.
    bool GeneralInfoModified(const IEventInfo &AEventInfo) const;

private:
    QString FContent;
    QString FPlace;
    QString FRemindSoundFile;
    QString FRemindActions;
    TDateTime FNextRemindTime = 0.0;
    int FModifier = 0;
    bool FIsPrivate = false;
    TDateTime FScheduledTime = NullDateTime;
    TDateTime FDueTime = 0.0;
    bool FWholeDayFlag = false;
    int FLabelID = 0;
};
