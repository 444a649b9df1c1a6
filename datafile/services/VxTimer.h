#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>

class IVxTimerListener;

// The program's day-change notifier. While a data file is open (the data
// file sets FileOpenedTime when it opens and the null date-time when it
// closes) it looks every five seconds whether the calendar day has changed
// since the file was opened or since its last notice; then, at a moment when
// no dialog, message box or modal window is current and every listener
// agrees, it moves its reference time to now and tells every listener, in
// the order they registered. A refused or held-back change is delivered at
// the first tick at which nobody objects; each change is told once.
class TVxTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int Interval = 5000;  // milliseconds

    using TClock = std::function<TDateTime()>;
    using TDialogWindowQuery = std::function<bool()>;

    // The notifier; made on the first call that passes true, nullptr when it
    // does not exist and ACreate is false.
    static TVxTimer *Sole(bool ACreate = true);
    ~TVxTimer() override;

    // Makes the notifier when needed and adds the listener once (not owned).
    static void RegisterListener(IVxTimerListener *AListener);
    // Removes the listener; nothing when the notifier does not exist.
    static void UnregisterListener(IVxTimerListener *AListener);
    int ListenerCount() const { return static_cast<int>(FListeners.size()); }

    // The reference time: the current date and time while no file is open.
    TDateTime FileOpenedTime() const;
    // Stops the timer, stores the value, and starts the timer again unless
    // the value is the null date-time.
    void SetFileOpenedTime(TDateTime AValue);
    // A file is open: the timer runs.
    bool Running() const;
    bool TimerActive() const { return FTimer.isActive(); }

    // One tick now (the timer calls it every Interval).
    void Tick();

    // The clock the notifier reads (tests give their own); empty: the
    // system's. Its day is the program's today (TDateTimeConv::Date()).
    static void SetClock(TClock AClock);
    static TDateTime Now();
    // Whether a dialog window of the program is current; the window layer
    // installs it at start-up (empty: never).
    static void SetDialogWindowQuery(TDialogWindowQuery AQuery);

private:
    TVxTimer();
    template <typename T>
    friend class TSole;

    QTimer FTimer;
    TDateTime FFileOpenedTime;
    QList<IVxTimerListener *> FListeners;
};
