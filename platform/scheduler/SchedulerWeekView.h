#pragma once

#include "platform/scheduler/SchedulerCustomView.h"

// The week view of the scheduler control.
class TcxSchedulerWeekView : public TcxSchedulerCustomView
{
    Q_OBJECT

public:
    explicit TcxSchedulerWeekView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerWeekView() override;

    TcxSchedulerViewMode ViewMode() const override { return TcxSchedulerViewMode::vmWeek; }

protected:
    void CalculateLayout() override;
    void PaintView(QPainter &APainter) override;
};
