#pragma once

#include "platform/scheduler/SchedulerDayCellsView.h"

// The year view: the twelve months of the selected day's year as rows, the
// days of each month in the columns of their weekdays (37 columns, the
// first day of each month under its weekday), the month names on the left
// and the weekday letters on top. Items show as bars over their days; with
// AllDayEventsOnly only all-day items show. A day whose items do not fit
// shows a "more" button (the control's OnMoreEventsButtonClick).
class TcxSchedulerYearView : public TcxSchedulerDayCellsView
{
    Q_OBJECT

public:
    explicit TcxSchedulerYearView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerYearView() override;

    TcxSchedulerViewMode ViewMode() const override { return TcxSchedulerViewMode::vmYear; }
    void ShownRange(TDateTime &AFirst, TDateTime &ALast) const override;

    bool AllDayEventsOnly() const { return FAllDayEventsOnly; }
    void SetAllDayEventsOnly(bool AValue);
    int Year() const;

protected:
    void CalculateDayCells(QList<TDayCell> &ACells) override;
    bool AcceptsEvent(const TcxSchedulerEvent *AEvent) const override;
    bool FiltersEvents() const override { return FAllDayEventsOnly; }
    int CaptionHeight() const override;
    int LineHeight() const override;
    void PaintHeaders(QPainter &APainter) override;
    void PaintDayCaption(QPainter &APainter, const TDayCell &ACell, bool ASelected, bool AToday) override;
    TDateTime PeriodStep(TDateTime ADay, int ADirection) const override;

private:
    static constexpr int DayColumns = 37;
    int MonthNameWidth() const;
    int HeaderHeight() const;

    bool FAllDayEventsOnly = false;
};
