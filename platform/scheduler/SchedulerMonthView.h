#pragma once

#include "platform/scheduler/SchedulerDayCellsView.h"

// The month view: the weeks of the selected days as rows, a column per
// weekday under a row of weekday names; with CompressWeekEnd (the default)
// the weeks start on Monday and Saturday and Sunday share the last column,
// one above the other. Going to a date shows its month. A day cell's
// caption has the day number (with the month's name on the first day
// and the first cell) right-aligned and the caption provider's text left.
class TcxSchedulerMonthView : public TcxSchedulerDayCellsView
{
    Q_OBJECT

public:
    explicit TcxSchedulerMonthView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerMonthView() override;

    TcxSchedulerViewMode ViewMode() const override { return TcxSchedulerViewMode::vmMonth; }
    QList<TDateTime> DaysForDate(TDateTime ADate) const override;
    void ShownRange(TDateTime &AFirst, TDateTime &ALast) const override;

    bool CompressWeekEnd() const { return FCompressWeekEnd; }
    void SetCompressWeekEnd(bool AValue);
    // The first day of its weeks (Monday with a compressed weekend).
    int WeekStartDay() const;
    int WeekCount() const;

protected:
    void CalculateDayCells(QList<TDayCell> &ACells) override;
    void PaintHeaders(QPainter &APainter) override;
    void PaintDayCaption(QPainter &APainter, const TDayCell &ACell, bool ASelected, bool AToday) override;
    QString DayCaptionText(const TDayCell &ACell) const override;
    TDateTime PeriodStep(TDateTime ADay, int ADirection) const override;

private:
    int HeaderHeight() const;
    int ColumnCount() const { return FCompressWeekEnd ? 6 : 7; }

    bool FCompressWeekEnd = true;
    TDateTime FMainMonth = 0;   // the month whose days are not shaded
};
