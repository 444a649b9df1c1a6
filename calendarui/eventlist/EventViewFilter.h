#pragma once

#include "shell/navigator/InfoViewFilter.h"

// The ranges of the event list's filter strip, in their stored order.
enum TEventFilterKind : int {
    efkAll = 0,
    efkToday = 1,
    efkLater7Days = 2,
    efkLater30Days = 3,
    efkNotOverdue = 4,
    efkOverdue = 5,
    efkHighPriority = 6
};

// The state of the event list's filter strip: which events by their start
// (today, the next 7 or 30 days, from today on, before today) or by their
// priority. Stored as XML with the view's layout, the kind as its integer;
// a stored value outside the kinds filters nothing. "Today" is the day of
// TVxTimer::Now(); the dates enter the text as literals of the open file's
// connection.
class TEventViewFilter : public TInfoViewFilter
{
    Q_OBJECT
    Q_PROPERTY(int FilterKind READ FilterKind WRITE SetFilterKind)

public:
    TEventViewFilter() = default;
    ~TEventViewFilter() override;

    int FilterKind() const { return FFilterKind; }
    void SetFilterKind(int AValue) { FFilterKind = AValue; }

    QString GetAsSQL() const override;

private:
    int FFilterKind = efkAll;
};
