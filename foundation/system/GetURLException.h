#pragma once

#include "platform/core/Exception.h"

// A web address could not be fetched: "Cannot open internet", "Cannot open
// url '<address>'" or "Cannot read file".
QAB_DECLARE_EXCEPTION(EGetURLException, Exception)
