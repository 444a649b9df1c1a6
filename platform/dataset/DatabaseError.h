#pragma once

#include "platform/core/Exception.h"

// Raised by data sets and fields for an operation the current state does not
// allow: a missing field, a closed or empty data set, a write outside edit or
// insert state, a read-only data set or field, a bookmark that no longer points
// at a row.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};
