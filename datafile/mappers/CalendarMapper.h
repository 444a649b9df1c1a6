#pragma once

#include "datafile/mappers/VxDataMapper.h"

// The mapper of the calendars of a file (rows of T_Calendar): it writes
// them as the open file's plain mapper does.
class TCalendarMapper : public TVxDataMapper
{
public:
    // Registers the mapper for the domain class TCalendar (by its name).
    static void Register();
};
