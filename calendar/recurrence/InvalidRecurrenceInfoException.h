#pragma once

#include "platform/core/Exception.h"

// A recurrence rule that cannot be saved: an empty weekday set, an interval,
// a repeat count or a duration outside its range. The message is the
// catalogue's text; the rule itself is left as it was.
QAB_DECLARE_EXCEPTION(EInvalidRecurrenceInfoException, Exception)
