#pragma once

#include "calendar/events/EventItemRec.h"
#include "records/eventtask/EventInfo.h"

#include <memory>

// A changed occurrence of a recurring event, tied to its event's
// IWritableEventInfo (not owned: the event owns its occurrences). Through
// IEventInfo it answers with its own columns, except the attachment flag and
// the attachments, which are the event's: reading and writing them goes to
// the event.
//
// Given its event, a changed occurrence follows it in every group of fields
// it does not keep for itself: made or loaded, it takes those groups' values
// from the event (see FollowEvent). Before a save the groups it keeps are
// worked out again by comparing its values with the event's.
class TEventItem : public TEventItemRec, public IWritableEventInfo
{
    QAB_DOMAIN_OBJECT(TEventItem)
public:
    // The event's row for that scheduled time when there is one (looked for
    // only for a stored event), else a new occurrence of the event with that
    // scheduled time; it follows the event and is not modified.
    static std::unique_ptr<TEventItem> Create(int AEventID, IWritableEventInfo *AEventInfo,
                                              TDateTime AScheduledTime);
    // The row with that key, following the event and not modified.
    static std::unique_ptr<TEventItem> Create(int AEventItemID, IWritableEventInfo *AEventInfo);
    // The same for the current row of a result of V_EventItem (all columns),
    // on a private copy of that row: no query runs.
    static std::unique_ptr<TEventItem> CreateOnRow(const IDataSetSourcePtr &ARows, IWritableEventInfo *AEventInfo);

    IWritableEventInfo *EventInfo() const { return FEventInfo; }

    // Works the groups' flags out again; true when the occurrence keeps any
    // of label, subject, location, times, priority, reminder, sound, actions
    // or comment for itself (the mobile comment does not count).
    bool UseOwnInfo();

    // Every group follows the event again: the flags are cleared and the
    // event's values taken.
    void RevertToEvent();

    // --- IEventInfo and IWritableEventInfo ------------------------------
    bool GetAttachmentFlag() const override;
    void SetAttachmentFlag(bool AValue) override;
    QString GetAttachments() const override;
    void SetAttachments(const QString &AValue) override;
    int GetLabelID() const override { return TEventItemRec::GetLabelID(); }
    void SetLabelID(int AValue) override { TEventItemRec::SetLabelID(AValue); }
    QString GetContent() const override { return TEventItemRec::GetContent(); }
    void SetContent(const QString &AValue) override { TEventItemRec::SetContent(AValue); }
    QString GetPlace() const override { return TEventItemRec::GetPlace(); }
    void SetPlace(const QString &AValue) override { TEventItemRec::SetPlace(AValue); }
    TDateTime GetStartTime() const override { return TEventItemRec::GetStartTime(); }
    void SetStartTime(TDateTime AValue) override { TEventItemRec::SetStartTime(AValue); }
    TDateTime GetEndTime() const override { return TEventItemRec::GetEndTime(); }
    void SetEndTime(TDateTime AValue) override { TEventItemRec::SetEndTime(AValue); }
    bool GetWholeDayFlag() const override { return TEventItemRec::GetWholeDayFlag(); }
    void SetWholeDayFlag(bool AValue) override { TEventItemRec::SetWholeDayFlag(AValue); }
    TVxPriority GetPriority() const override { return TEventItemRec::GetPriority(); }
    void SetPriority(TVxPriority AValue) override { TEventItemRec::SetPriority(AValue); }
    TRemindType GetRemindType() const override { return TEventItemRec::GetRemindType(); }
    void SetRemindType(TRemindType AValue) override { TEventItemRec::SetRemindType(AValue); }
    qint64 GetRemindBeforeMinutes() const override { return TEventItemRec::GetRemindBeforeMinutes(); }
    void SetRemindBeforeMinutes(qint64 AValue) override { TEventItemRec::SetRemindBeforeMinutes(AValue); }
    QString GetRemindSoundFile() const override { return TEventItemRec::GetRemindSoundFile(); }
    void SetRemindSoundFile(const QString &AValue) override { TEventItemRec::SetRemindSoundFile(AValue); }
    QString GetRemindActions() const override { return TEventItemRec::GetRemindActions(); }
    void SetRemindActions(const QString &AValue) override { TEventItemRec::SetRemindActions(AValue); }
    TDateTime GetRemindSpecialTime() const override { return TEventItemRec::GetRemindSpecialTime(); }
    void SetRemindSpecialTime(TDateTime AValue) override { TEventItemRec::SetRemindSpecialTime(AValue); }
    TField *GetCommentField() const override { return CommentField(); }

    // Whole-day times are cut to their dates; start and end both at
    // midnight make the occurrence whole-day. Then the flags are worked out
    // again (with an event).
    void DoBeforeSave() override;

private:
    // Keeps the event and takes its values for the groups not kept; the
    // modified flag is cleared afterwards.
    void AttachEvent(IWritableEventInfo *AEventInfo);
    // For every group whose flag is clear, the event's values.
    void FollowEvent();
    void UpdateUseOwnFlags();
    // Start and end of the occurrence as following the event gives them.
    TDateTime FollowedStartTime() const;
    TDateTime FollowedEndTime() const;

    IWritableEventInfo *FEventInfo = nullptr;
};
