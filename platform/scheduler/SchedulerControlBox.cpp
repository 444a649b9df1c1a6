#include "platform/scheduler/SchedulerControlBox.h"

TcxSchedulerControlBox::TcxSchedulerControlBox(TcxScheduler *AScheduler, QWidget *AParent)
    : QWidget(AParent), FScheduler(AScheduler)
{
}

TcxSchedulerControlBox::~TcxSchedulerControlBox() = default;
