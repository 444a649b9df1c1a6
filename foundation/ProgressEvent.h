#pragma once

#include "platform/core/TObject.h"

#include <functional>

// The progress call-back of long operations (import, export, reports):
// APosition of AMaxPosition steps are done; setting AAbort asks the
// operation to stop.
using TOnProgressEvent = std::function<void(TObject *ASender, int APosition, int AMaxPosition, bool &AAbort)>;
