#pragma once

// How a date typed or read with a short year is completed.
class TTwoDigitYear
{
public:
    TTwoDigitYear() = delete;

    // The year a one- or two-digit year means in AThisYear: the one within
    // 80 years before and 19 years after it, so that years of birth and
    // anniversaries fall in the past.
    static int FullYear(int AShortYear, int AThisYear);
};
