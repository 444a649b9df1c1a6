#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QSplitter;
class TcxScheduler;
class TcxSchedulerDateNavigator;

// Keeps the scheduler's side column in whole months: the splitter between
// the views and the column sets the navigator's columns, the one between
// the navigator and the control box its rows, each snapping to a month's
// size. With the control box hidden the navigator fills the column with as
// many rows as fit; with both hidden the column goes.
class TcxSchedulerSideLayout : public QObject
{
    Q_OBJECT

public:
    TcxSchedulerSideLayout(TcxScheduler *AScheduler, TcxSchedulerDateNavigator *ANavigator);
    ~TcxSchedulerSideLayout() override;

    // Sizes the column and its parts for the navigator's rows and columns.
    void Apply();
    // The navigator's height changed while it fills the column.
    void NavigatorResized();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool Attach();
    bool ControlBoxShown() const;
    void MainSplitterMoved(int APos, int AIndex);
    void SideSplitterMoved(int APos, int AIndex);

    QPointer<TcxScheduler> FScheduler;
    TcxSchedulerDateNavigator *FNavigator;
    QPointer<QSplitter> FMain;
    QPointer<QSplitter> FSide;
    QPointer<QWidget> FControlBox;
    bool FApplying = false;
};
