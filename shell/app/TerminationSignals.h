#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// The requests to end the program that arrive as signals: SIGTERM (a kill
// request, the end of the desktop session), SIGINT (Ctrl+C in the terminal
// that started it) and SIGHUP (that terminal closed). The signal handler only
// writes the signal's number to a pipe; the handler given here runs later, on
// the main thread, from the event loop. One object at a time; its destruction
// puts the previous dispositions back.
class TTerminationSignals : public QObject
{
public:
    using THandler = std::function<void(int ASignal)>;

    explicit TTerminationSignals(THandler AHandler, QObject *AParent = nullptr);
    ~TTerminationSignals() override;

    // False when the pipe or a handler could not be set up (the signals then
    // keep their previous handling).
    bool Installed() const { return FInstalled; }
    static QList<int> Signals();

private:
    void ReadSignals();

    THandler FHandler;
    bool FInstalled = false;
    std::unique_ptr<QSocketNotifier> FNotifier;
};
