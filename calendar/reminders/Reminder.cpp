/*
 * Reads and writes one reminder row's subject, location, whole-day flag, sound and action columns
 * by name; each setter looks up its field, puts the record into edit mode and then writes.
 * EventTaskType sorts a row by comparing its info type ID with the info type IDs of the event and
 * task classes. Dismiss loads a row by key. A row of a recurring event with a valid scheduled time
 * is moved to the occurrence that the event computes from the later of that time and now, copying
 * that occurrence's reminder info, and is saved. Every other row is deleted.
 */
#include "calendar/reminders/Reminder.h"

#include "calendar/events/Event.h"
#include "calendar/eventtask/ReminderInfo.h"
#include "calendar/tasks/Task.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"

#include <algorithm>
#include <memory>

QAB_DEFINE_DOMAIN_CLASS_WITH(TReminder, TVxModificationTrackObjectBase, TReminderClass)

QString TReminderClass::RecordTypePluralName() const
{
    return TVxRSStore::Sole()->Events();
}

QString TReminder::GetText(const QString &AFieldName) const
{
    return FieldByName(AFieldName)->AsString();
}

void TReminder::SetText(const QString &AFieldName, const QString &AValue)
{
    TField *field = FieldByName(AFieldName);
    EnsureEditMode();
    // A null QString is written as an empty one, so callers may pass default-constructed strings.
    field->SetAsString(AValue.isNull() ? QStringLiteral("") : AValue);
}

QString TReminder::Content() const
{
    return GetText(QStringLiteral("C_Subject"));
}

void TReminder::SetContent(const QString &AValue)
{
    SetText(QStringLiteral("C_Subject"), AValue);
}

QString TReminder::Place() const
{
    return GetText(QStringLiteral("C_Location"));
}

void TReminder::SetPlace(const QString &AValue)
{
    SetText(QStringLiteral("C_Location"), AValue);
}

bool TReminder::WholeDayFlag() const
{
    return FieldByName(QStringLiteral("C_AllDayFlag"))->AsBoolean();
}

void TReminder::SetWholeDayFlag(bool AValue)
{
    TField *field = FieldByName(QStringLiteral("C_AllDayFlag"));
    EnsureEditMode();
    field->SetAsBoolean(AValue);
}

QString TReminder::RemindSoundFile() const
{
    return GetText(QStringLiteral("C_RemindSound"));
}

void TReminder::SetRemindSoundFile(const QString &AValue)
{
    SetText(QStringLiteral("C_RemindSound"), AValue);
}

QString TReminder::RemindActions() const
{
    return GetText(QStringLiteral("C_RemindActions"));
}

void TReminder::SetRemindActions(const QString &AValue)
{
    SetText(QStringLiteral("C_RemindActions"), AValue);
}

TEventOrTaskType TReminder::EventTaskType() const
{
    // The null ID is checked first, so a row with no info type is never matched against a class's
    // ID.
    const int type = InfoTypeID();
    if (type == NullID)
        return eottNone;
    // The cast reaches the info type ID that the event class declares. Any other ID, such as one
    // of a record type that is neither event nor task, falls through to eottNone.
    if (type == static_cast<const TInfoObjectClass &>(TEvent::ClassType()).InfoTypeID())
        return eottEvent;
    if (type == static_cast<const TInfoObjectClass &>(TTask::ClassType()).InfoTypeID())
        return eottTask;
    return eottNone;
}

void TReminder::Dismiss(int AReminderID)
{
    // Uses the current time as the moment of dismissal.
    Dismiss(AReminderID, TDateTimeConv::Now());
}

void TReminder::Dismiss(int AReminderID, TDateTime ANow)
{
    // A key that finds no row leaves an object that reports IsNew; returning there means Delete is
    // never called on an unsaved object.
    std::unique_ptr<TReminder> reminder = New<TReminder>(AReminderID, true);
    if (reminder->IsNew())
        return;
    const TDateTime scheduled = reminder->ScheduledTime();
    // A row without a valid scheduled time, or a task's row, skips the whole block and is deleted
    // below.
    if (!TDateUtils::InvalidDateTime(scheduled) && reminder->EventTaskType() == eottEvent) {
        std::unique_ptr<TEvent> event = New<TEvent>(reminder->InfoID());
        if (!event->IsNew() && event->GetRecurrencePattern() != rpOnce) {
            // For example, a row scheduled for Monday 9:00 and dismissed on Wednesday 10:00
            // searches from Wednesday 10:00, so occurrences that passed while nobody dismissed
            // them are not reminded one by one.
            const TDateTime next = event->GetNextDueDateTime(std::max(scheduled, ANow));
            if (!TDateUtils::InvalidDateTime(next)) {
                const std::unique_ptr<TReminderInfo> info = event->GetReminderInfo(next);
                // An occurrence whose reminder has no valid next remind time ends the series, and
                // the row falls through to Delete.
                if (!TDateUtils::InvalidDateTime(info->GetNextRemindTime())) {
                    // The whole row follows the occurrence: its age, its own
                    // texts and settings when it was changed.
                    reminder->SetScheduledTime(next);
                    reminder->SetDueTime(info->GetDueTime());
                    reminder->SetRemindTime(info->GetNextRemindTime());
                    reminder->SetContent(info->GetContent());
                    reminder->SetPlace(info->GetPlace());
                    reminder->SetWholeDayFlag(info->GetWholeDayFlag());
                    reminder->SetRemindSoundFile(info->GetRemindSoundFile());
                    reminder->SetRemindActions(info->GetRemindActions());
                    // Save and return are the only way out that keeps the row.
                    reminder->Save();
                    return;
                }
            }
        }
    }
    // Reached by any row that is not moved to a later occurrence.
    reminder->Delete();
}
