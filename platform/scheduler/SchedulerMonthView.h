#pragma once

#include "platform/scheduler/SchedulerCustomView.h"

// The month view of the scheduler control.
class TcxSchedulerMonthView : public TcxSchedulerCustomView
{
    Q_OBJECT

public:
    explicit TcxSchedulerMonthView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerMonthView() override;

    TcxSchedulerViewMode ViewMode() const override { return TcxSchedulerViewMode::vmMonth; }

protected:
    void CalculateLayout() override;
    void PaintView(QPainter &APainter) override;
};
