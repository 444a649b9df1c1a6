#pragma once

#include "calendar/eventtask/EventTaskBase.h"
#include "records/contacts/AnniversaryEvents.h"

#include <memory>

class TContact;
class TDeletedEventItems;
class TEventItem;
class TSpecialEventItems;

// The record type of TEvent: its class-level answers.
class TEventClass : public TEventTaskBaseClass
{
public:
    using TEventTaskBaseClass::TEventTaskBaseClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    // No command shows events by shortcut: GotoShortCut stays empty.
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+E"); }
};

// An event of the calendar: a subject with its time, recurrence and reminder.
// Record type 2 of every data file.
//
// One occurrence of a recurring event, identified by its scheduled time (the
// date the rule gives it at the time of day of the event's start, compared
// to the millisecond), can be deleted alone (the deleted occurrences, a text
// column) or changed alone (the changed occurrences, rows of their own saved
// with the event). Both lists are caches of the bound row: made on first
// use, dropped when the modified flag is cleared or the row changes.
class TEvent : public TEventTaskBase
{
    QAB_DOMAIN_OBJECT(TEvent)
public:
    TEvent();
    ~TEvent() override;

    // The contact's yearly event of the kind, the recycle bin included
    // (online: bound to an online row), else a new event; not modified.
    static std::unique_ptr<TEvent> Create(int AAnniversaryContactID, TAnniversaryType AAnniversaryType,
                                          bool AOnline);
    // The contact's yearly event of the kind made ready to save: a new one
    // in the events' default folder, a binned one brought back, either made
    // by SetAsRemindingAnniversaryEvent.
    static std::unique_ptr<TEvent> CreateRemindingAnniversaryEvent(TContact *AContact,
                                                                   TAnniversaryType AAnniversaryType,
                                                                   qint64 ARemindBeforeMinutes, bool AOnline);
    // The event becomes the contact's whole-day yearly birthday (label 9) or
    // anniversary (label 10) event, "Ann Lee's Birthday", from the contact's
    // date in the contact's calendar for that date, reminding
    // ARemindBeforeMinutes before each occurrence.
    void SetAsRemindingAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType,
                                        qint64 ARemindBeforeMinutes);

    // --- answers of the scheduling base ----------------------------------
    // The time of day of the start.
    TDateTime GetBeginTime() const override;
    // Whole minutes from the start to the end (never negative).
    qint64 GetDurationMinutes() const override;
    // Only for a recurring event: the start becomes the recurrence start date
    // at ATime (ATime alone without a start date), the duration kept.
    void SetBeginTime(TDateTime ATime) override;
    // Only for a recurring event with a start: the end := start + AMinutes.
    void SetDurationMinutes(qint64 AMinutes) override;
    const TEventTaskLabelClass &GetLabelClass() const override;
    std::unique_ptr<TRecurrenceInfo> CreateRecurrenceInfo() const override;

    // The base's due dates, skipping deleted occurrences.
    TDateTime GetNextDueDateTime(TDateTime AFromDateTime) override;
    TDateTime GetThisOrNextDueDateTime(TDateTime AFromDateTime) override;
    // The last occurrence on a day before AFromDateTime's day that is not
    // deleted; the null date-time when there is none and for a one-off event.
    TDateTime GetPrevDueDateTime(TDateTime AFromDateTime);
    // Start and end set, equal and not at midnight: not whole-day; otherwise
    // the base's rule.
    void AutoSetWholeDayFlag() override;
    // The reminder of the coming occurrence (from AFromDateTime; a null one
    // means today): its scheduled time, the settings of its changed copy
    // when there is one, and for a yearly birthday or anniversary the age
    // after the subject, "Ann Lee's Birthday (44)". A one-off event: its own
    // reminder. No remind time when there is no occurrence left or the event
    // is in the recycle bin.
    std::unique_ptr<TReminderInfo> GetReminderInfo(TDateTime AFromDateTime) override;

    // --- columns -------------------------------------------------------------
    // "C_HasSpecialItem": rows of changed occurrences exist.
    bool GetHasSpecialItem() const;
    void SetHasSpecialItem(bool AValue);
    // "C_DeletedEventItems", the deleted occurrences as text; an empty or
    // blank text stores NULL.
    QString GetDeletedEventItems() const;
    void SetDeletedEventItems(const QString &AValue);

    // --- the occurrence lists -------------------------------------------------
    // Made on first use.
    TDeletedEventItems *GetDeletedItems() const;
    TSpecialEventItems *GetSpecialItems() const;
    // The list exists and reports a change.
    bool DeletedItemsModified() const;
    bool SpecialItemsModified() const;

    // Deletes the occurrence (dropping its changed copy first); nothing when
    // it is deleted already.
    void DeleteItem(TDateTime AScheduledTime);
    bool ItemDeleted(TDateTime AScheduledTime) const;
    void UnDeleteItem(TDateTime AScheduledTime);
    // The changed copy of the occurrence, made (following the event) when
    // missing; saved with the event.
    TEventItem *EditSpecialItem(TDateTime AScheduledTime);
    // The changed copy, or nullptr.
    TEventItem *GetSpecialItem(TDateTime AScheduledTime) const;
    bool ContainsSpecialItem(TDateTime AScheduledTime) const;
    // The changed copy goes with the next save.
    void RemoveSpecialItem(TDateTime AScheduledTime);

    // --- hooks ------------------------------------------------------------------
    // The row, its links, or either occurrence list changed.
    bool GetModified() const override;
    // Clearing the flag drops both lists (they are read again on next use).
    void SetModified(bool AValue) override;
    void DataHolderAfterScroll() override;
    // After the base's, when the event changed: a changed rule drops every
    // deleted and changed occurrence; the deleted occurrences are written to
    // their column; the changed-occurrence flag follows the list; each of
    // these makes the reminder rows be written again.
    void DoBeforeSave() override;

protected:
    // Default label, not whole-day, from the next half or full hour for 30
    // minutes, reminding as the options say.
    void InitNewObject() override;
    void RegisterFieldOnChanges() override;

private:
    // A new recurrence start date moves the start there, same time of day
    // and duration.
    void RecurrenceStartDateChanged();
    // ADue, or while that is a deleted occurrence the one after it.
    TDateTime SkipDeletedForward(TDateTime ADue);
    void FreeOccurrenceLists();
    void NoteOccurrencesChanged();

    mutable std::unique_ptr<TDeletedEventItems> FDeletedItems;
    mutable std::unique_ptr<TSpecialEventItems> FSpecialItems;
};
