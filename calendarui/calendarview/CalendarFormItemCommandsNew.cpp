// The calendar page's new records: events of the three kinds with times
// from the selection, tasks and diary entries of the selected days.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/events/Event.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/tasks/Task.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditInfoBaseForm.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "platform/scheduler/Scheduler.h"
#include "records/notes/Diary.h"
#include "records/eventtask/EventTaskTypes.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/InfoClassOf.h"

#include <QtCore/QDate>

#include <cmath>

// In a time view the selection is used as is. Otherwise whole days count. For a selection of 3 Jun
// 00:00 to 5 Jun 00:00, the midnight end makes the last day 4 Jun. A recurrence then spans 3 Jun
// to 5 Jun 00:00, while a normal event runs from work start on 3 Jun to work finish on 4 Jun. A
// single day gives 30 minutes: from the time GetNextHalfOrFullTime returns for ANow when that day
// is today, else from work start.
TCalendarForm::TNewEventTimes TCalendarForm::NewEventTimes(TNewEventKind AKind, bool ATimeView, TDateTime AStart,
                                                           TDateTime AFinish, TDateTime ANow, TDateTime AWorkStart,
                                                           TDateTime AWorkFinish)
{
    TNewEventTimes result;
    if (ATimeView) {
        result.Start = AStart;
        result.End = AFinish;
        return result;
    }
    const TDateTime startDate = TDateUtils::DateOf(AStart);
    TDateTime endDate = TDateUtils::DateOf(AFinish);
    // A selection ending at midnight ends with the day before.
    if (AFinish == endDate && AFinish > AStart)
        endDate -= 1.0;
    // Keeps the end date from falling before the start date when the finish precedes the start
    // day.
    if (endDate < startDate)
        endDate = startDate;
    if (AKind == nekRecurrence) {
        result.Start = startDate;
        result.End = endDate + 1.0;
    } else if (endDate == startDate) {
        result.Start = TDateUtils::SameDate(startDate, ANow) ? TDateUtils::GetNextHalfOrFullTime(ANow)
                                                             : startDate + TDateUtils::TimeOf(AWorkStart);
        // 30/1440 of a day is 30 minutes.
        result.End = result.Start + 30.0 / 1440.0;
    } else {
        result.Start = startDate + TDateUtils::TimeOf(AWorkStart);
        result.End = endDate + TDateUtils::TimeOf(AWorkFinish);
    }
    return result;
}

// Runs as the new-record callback and reads FNewEventKind, which ExecuteNewEvent sets beforehand.
// A recurrence gets its length in whole minutes, so two days give 2880. The reminder minutes are
// chosen after the whole-day flag is set, because they depend on it.
void TCalendarForm::InitNewEvent(TInfoObject *AInfoObject)
{
    auto *event = dynamic_cast<TEvent *>(AInfoObject);
    if (!event)
        return;
    TOptions *options = TOptions::Sole();
    const TNewEventTimes times =
        NewEventTimes(FNewEventKind, IsTimeKind(FCalendarViewKind), schdlrMain->SelStart(), schdlrMain->SelFinish(),
                      TVxTimer::Now(), options->GetWorkStart(), options->GetWorkFinish());
    if (FNewEventKind == nekRecurrence) {
        const auto minutes = static_cast<qint64>(std::llround((times.End - times.Start) * 1440.0));
        TRecurrenceInfo::SetAsDefault(*event, minutes, times.Start);
        event->AutoSetWholeDayFlag();
    } else {
        event->SetStartTime(times.Start);
        event->SetEndTime(times.End);
        event->SetWholeDayFlag(FNewEventKind == nekWholeDay);
    }
    event->SetRemindType(options->GetDefaultRemindEvent() ? rtBeforeStartTime : rtNoRemind);
    event->SetRemindBeforeMinutes(event->GetWholeDayFlag() ? options->GetDefaultRemindAllDayEventBeforeMinutes()
                                                           : options->GetDefaultRemindEventBeforeMinutes());
}

void TCalendarForm::ExecuteNewEvent(TNewEventKind AKind)
{
    if (TDateUtils::InvalidDateTime(schdlrMain->SelStart()))
        return;
    // This must be stored before ExecuteForNew, because the InitNewEvent callback reads it.
    FNewEventKind = AKind;
    const TInfoObjectClass &eventClass = *InfoClassOf<TEvent>();
    TEditInfoBaseForm::ExecuteForNew(nullptr, eventClass,
                                     TInfoTypeMgr::Sole()->GetDefaultFolderID(eventClass.InfoTypeID()),
                                     [this](TInfoObject *ANew) { InitNewEvent(ANew); });
}

void TCalendarForm::NewEvent()
{
    ExecuteNewEvent(nekNormal);
}

void TCalendarForm::NewWholeDayEvent()
{
    ExecuteNewEvent(nekWholeDay);
}

void TCalendarForm::NewRecurrenceEvent()
{
    ExecuteNewEvent(nekRecurrence);
}

void TCalendarForm::NewTask()
{
    const TDateTime selStart = schdlrMain->SelStart();
    if (TDateUtils::InvalidDateTime(selStart))
        return;
    const TDateTime start = TDateUtils::DateOf(selStart);
    // The task ends a day before the selection's finish date, but never before its start. A
    // selection from 3 Jun to 4 Jun 00:00 gives a one-day task on 3 Jun, and so does a finish of 4
    // Jun 10:00.
    const TDateTime end = qMax(start, TDateUtils::DateOf(schdlrMain->SelFinish()) - 1.0);
    const TInfoObjectClass &taskClass = *InfoClassOf<TTask>();
    TEditInfoBaseForm::ExecuteForNew(nullptr, taskClass,
                                     TInfoTypeMgr::Sole()->GetDefaultFolderID(taskClass.InfoTypeID()),
                                     [start, end](TInfoObject *ANew) {
                                         if (auto *task = dynamic_cast<TTask *>(ANew)) {
                                             task->SetStartTime(start);
                                             task->SetEndTime(end);
                                         }
                                     });
}

void TCalendarForm::NewDiary()
{
    const TDateTime selStart = schdlrMain->SelStart();
    if (TDateUtils::InvalidDateTime(selStart))
        return;
    const TDateTime date = TDateUtils::DateOf(selStart);
    // The year and month stored on the diary come from the same day as its date.
    const QDate day = TDateTimeConv::ToQDate(date);
    const TInfoObjectClass &diaryClass = *InfoClassOf<TDiary>();
    TEditInfoBaseForm::ExecuteForNew(nullptr, diaryClass,
                                     TInfoTypeMgr::Sole()->GetDefaultFolderID(diaryClass.InfoTypeID()),
                                     [date, day](TInfoObject *ANew) {
                                         if (auto *diary = dynamic_cast<TDiary *>(ANew)) {
                                             diary->SetDate(date);
                                             diary->SetYear(day.year());
                                             diary->SetMonth(day.month());
                                         }
                                     });
}
