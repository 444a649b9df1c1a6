#pragma once

#include <QtWidgets/QWidget>

class TcxScheduler;

// The control box of the scheduler control: one external widget shown under
// the date navigator.
class TcxSchedulerControlBox : public QWidget
{
    Q_OBJECT

public:
    explicit TcxSchedulerControlBox(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerControlBox() override;

    TcxScheduler *Scheduler() const { return FScheduler; }

private:
    TcxScheduler *FScheduler;
};
