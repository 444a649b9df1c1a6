#pragma once

#include "records/users/GeneralFileOptionsTypes.h"  // TCalendarViewKind

// Told by the calendar page when the user switches its view.
class ICalendarViewListener
{
public:
    virtual ~ICalendarViewListener() = default;
    virtual void CalendarViewKindChanged(TCalendarViewKind AViewKind) = 0;
};
