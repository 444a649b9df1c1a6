#pragma once

#include <cstdint>

// A festival of one calendar of the open file: the festival's identifier in
// that calendar's arithmetic and the key of the calendar's row.
struct TFestivalInfo
{
    std::int32_t FestivalIdentifier = 0;
    std::int32_t CalendarID = 0;

    friend bool operator==(const TFestivalInfo &, const TFestivalInfo &) = default;
};
