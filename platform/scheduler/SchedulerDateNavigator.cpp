#include "platform/scheduler/SchedulerDateNavigator.h"

TcxSchedulerDateNavigator::TcxSchedulerDateNavigator(TcxScheduler *AScheduler, QWidget *AParent)
    : QWidget(AParent), FScheduler(AScheduler)
{
}

TcxSchedulerDateNavigator::~TcxSchedulerDateNavigator() = default;
