#pragma once

#include "calendarui/today/TodayEventTaskViewBaseFrame.h"
#include "platform/core/DateTime.h"

class TDateRangeEventViewDataSet;
class TEventViewEventHandler;

// The events of the Today page: one row per occurrence of today and the
// following days (the file option ShowDaysInToday), grouped by day in
// calendar order under "Today", "Tomorrow" or the short date, each with its
// weekday; the time as "All day event", "Multi-day event" or "09:00 -
// 10:30", the location after the subject, the rows in their label colours.
// A recurring event asks whether the occurrence or the series opens.
class TTodayEventViewFrame : public TTodayEventTaskViewBaseFrame
{
    Q_OBJECT

public:
    explicit TTodayEventViewFrame(QWidget *AOwner);
    ~TTodayEventViewFrame() override;

    void AfterConstruction() override;
    const TInfoObjectClass &InfoClass() const override;
    TInfoViewDataSet *InfoViewDataSet() const override;
    void Refresh() override;

    TDateTime Today() const { return FToday; }
    // The group text of a day: "Today", "Tomorrow" or its short date, with
    // its weekday.
    QString DayText(TDateTime ADate) const;
    // The texts of the "Time" and "Subject" columns.
    static QString TimeText(bool AAllDay, TDateTime AStart, TDateTime AEnd);
    static QString SubjectText(const QString &ASubject, const QString &ALocation);
    // The scheduled time that names the occurrence a row shows (its start,
    // or the scheduled time of the changed occurrence that starts then).
    static TDateTime OccurrenceScheduledTime(int AEventID, TDateTime ARowStart);

    TcxGridColumn *grdInfoMainViewStartDate = nullptr;
    TcxGridColumn *grdInfoMainViewC_StartTime = nullptr;
    TcxGridColumn *grdInfoMainViewC_Content = nullptr;
    TcxGridColumn *grdInfoMainViewC_Location = nullptr;
    TcxGridColumn *grdInfoMainViewC_EndTime = nullptr;
    TcxGridColumn *grdInfoMainViewC_AllDayFlag = nullptr;
    TcxGridColumn *grdInfoMainViewC_ID = nullptr;
    TcxGridColumn *grdInfoMainViewC_LabelID = nullptr;

protected:
    TcxGridColumn *IDColumn() const override { return grdInfoMainViewC_ID; }
    void OpenRecordForEdit(int ARecordID) override;

private:
    TDateTime RowDateTime(int ARecordIndex, TcxGridColumn *AColumn) const;

    TDateTime FToday = 0;
    // The handler goes before the list it draws.
    std::unique_ptr<TDateRangeEventViewDataSet> FEventViewDataSet;
    std::unique_ptr<TEventViewEventHandler> FEventViewEventHandler;
    // The start of the row being opened.
    TDateTime FOpeningRowStart = 0;
};
