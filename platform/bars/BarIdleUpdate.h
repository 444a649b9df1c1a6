#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QTimer>

class TBarActionList;

// The program's idle update pass over the command lists: on a short timer,
// and right before any menu of the program shows (an application event
// filter sees the menu's show event before it paints). One object for the
// process, made when the first list registers and freed with the last.
class TBarIdleUpdate : public QObject
{
    Q_OBJECT

public:
    static void Register(TBarActionList *AList);
    static void Unregister(TBarActionList *AList);
    // One pass now over every list that updates automatically.
    static void RunPass();
    // Whether the pass runs on its timer (tests stop it to update by hand).
    static void SetTimerActive(bool AActive);
    static bool TimerActive();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TBarIdleUpdate();
    ~TBarIdleUpdate() override;
    void Pass();

    QList<TBarActionList *> FLists;
    QTimer FTimer;
    bool FInPass = false;
};
