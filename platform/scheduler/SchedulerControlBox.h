#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class TcxScheduler;

// The box under the date navigator that shows one control of the program's
// (the calendar's task pane). The box does not own the control: it fills
// the box while it is placed there, and it is handed back without a parent
// when another control takes its place or the box goes.
class TcxSchedulerControlBox : public QWidget
{
    Q_OBJECT

public:
    explicit TcxSchedulerControlBox(QWidget *AParent = nullptr);
    TcxSchedulerControlBox(TcxScheduler *AScheduler, QWidget *AParent);
    ~TcxSchedulerControlBox() override;

    TcxScheduler *Scheduler() const { return FScheduler; }
    QWidget *Control() const { return FControl; }
    // Places the control in the box (nullptr empties it).
    void SetControl(QWidget *AControl);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void Release();

    QPointer<QWidget> FControl;
    TcxScheduler *FScheduler = nullptr;
};
