#pragma once

#include "platform/scheduler/SchedulerCustomView.h"

// The year view of the scheduler control.
class TcxSchedulerYearView : public TcxSchedulerCustomView
{
    Q_OBJECT

public:
    explicit TcxSchedulerYearView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerYearView() override;

    TcxSchedulerViewMode ViewMode() const override { return TcxSchedulerViewMode::vmYear; }

protected:
    void CalculateLayout() override;
    void PaintView(QPainter &APainter) override;
};
