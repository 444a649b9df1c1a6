/*
 * Holds one borrowed widget filling the box. SetControl releases the previous widget first, makes
 * the box the new widget's parent and gives it the box's full rectangle, and resizeEvent keeps it
 * that size.
 */
#include "platform/scheduler/SchedulerControlBox.h"

#include <QtGui/QResizeEvent>

TcxSchedulerControlBox::TcxSchedulerControlBox(QWidget *AParent)
    : QWidget(AParent)
{
}

TcxSchedulerControlBox::TcxSchedulerControlBox(TcxScheduler *AScheduler, QWidget *AParent)
    : QWidget(AParent)
    , FScheduler(AScheduler)
{
}

TcxSchedulerControlBox::~TcxSchedulerControlBox()
{
    Release();
}

void TcxSchedulerControlBox::Release()
{
    // A control that has since been given another parent is left where it is; only a control still
    // inside the box is hidden and returned without a parent.
    if (FControl && FControl->parentWidget() == this) {
        FControl->hide();
        FControl->setParent(nullptr);
    }
    FControl = nullptr;
}

void TcxSchedulerControlBox::SetControl(QWidget *AControl)
{
    if (AControl == FControl)
        return;
    Release();
    FControl = AControl;
    if (!FControl)
        return;
    FControl->setParent(this);
    FControl->setGeometry(rect());
    FControl->show();
}

void TcxSchedulerControlBox::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (FControl && FControl->parentWidget() == this)
        FControl->setGeometry(rect());
}
