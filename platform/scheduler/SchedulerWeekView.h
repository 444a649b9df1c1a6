#pragma once

#include "platform/scheduler/SchedulerDayCellsView.h"

// The week view: the seven days of the selected day's week in two columns
// (the first four days left, the others right) or, with ShowAs1Column, one
// above the other. With CompressWeekEnd the week starts on Monday and
// Saturday and Sunday share one cell, one above the other, so that each
// column holds three. A day's caption is its long date right-aligned, with
// the caption provider's text as the headers show it.
class TcxSchedulerWeekView : public TcxSchedulerDayCellsView
{
    Q_OBJECT

public:
    explicit TcxSchedulerWeekView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerWeekView() override;

    TcxSchedulerViewMode ViewMode() const override { return TcxSchedulerViewMode::vmWeek; }
    QList<TDateTime> DaysForDate(TDateTime ADate) const override;
    void ShownRange(TDateTime &AFirst, TDateTime &ALast) const override;

    bool ShowAs1Column() const { return FShowAs1Column; }
    void SetShowAs1Column(bool AValue);
    bool CompressWeekEnd() const { return FCompressWeekEnd; }
    void SetCompressWeekEnd(bool AValue);
    int WeekStartDay() const;

protected:
    void CalculateDayCells(QList<TDayCell> &ACells) override;
    void PaintDayCaption(QPainter &APainter, const TDayCell &ACell, bool ASelected, bool AToday) override;
    QString DayCaptionText(const TDayCell &ACell) const override;
    TDateTime PeriodStep(TDateTime ADay, int ADirection) const override;

private:
    bool FShowAs1Column = false;
    bool FCompressWeekEnd = false;
};
