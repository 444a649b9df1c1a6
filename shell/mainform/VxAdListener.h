#pragma once

#include "shell/ConnectedServices.h"

// The program's answers to the ad centre: the address of the ads list (an
// affiliate's when one is set), the day rule of the check at start-up, and
// the main window's status bar as the place where fetched ads show. Ads
// that arrive on another thread reach the window on the main thread; ads
// that arrive while there is no main window, or while it is closing, are
// dropped.
class TVxAdListener : public IkwAdListener
{
public:
    QString GetAdInfoURL() override;
    void AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs,
                const QList<int> &AAdDisplaySecondsArray) override;
    // True when no next day is stored or today is that day or later.
    bool CheckForAdsAtStartup() override;
    void SetCheckForAdsNextDate(TDateTime ADate) override;

    // Registers the one listener with TService<IkwAdListener> (false
    // withdraws it).
    static void Register(bool ARegister);
};
