#pragma once

#include "datafile/options/OptionsKind.h"

// Told synchronously, by TOptionsNotificationMgr, that settings of the given
// kinds changed.
class IOptionsObserver
{
public:
    virtual ~IOptionsObserver() = default;
    virtual void OptionsModified(TOptionsKinds AModifiedOptionsKinds) = 0;
};
