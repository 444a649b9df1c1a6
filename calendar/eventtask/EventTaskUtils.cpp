/*
 * Implements the stateless helpers that events, tasks and their editors share: reminder and due
 * times, durations, day and due texts, task-state names, sound-file paths, festival packing and
 * reading input. A TDateTime is handled as a day count whose fraction is the time of day, which is
 * why minutes and milliseconds are converted through 86400 seconds or MSecsPerDay. Texts come from
 * the TVxRSStore catalogue, so their language follows it.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/eventtask/LocaleTimeText.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/eventtask/EventInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <cmath>

namespace {

// Converts a fraction of a TDateTime day to milliseconds.
constexpr double MSecsPerDay = 86400000.0;

// The date-time AMinutes minutes before ATime, counted in seconds.
TDateTime MinutesBefore(TDateTime ATime, qint64 AMinutes)
{
    // For 30 minutes: 1800 seconds, 1800 / 86400 = 0.0208333 of a day is taken off.
    const double seconds = static_cast<double>(AMinutes) * 60.0;
    return ATime - seconds / 86400.0;
}

// The time of day lies within half a millisecond of midnight (either side,
// so that a stored value a rounding step below the next day counts).
bool AtMidnight(TDateTime ADateTime)
{
    // 45000.5 gives 43200000 ms, not midnight; 45000.9999999999 gives about 86399999.99 ms, above
    // the upper bound, so it counts as midnight.
    const double msecs = std::fabs(ADateTime - std::trunc(ADateTime)) * MSecsPerDay;
    return msecs < 0.5 || msecs > MSecsPerDay - 0.5;
}

// Days from the day of AFrom to the day of ATo.
qint64 DaysBetweenDates(TDateTime ATo, TDateTime AFrom)
{
    // Whole day numbers are subtracted, so 22:00 to 01:00 the next day counts as 1.
    return static_cast<qint64>(TDateUtils::DateOf(ATo)) - static_cast<qint64>(TDateUtils::DateOf(AFrom));
}

// A folder path as compared: absolute, cleaned, without a closing "/".
QString ComparableFolder(const QString &AFolder)
{
    // Both sides pass through this before the case-insensitive compare, so "a/./b/" and "a/b"
    // match.
    return QDir::cleanPath(QFileInfo(AFolder).absoluteFilePath());
}

} // namespace

TDateTime TEventTaskUtils::GetNextRemindTime(const IEventInfo &AEventInfo)
{
    TDateTime base = NullDateTime;
    switch (AEventInfo.GetRemindType()) {
    case rtBeforeStartTime:
        base = AEventInfo.GetStartTime();
        break;
    case rtBeforeEndTime:
        base = AEventInfo.GetEndTime();
        break;
    case rtAtSpecialTime: {
        const TDateTime special = AEventInfo.GetRemindSpecialTime();
        // A set reminder time is returned as it is; the remind-before minutes do not apply to it.
        return TDateUtils::InvalidDateTime(special) ? NullDateTime : special;
    }
    default:
        return NullDateTime;
    }
    if (TDateUtils::InvalidDateTime(base))
        return NullDateTime;
    // A start at 10:00 with 15 remind-before minutes gives 9:45.
    return MinutesBefore(base, AEventInfo.GetRemindBeforeMinutes());
}

TDateTime TEventTaskUtils::GetDueTime(const IEventInfo &AEventInfo)
{
    switch (AEventInfo.GetRemindType()) {
    case rtAtSpecialTime: {
        const TDateTime end = AEventInfo.GetEndTime();
        // No validity check in the other cases: a null start or end is returned as it is.
        return TDateUtils::InvalidDateTime(end) ? AEventInfo.GetStartTime() : end;
    }
    case rtBeforeEndTime:
        return AEventInfo.GetEndTime();
    default:
        return AEventInfo.GetStartTime();
    }
}

qint64 TEventTaskUtils::GetDurationMinutes(const IEventInfo &AEventInfo)
{
    const TDateTime start = AEventInfo.GetStartTime();
    const TDateTime end = AEventInfo.GetEndTime();
    if (TDateUtils::InvalidDateTime(start) || TDateUtils::InvalidDateTime(end) || end <= start)
        return 0;
    // Rounded to the millisecond first, so that a stored 10:30 that reads
    // back a hair below is still 30 minutes after 10:00.
    const qint64 msecs = std::llround((end - start) * MSecsPerDay);
    // Integer division drops partial minutes: 10:00 to 11:45 gives 105, 10:00 to 10:00:59 gives 0.
    return msecs / 60000;
}

bool TEventTaskUtils::IsWholeDayEventOrTask(TDateTime AStartTime, TDateTime AEndTime)
{
    return AtMidnight(AStartTime) && AtMidnight(AEndTime);
}

void TEventTaskUtils::CopyEvent(const IEventInfo &ASource, IWritableEventInfo &ADest)
{
    ADest.SetLabelID(ASource.GetLabelID());
    ADest.SetContent(ASource.GetContent());
    ADest.SetPlace(ASource.GetPlace());
    ADest.SetStartTime(ASource.GetStartTime());
    ADest.SetEndTime(ASource.GetEndTime());
    ADest.SetWholeDayFlag(ASource.GetWholeDayFlag());
    ADest.SetPriority(ASource.GetPriority());
    ADest.SetRemindType(ASource.GetRemindType());
    ADest.SetRemindBeforeMinutes(ASource.GetRemindBeforeMinutes());
    ADest.SetRemindSpecialTime(ASource.GetRemindSpecialTime());
    ADest.SetRemindSoundFile(ASource.GetRemindSoundFile());
    ADest.SetRemindActions(ASource.GetRemindActions());
    ADest.SetAttachments(ASource.GetAttachments());
    TField *sourceComment = ASource.GetCommentField();
    TField *destComment = ADest.GetCommentField();
    // Skipped when both sides share one field, where the copy would only rewrite the value onto
    // itself.
    if (sourceComment && destComment && sourceComment != destComment)
        destComment->SetValue(sourceComment->Value());
}

QString TEventTaskUtils::GetDaysLeft(TDateTime ADateTime, TDateTime ACurrentTime)
{
    if (TDateUtils::InvalidDateTime(ADateTime) || TDateUtils::InvalidDateTime(ACurrentTime))
        return QString();
    const qint64 days = DaysBetweenDates(ADateTime, ACurrentTime);
    const TVxRSStore &store = *TVxRSStore::Sole();
    // For example, 3 days ahead gives "3"; any past day gives the overdue text.
    if (days >= 2)
        return QString::number(days);
    if (days == 1)
        return store.DaysLeft_Tomorrow();
    if (days == 0)
        return store.DaysLeft_Today();
    return store.DaysLeft_Overdue();
}

QString TEventTaskUtils::GetTaskDueInfo(TDateTime ATaskDueTime, TDateTime ACurrentTime)
{
    if (TDateUtils::InvalidDateTime(ATaskDueTime) || TDateUtils::InvalidDateTime(ACurrentTime))
        return QString();
    const qint64 days = DaysBetweenDates(ATaskDueTime, ACurrentTime);
    const TVxRSStore &store = *TVxRSStore::Sole();
    QString result;
    if (days >= 2)
        result = Format(store.TaskDueFmt(), {days});
    else if (days == 1)
        result = store.TaskDue_Tomorrow();
    else if (days == 0)
        result = store.TaskDue_Today();
    else if (days == -1)
        result = store.TaskDue_Yesterday();
    else
        result = Format(store.TaskOverDueFmt(), {-days});
    // An empty catalogue text stays empty instead of becoming a lone full stop.
    return result.isEmpty() ? result : TStrUtils::EndsWithFullStop(result);
}

QString TEventTaskUtils::GetTaskStateName(TTaskState ATaskState)
{
    const TVxRSStore &store = *TVxRSStore::Sole();
    switch (ATaskState) {
    case tsNotStarted:
        return store.NotStartedStateName();
    case tsInProgress:
        return store.InProgressStateName();
    case tsCompleted:
        return store.CompletedStateName();
    case tsAwaiting:
        return store.AwaitingStateName();
    case tsPostponed:
        return store.PostponedStateName();
    }
    // Reached only for a value outside the five states.
    return QString();
}

TTaskState TEventTaskUtils::StrToTaskState(const QString &AStr)
{
    const struct
    {
        TTaskState State;
        const char *Stem;
    } candidates[] = {
        {tsInProgress, "Progress"},
        {tsCompleted, "Complet"},
        {tsAwaiting, "Await"},
        {tsPostponed, "Postpon"},
    };
    // Order decides overlaps: the first match wins, the name check ignores case, the stem check
    // does not. "Completed" contains "Complet" and gives tsCompleted; "Not started" matches none
    // and falls back to tsNotStarted.
    for (const auto &c : candidates) {
        if (GetTaskStateName(c.State).compare(AStr, Qt::CaseInsensitive) == 0
            || AStr.contains(QLatin1String(c.Stem), Qt::CaseSensitive))
            return c.State;
    }
    return tsNotStarted;
}

QString TEventTaskUtils::GetActualRemindSoundFile(const QString &ASoundFile)
{
    // A name counts as bare only when it has no '/'; the sound path is prepended as it is, with no
    // separator added.
    if (ASoundFile.isEmpty() || ASoundFile.contains(QLatin1Char('/')))
        return ASoundFile;
    return TAppInfo::SoundPath() + ASoundFile;
}

QString TEventTaskUtils::GetRelativeRemindSoundFile(const QString &ASoundFile)
{
    if (!ASoundFile.contains(QLatin1Char('/')))
        return ASoundFile;
    const QFileInfo file(ASoundFile);
    // Only a file directly in the sound folder is shortened; subfolders keep the full path.
    if (ComparableFolder(file.path()).compare(ComparableFolder(TAppInfo::SoundPath()), Qt::CaseInsensitive) == 0)
        return file.fileName();
    return ASoundFile;
}

TFestivalInfo TEventTaskUtils::MakeFestivalInfo(int AFestivalIdentifier, int ACalendarID)
{
    return TFestivalInfo{AFestivalIdentifier, ACalendarID};
}

Variant TEventTaskUtils::FestivalInfoToVar(const TFestivalInfo &AFestivalInfo)
{
    // Calendar 3 and festival 12 give 3 × 4294967296 + 12 = 12884901900. The quint32 casts keep a
    // negative identifier such as -1 as its 32-bit pattern, so it round-trips.
    const quint64 packed = (static_cast<quint64>(static_cast<quint32>(AFestivalInfo.CalendarID)) << 32)
                           | static_cast<quint32>(AFestivalInfo.FestivalIdentifier);
    return Variant(static_cast<qint64>(packed));
}

TFestivalInfo TEventTaskUtils::VarToFestivalInfo(const Variant &AValue)
{
    bool isNumber = false;
    // A null variant leaves isNumber false and so also gives the no-festival result.
    const qint64 value = AValue.isNull() ? 0 : AValue.toLongLong(&isNumber);
    if (!isNumber)
        return TFestivalInfo{-1, NullID};
    const quint64 packed = static_cast<quint64>(value);
    return TFestivalInfo{static_cast<qint32>(static_cast<quint32>(packed & 0xFFFFFFFFu)),
                         static_cast<qint32>(static_cast<quint32>(packed >> 32))};
}

TDateTime TEventTaskUtils::StrToTime(const QString &AStr, TDateTime ADefaultTime, bool ACheckError,
                                     const TEventTaskErrorProc &AErrorProc)
{
    TDateTime result = 0;
    // Reads with the system date and decimal settings; on failure result is discarded.
    if (TryReadLocaleTime(AStr, TDateFormatSettings::System(), TFormatSettings::System().DecimalSeparator, result))
        return result;
    if (ACheckError && AErrorProc)
        AErrorProc();
    return ADefaultTime;
}

TDateTime TEventTaskUtils::GetDateFromCtrl(TDateTime AControlDate, bool AControlIsEmpty, TDateTime ADefaultDate,
                                           bool AAllowNull, const TCalendarArithmetic *ACalendarArithmetic,
                                           bool ACheckError, const TEventTaskErrorProc &AErrorProc)
{
    // An empty control without AAllowNull, and a date the arithmetic rejects, both reach the error
    // path below.
    if (AControlIsEmpty) {
        if (AAllowNull)
            return ADefaultDate;
    } else if (!ACalendarArithmetic || ACalendarArithmetic->InRange(AControlDate)) {
        return AControlDate;
    }
    if (ACheckError && AErrorProc)
        AErrorProc();
    return ADefaultDate;
}
