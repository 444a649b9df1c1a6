/*
 * Export helpers for contacts, events and tasks. Each one maps export pseudo-field names to real
 * columns, swaps captions in report exports, and works out values from the current row. Values
 * that depend on other columns read those sibling fields through the field's data set, so they
 * reflect whatever row that data set currently points at. RegisterExportInfoHelpers puts all three
 * into the registry that the base helper searches by record class.
 */
#include "tools/export/ExportInfoHelpers.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarMgr.h"
#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/eventtask/EventTaskTypes.h"

#include <optional>

namespace {

bool IsExportField(const QString &AName, const char *AExpected)
{
    // The comparison ignores case, so "startTime_date" matches "StartTime_Date".
    return AName.compare(QLatin1String(AExpected), Qt::CaseInsensitive) == 0;
}

// The date-time in a field of the same row as AField; nothing when the row
// lacks that field or it is empty.
std::optional<QDateTime> SiblingDateTime(const TField *AField, const char *AFieldName)
{
    // Also yields nothing when the value does not convert to a valid date-time.
    const TField *field = AField->DataSet()->FindField(QString::fromLatin1(AFieldName));
    if (!field || field->IsNull())
        return std::nullopt;
    const QDateTime value = field->Value().toDateTime();
    if (!value.isValid())
        return std::nullopt;
    return value;
}

int SiblingInteger(const TField *AField, const char *AFieldName)
{
    const TField *field = AField->DataSet()->FindField(QString::fromLatin1(AFieldName));
    // A missing or null field reads as 0.
    return field && !field->IsNull() ? field->Value().toInt() : 0;
}

bool IsMidnight(const QDateTime &AValue)
{
    return AValue.time() == QTime(0, 0);
}

// A whole-day span: start and end both set, both at midnight, and different.
bool IsWholeDaySpan(const std::optional<QDateTime> &AStart, const std::optional<QDateTime> &AEnd)
{
    // For example, 5 May 00:00 to 7 May 00:00 counts as a whole-day span. 5 May 00:00 to 5 May
    // 00:00 does not, because the dates are equal. 5 May 00:00 to 6 May 09:00 does not, because
    // the end is not at midnight.
    return AStart && AEnd && IsMidnight(*AStart) && IsMidnight(*AEnd) && AStart->date() != AEnd->date();
}

QString ShortDateText(const QDate &ADate)
{
    return FormatDateTime(QStringLiteral("ddddd"), TDateTimeConv::FromQDate(ADate));
}

QString ShortTimeText(const QDateTime &AValue)
{
    return FormatDateTime(QStringLiteral("t"), TDateTimeConv::FromQDateTime(AValue));
}

// The reminder's date or time part of a moment.
Variant ReminderPart(const QString &AFieldName, const QDateTime &AMoment)
{
    // Any name other than "ReminderDate", including "ReminderTime", gets the time part. Callers
    // check IsReminderMoment first.
    if (IsExportField(AFieldName, "ReminderDate"))
        return AMoment.date();
    return AMoment.time();
}

bool IsReminderMoment(const QString &AFieldName)
{
    return IsExportField(AFieldName, "ReminderDate") || IsExportField(AFieldName, "ReminderTime");
}

} // namespace

// ---- Contacts -----------------------------------------------------------------

const TInfoObjectClass &TExportContactHelper::GetInfoClass()
{
    // This record class is the key the helper is registered under.
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

QString TExportContactHelper::GetActualFieldName(const QString &AFieldName) const
{
    // The lunar-flag pseudo-fields read the calendar ID columns, and GetFieldValue turns each ID
    // into a flag.
    if (IsExportField(AFieldName, "BirthdayLunarFlag"))
        return QStringLiteral("C_BirthdayCalendarID");
    if (IsExportField(AFieldName, "AnniversaryLunarFlag"))
        return QStringLiteral("C_AnniversaryCalendarID");
    return TExportInfoHelper::GetActualFieldName(AFieldName);
}

Variant TExportContactHelper::GetFieldValue(const QString &AFieldName, TField *AField) const
{
    if ((IsExportField(AFieldName, "BirthdayLunarFlag") || IsExportField(AFieldName, "AnniversaryLunarFlag")) &&
        !AField->IsNull()) {
        // True only when the ID resolves to a calendar whose GUID is the lunar one. An unknown ID
        // or a calendar without a GUID gives false. A null ID goes to the base helper instead.
        const TCalendar *calendar = TCalendarMgr::Sole()->ItemByCalendarID(AField->Value().toInt());
        QUuid guid;
        return calendar && calendar->TryGetCalendarGUID(guid) && guid == CLunarCalendarGUID;
    }
    return TExportInfoHelper::GetFieldValue(AFieldName, AField);
}

// ---- Events -------------------------------------------------------------------

const TInfoObjectClass &TExportEventHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TEvent::ClassType());
}

QString TExportEventHelper::GetActualFieldName(const QString &AFieldName) const
{
    // The date and time pseudo-fields of one end share a single column. ReminderOnOff reads the
    // remind type, and the reminder date and time read the minutes-before column.
    if (IsExportField(AFieldName, "StartTime_Date") || IsExportField(AFieldName, "StartTime_Time"))
        return QStringLiteral("C_StartTime");
    if (IsExportField(AFieldName, "EndTime_Date") || IsExportField(AFieldName, "EndTime_Time"))
        return QStringLiteral("C_EndTime");
    if (IsExportField(AFieldName, "ReminderOnOff"))
        return QStringLiteral("C_RemindType");
    if (IsReminderMoment(AFieldName))
        return QStringLiteral("C_RemindBeforeMinutes");
    return TExportInfoHelper::GetActualFieldName(AFieldName);
}

QString TExportEventHelper::GetActualDisplayName(const QString &AFieldName, const QString &ADisplayName) const
{
    // Only report exports replace the start date and time captions. Other exports keep the caption
    // they were given.
    if (ExportForReport()) {
        if (IsExportField(AFieldName, "StartTime_Date"))
            return TVxRSStore::Sole()->Date();
        if (IsExportField(AFieldName, "StartTime_Time"))
            return TVxRSStore::Sole()->Time();
    }
    return TExportInfoHelper::GetActualDisplayName(AFieldName, ADisplayName);
}

Variant TExportEventHelper::GetFieldValue(const QString &AFieldName, TField *AField) const
{
    // A null column goes straight to the base helper, so no pseudo-field is worked out from an
    // empty value.
    if (AField->IsNull())
        return TExportInfoHelper::GetFieldValue(AFieldName, AField);
    const bool startDate = IsExportField(AFieldName, "StartTime_Date");
    const bool endDate = IsExportField(AFieldName, "EndTime_Date");
    if (startDate || endDate) {
        const QDateTime value = AField->Value().toDateTime();
        // In reports, a whole-day span's end is the midnight after the last day, so the previous
        // day is shown as text. For example, 5 May 00:00 to 7 May 00:00 shows 6 May. In every
        // other case a QDate is returned.
        if (endDate && ExportForReport()) {
            const std::optional<QDateTime> start = SiblingDateTime(AField, "C_StartTime");
            if (IsWholeDaySpan(start, value))
                return ShortDateText(value.date().addDays(-1));
        }
        return value.date();
    }
    if (IsExportField(AFieldName, "StartTime_Time") || IsExportField(AFieldName, "EndTime_Time")) {
        // In reports, both time pseudo-fields return the same combined text, built from the
        // sibling start and end columns rather than from AField.
        if (!ExportForReport())
            return AField->Value().toDateTime().time();
        const std::optional<QDateTime> start = SiblingDateTime(AField, "C_StartTime");
        const std::optional<QDateTime> end = SiblingDateTime(AField, "C_EndTime");
        // A one-day span gives the whole-day text and a longer one gives the multi-day text.
        if (IsWholeDaySpan(start, end))
            return start->date().addDays(1) == end->date() ? TVxRSStore::Sole()->WholeDay()
                                                           : TVxRSStore::Sole()->MultiDay();
        QString text = TVxRSStore::Sole()->StartTimeEndTimeFmt();
        // Each placeholder of the format is replaced with that end's short time, or with nothing
        // when that column is missing or empty.
        text.replace(QLatin1String("%0:s"), start ? ShortTimeText(*start) : QString());
        text.replace(QLatin1String("%1:s"), end ? ShortTimeText(*end) : QString());
        return text;
    }
    // Reminder fields are only worked out outside reports. In reports, the base helper returns the
    // raw remind type and minutes.
    if (!ExportForReport()) {
        if (IsExportField(AFieldName, "ReminderOnOff"))
            return AField->Value().toInt() != rtNoRemind;
        if (IsReminderMoment(AFieldName)) {
            const std::optional<QDateTime> start = SiblingDateTime(AField, "C_StartTime");
            if (!start)
                return Variant();
            // The reminder moment is the start minus the stored minutes. For example, a 10:00
            // start with 15 minutes gives 09:45, and the date part comes from that same moment.
            // The 64-bit factor keeps the seconds product from overflowing int.
            return ReminderPart(AFieldName, start->addSecs(-60LL * AField->Value().toInt()));
        }
    }
    return TExportInfoHelper::GetFieldValue(AFieldName, AField);
}

// ---- Tasks --------------------------------------------------------------------

const TInfoObjectClass &TExportTaskHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TTask::ClassType());
}

QString TExportTaskHelper::GetActualFieldName(const QString &AFieldName) const
{
    // Tasks map only the reminder pseudo-fields, so any date or time name passes through
    // unchanged.
    if (IsExportField(AFieldName, "ReminderOnOff"))
        return QStringLiteral("C_RemindType");
    if (IsReminderMoment(AFieldName))
        return QStringLiteral("C_RemindBeforeMinutes");
    return TExportInfoHelper::GetActualFieldName(AFieldName);
}

QString TExportTaskHelper::GetActualDisplayName(const QString &AFieldName, const QString &ADisplayName) const
{
    // Only report exports replace the completion-percent caption.
    if (ExportForReport() && IsExportField(AFieldName, "C_CompletionPercent"))
        return TVxRSStore::Sole()->ReportTitle_CompletionPercent();
    return TExportInfoHelper::GetActualDisplayName(AFieldName, ADisplayName);
}

Variant TExportTaskHelper::GetFieldValue(const QString &AFieldName, TField *AField) const
{
    // Report exports and null columns take the base value for every field.
    if (ExportForReport() || AField->IsNull())
        return TExportInfoHelper::GetFieldValue(AFieldName, AField);
    if (IsExportField(AFieldName, "ReminderOnOff"))
        return AField->Value().toInt() != rtNoRemind;
    if (IsReminderMoment(AFieldName)) {
        // The first match wins. A special-time reminder with a special time uses that time as it
        // is, with no offset. A before-start reminder with a start uses the start minus the
        // minutes. Otherwise the end minus the minutes is used, then the start minus the minutes,
        // and with neither an empty Variant is returned. For example, a before-start type with no
        // start, an 18:00 end and 30 minutes gives 17:30.
        const int remindType = SiblingInteger(AField, "C_RemindType");
        const qint64 before = -60LL * AField->Value().toInt();
        const std::optional<QDateTime> special = SiblingDateTime(AField, "C_RemindSpecialTime");
        const std::optional<QDateTime> start = SiblingDateTime(AField, "C_StartTime");
        std::optional<QDateTime> end = SiblingDateTime(AField, "C_EndTime");
        // A true C_EndTimeIsNull discards the end even when its column holds a date-time.
        if (const TField *endIsNull = AField->DataSet()->FindField(u"C_EndTimeIsNull");
            endIsNull && !endIsNull->IsNull() && endIsNull->Value().toBool())
            end.reset();
        if (remindType == rtAtSpecialTime && special)
            return ReminderPart(AFieldName, *special);
        if (remindType == rtBeforeStartTime && start)
            return ReminderPart(AFieldName, start->addSecs(before));
        if (end)
            return ReminderPart(AFieldName, end->addSecs(before));
        if (start)
            return ReminderPart(AFieldName, start->addSecs(before));
        return Variant();
    }
    return TExportInfoHelper::GetFieldValue(AFieldName, AField);
}

// Registers the three helpers. Calling it again replaces the earlier entries for the same record
// classes.
void RegisterExportInfoHelpers()
{
    TExportInfoHelper::RegisterExportInfoHelper<TExportContactHelper>();
    TExportInfoHelper::RegisterExportInfoHelper<TExportEventHelper>();
    TExportInfoHelper::RegisterExportInfoHelper<TExportTaskHelper>();
}
