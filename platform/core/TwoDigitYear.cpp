/*
 * Completes a short year into the window AThisYear−80 to AThisYear+19.
 */
#include "platform/core/TwoDigitYear.h"

int TTwoDigitYear::FullYear(int AShortYear, int AThisYear)
{
    // In 2024, first is 1944, so 5 gives 2005 and 50 gives 1950.
    const int first = AThisYear - 80;
    return first + ((AShortYear - first) % 100 + 100) % 100;
}
