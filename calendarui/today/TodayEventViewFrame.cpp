/*
 * Event pane of the Today page. Refresh rebuilds a date-range event list that starts today and
 * covers ShowDaysInToday days, then binds it to dsInfo and the info-view controller. The
 * constructor adds hidden and visible columns and hooks their text callbacks. A hidden StartDate
 * column groups rows under DayText headings, and a compare callback orders them by calendar day.
 * The time column combines the all-day flag with start and end, and the subject column appends the
 * location. Opening a recurring event asks whether the occurrence or the series opens; the
 * occurrence is named by the scheduled time that OccurrenceScheduledTime finds.
 */
#include "calendarui/today/TodayEventViewFrame.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/events/SpecialEventItems.h"
#include "calendarui/daterange/DateRangeEventViewDataSet.h"
#include "calendarui/eventeditors/QueryEditEventKindForm.h"
#include "calendarui/eventlist/EventTimeTexts.h"
#include "calendarui/eventlist/EventViewEventHandler.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditInfoBaseForm.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTableView.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewController.h"

#include <QtCore/QDate>

#include <algorithm>
#include <cmath>

namespace {

// Falls back to 1 day when there are no file options or no row, and raises smaller values to 1, so
// 0 or -3 still show today.
int ShowDaysInToday()
{
    TFileOptions *options = TFileOptions::Sole(false);
    const int days = options && options->HasRow() ? options->GeneralFileOptionsObj()->ShowDaysInToday() : 1;
    return std::max(days, 1);
}

} // namespace

TTodayEventViewFrame::TTodayEventViewFrame(QWidget *AOwner)
    : TTodayEventTaskViewBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("TTodayEventViewFrame"));
    // StartDate and C_StartTime both read the C_StartTime field. The hidden one carries the day
    // grouping and the visible one the time text.
    grdInfoMainViewStartDate = NewColumn(QStringLiteral("StartDate"), QStringLiteral("C_StartTime"), false);
    grdInfoMainViewStartDate->SetCaption(QStringLiteral("Date"));
    grdInfoMainViewC_StartTime = NewColumn(QStringLiteral("C_StartTime"), QStringLiteral("C_StartTime"), true);
    grdInfoMainViewC_StartTime->SetCaption(QStringLiteral("Time"));
    grdInfoMainViewC_StartTime->SetWidth(150);
    grdInfoMainViewC_Content = NewColumn(QStringLiteral("C_Content"), QStringLiteral("C_Subject"), true);
    grdInfoMainViewC_Content->SetCaption(QStringLiteral("Subject"));
    grdInfoMainViewC_Content->SetWidth(300);
    grdInfoMainViewC_Location = NewColumn(QStringLiteral("C_Location"), QStringLiteral("C_Location"), false);
    grdInfoMainViewC_EndTime = NewColumn(QStringLiteral("C_EndTime"), QStringLiteral("C_EndTime"), false);
    grdInfoMainViewC_AllDayFlag = NewColumn(QStringLiteral("C_AllDayFlag"), QStringLiteral("C_AllDayFlag"), false);
    grdInfoMainViewC_ID = NewColumn(QStringLiteral("C_ID"), QStringLiteral("C_ID"), false);
    grdInfoMainViewC_LabelID = NewColumn(QStringLiteral("C_LabelID"), QStringLiteral("C_LabelID"), false);

    // The day of the start: its text as group text and the calendar as order.
    const auto dayText = [this](TcxCustomGridTableItem *, int ARecordIndex, QString &AText) {
        // Rows without a start time keep the text the grid gave.
        const TDateTime start = RowDateTime(ARecordIndex, grdInfoMainViewStartDate);
        if (start != NullDateTime)
            AText = DayText(TDateUtils::DateOf(start));
    };
    grdInfoMainViewStartDate->OnGetDataText = dayText;
    grdInfoMainViewStartDate->OnGetDisplayText = dayText;
    // Compares whole days only, so 09:00 and 17:00 on the same day compare equal and give 0.
    grdInfoMainView->OnDataControllerCompare = [this](TcxCustomGridTableView *, int ARecord1, int ARecord2,
                                                      TcxCustomGridTableItem *) {
        const TDateTime day1 = TDateUtils::DateOf(RowDateTime(ARecord1, grdInfoMainViewStartDate));
        const TDateTime day2 = TDateUtils::DateOf(RowDateTime(ARecord2, grdInfoMainViewStartDate));
        return day1 < day2 ? -1 : (day1 > day2 ? 1 : 0);
    };
    grdInfoMainViewC_StartTime->OnGetDisplayText = [this](TcxCustomGridTableItem *, int ARecordIndex,
                                                          QString &AText) {
        const bool allDay = grdInfoMainView->RecordValue(ARecordIndex, grdInfoMainViewC_AllDayFlag).toBool();
        AText = TimeText(allDay, RowDateTime(ARecordIndex, grdInfoMainViewC_StartTime),
                         RowDateTime(ARecordIndex, grdInfoMainViewC_EndTime));
    };
    grdInfoMainViewC_Content->OnGetDisplayText = [this](TcxCustomGridTableItem *, int ARecordIndex, QString &AText) {
        // AText arrives holding the subject and is replaced by the subject with the location
        // added.
        AText = SubjectText(AText, grdInfoMainView->RecordValue(ARecordIndex, grdInfoMainViewC_Location).toString());
    };
    // Group index 0 makes StartDate the first grouping level.
    grdInfoMainViewStartDate->SetGroupIndex(0);
}

TTodayEventViewFrame::~TTodayEventViewFrame()
{
    // The controller and dsInfo let go of the list before the member unique_ptr destroys it.
    FEventViewEventHandler.reset();
    if (FInfoViewController)
        FInfoViewController->SetInfoViewDataSet(nullptr);
    dsInfo.SetDataSet(nullptr);
}

void TTodayEventViewFrame::AfterConstruction()
{
    TTodayEventTaskViewBaseFrame::AfterConstruction();
    // The handler is made once the base has created the controller, and Refresh runs last, so the
    // first list binds to a grid that is fully set up.
    FEventViewEventHandler = std::make_unique<TEventViewEventHandler>(grdInfoMainView);
    FEventViewEventHandler->SetLabelIDColumn(grdInfoMainViewC_LabelID);
    FEventViewEventHandler->SetStartTimeColumn(grdInfoMainViewC_StartTime);
    FEventViewEventHandler->SetEndTimeColumn(grdInfoMainViewC_EndTime);
    FEventViewEventHandler->SetEndDateColumn(nullptr);
    Refresh();
}

const TInfoObjectClass &TTodayEventViewFrame::InfoClass() const
{
    return *InfoClassOf<TEvent>();
}

TInfoViewDataSet *TTodayEventViewFrame::InfoViewDataSet() const
{
    return FEventViewDataSet.get();
}

void TTodayEventViewFrame::Refresh()
{
    // FToday is set before any early return, so DayText always compares against the current day.
    FToday = TDateUtils::DateOf(TVxTimer::Now());
    // The old list is unbound from the controller and dsInfo before it is reset, so neither points
    // at a deleted list.
    if (FInfoViewController)
        FInfoViewController->SetInfoViewDataSet(nullptr);
    dsInfo.SetDataSet(nullptr);
    FEventViewDataSet.reset();
    // Without file options or their row, the pane stays empty and FEventViewDataSet stays null.
    if (!TFileOptions::Sole(false) || !TFileOptions::Sole()->HasRow())
        return;
    // The range is inclusive: with ShowDaysInToday 3 and today D, it runs from D to D+2.
    FEventViewDataSet = TDateRangeEventViewDataSet::Create(FToday, FToday + ShowDaysInToday() - 1, QString(),
                                                           QStringLiteral("*"), QString(), false);
    dsInfo.SetDataSet(FEventViewDataSet->DataSet());
    if (FInfoViewController) {
        FInfoViewController->SetGridView(grdInfoMainView);
        FInfoViewController->SetInfoViewDataSet(FEventViewDataSet.get());
    }
}

TDateTime TTodayEventViewFrame::RowDateTime(int ARecordIndex, TcxGridColumn *AColumn) const
{
    return TEventTimeTexts::DateTimeOf(grdInfoMainView->RecordValue(ARecordIndex, AColumn));
}

QString TTodayEventViewFrame::DayText(TDateTime ADate) const
{
    QString text;
    // Today and tomorrow get words; every other day gets its short date. With FToday on a Monday,
    // a Wednesday row shows its short date.
    if (TDateUtils::SameDate(ADate, FToday))
        text = TVxRSStore::Sole()->Today();
    else if (TDateUtils::SameDate(ADate, FToday + 1))
        text = TVxRSStore::Sole()->Tomorrow();
    else
        text = TEventTimeTexts::ShortDateText(ADate);
    const QString weekday = TDateFormatSettings::System().LongDayName(TDateTimeConv::ToQDate(ADate).dayOfWeek());
    return Format(TVxRSStore::Sole()->DateStrWithWeekNameFmt(), {text, weekday});
}

QString TTodayEventViewFrame::TimeText(bool AAllDay, TDateTime AStart, TDateTime AEnd)
{
    if (AAllDay) {
        // An all-day event whose end falls on the day after its start date counts as one day; any
        // other span counts as multi-day. For example, a start of 5 March and an end on 6 March
        // give the whole-day text.
        if (TDateUtils::SameDate(TDateUtils::DateOf(AStart) + 1, AEnd))
            return TVxRSStore::Sole()->WholeDayEvent();
        return TVxRSStore::Sole()->MultiDayEvent();
    }
    // Timed events show both times in the short time format, even when they cross days.
    return Format(TVxRSStore::Sole()->StartTimeEndTimeFmt(),
                  {TDateUtils::FormatShortTime(AStart), TDateUtils::FormatShortTime(AEnd)});
}

QString TTodayEventViewFrame::SubjectText(const QString &ASubject, const QString &ALocation)
{
    if (ALocation.isEmpty())
        return ASubject;
    return Format(TVxRSStore::Sole()->EventContentWithPlaceFmt(), {ASubject, ALocation});
}

TDateTime TTodayEventViewFrame::OccurrenceScheduledTime(int AEventID, TDateTime ARowStart)
{
    // An ID with no stored event is reported as new, and the row start is returned unchanged.
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(AEventID);
    if (event->IsNew())
        return ARowStart;
    // A changed occurrence that starts at the row's start is that row: its
    // scheduled time names it.
    const auto sameMinute = [](TDateTime A, TDateTime B) { return std::llround((A - B) * 1440.0) == 0; };
    if (TSpecialEventItems *items = event->GetSpecialItems())
        for (int i = 0; i < items->GetCount(); ++i) {
            TEventItem *item = items->GetItem(i);
            if (sameMinute(item->GetStartTime(), ARowStart))
                return item->GetScheduledTime();
        }
    return ARowStart;
}

void TTodayEventViewFrame::OpenRecordForEdit(int ARecordID)
{
    const TInfoObjectClass &eventClass = InfoClass();
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(ARecordID);
    // An event that is no longer stored opens nothing.
    if (event->IsNew())
        return;
    // A non-recurring event opens directly without the question.
    if (event->GetRecurrencePattern() == rpOnce) {
        TEditInfoBaseForm::ExecuteForEdit(nullptr, eventClass, ARecordID, NullID);
        return;
    }
    // The row the record came from: the focused one of the grid.
    TDateTime rowStart = NullDateTime;
    const QList<int> selected = grdInfoMainView->SelectedRecordIndexes();
    // Falls back to the focused record when nothing is selected.
    const int row = selected.isEmpty() ? grdInfoMainView->FocusedRecordIndex() : selected.first();
    if (row >= 0)
        rowStart = RowDateTime(row, grdInfoMainViewC_StartTime);
    TEditEventKind kind = eekEvent;
    // kind starts as eekEvent, and cancelling the question opens nothing.
    if (!TQueryEditEventKindForm::Execute(event->GetDisplayName(), kind, TUIUtils::MainForm()))
        return;
    // Without a row start the occurrence cannot be named, so the series opens.
    if (kind == eekEvent || rowStart == NullDateTime) {
        TEditInfoBaseForm::ExecuteForEdit(nullptr, eventClass, ARecordID, NullID);
        return;
    }
    // The extra argument names the occurrence by its scheduled time.
    TEditInfoBaseForm::ExecuteForEdit(nullptr, eventClass, ARecordID, NullID,
                                      QVariant(OccurrenceScheduledTime(ARecordID, rowStart)));
}
