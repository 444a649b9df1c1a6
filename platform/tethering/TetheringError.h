#pragma once

#include "platform/core/Exception.h"

// Raised by the tethering manager when it cannot start (no port of its range
// free: "Error Opening Network Server").
QAB_DECLARE_EXCEPTION(ETetheringError, Exception)
