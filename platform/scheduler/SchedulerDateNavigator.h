#pragma once

#include <QtWidgets/QWidget>

class TcxScheduler;

// The date navigator of the scheduler control: months to pick days from.
class TcxSchedulerDateNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit TcxSchedulerDateNavigator(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerDateNavigator() override;

    TcxScheduler *Scheduler() const { return FScheduler; }

private:
    TcxScheduler *FScheduler;
};
