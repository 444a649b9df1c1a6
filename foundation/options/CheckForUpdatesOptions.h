#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

// The options the update check reads and writes; the options store answers
// them and registers itself while the program runs.
class ICheckForUpdatesOptions
{
public:
    virtual ~ICheckForUpdatesOptions() = default;
    virtual bool GetCheckForUpdatesAtStartup() = 0;
    virtual void SetCheckForUpdatesAtStartup(bool AValue) = 0;
    // Put, followed by two line breaks, in front of the release notes of the
    // release of that date when not empty.
    virtual QString GetExtraReleaseNotes(TDateTime AReleaseDate) = 0;
};

// The provider the update check asks (not owned); nullptr withdraws it.
void RegisterCheckForUpdatesOptions(ICheckForUpdatesOptions *AOptions);
// The registered provider, or nullptr.
ICheckForUpdatesOptions *CheckForUpdatesOptions();
