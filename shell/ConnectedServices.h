#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class ITipsOptions;
class QWidget;
class TVxDBFileMgr;

// What the main window uses of the connected services (synchronisation,
// news, ads, update check, About box, tip of the day). Their layer registers
// each through TService<I> (shell/Service.h) when it is built.

// TSynchronizeForm: synchronises the open file with the companion
// application.
class ISynchronizeForm
{
public:
    virtual ~ISynchronizeForm() = default;
    // True when a synchronisation finished.
    virtual bool Execute(TVxDBFileMgr *AFileMgr, QWidget *AOwner) = 0;
};

// TkwNewsCenter: the background news and update-check thread.
class IkwNewsCenter
{
public:
    virtual ~IkwNewsCenter() = default;
    virtual bool HasStarted() = 0;
    // Starts the thread once.
    virtual void Start() = 0;
};

// TkwAdCenter: the background ads thread.
class IkwAdCenter
{
public:
    virtual ~IkwAdCenter() = default;
    virtual bool HasStarted() = 0;
    // Starts the thread once.
    virtual void Start() = 0;
    // The inline ads: texts, addresses and display seconds, in parallel.
    virtual void GetInlineAds(QStringList &AAdTexts, QStringList &AAdURLs, QList<int> &ADisplaySeconds) = 0;
};

// TkwAdListener: what the ad centre asks of the program (the program
// registers TVxAdListener through TService<IkwAdListener> at start-up). The
// ad centre may call AddAds from its own thread.
class IkwAdListener
{
public:
    virtual ~IkwAdListener() = default;
    // The address of the list of ads.
    virtual QString GetAdInfoURL() = 0;
    // Fetched ads: texts, addresses and display seconds, in parallel.
    virtual void AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs,
                        const QList<int> &AAdDisplaySecondsArray) = 0;
    // Whether the ads are checked at this start.
    virtual bool CheckForAdsAtStartup() = 0;
    // The day of the next check, stored at once.
    virtual void SetCheckForAdsNextDate(TDateTime ADate) = 0;
};

// TCheckForSoftUpdates: the interactive check for a new version.
class ICheckForSoftUpdates
{
public:
    virtual ~ICheckForSoftUpdates() = default;
    // Shows the new-version prompt or a message.
    virtual void ExecuteCheck(const QString &ALatestVerInfoURL) = 0;
    // The new-version window while it is open, else nullptr.
    virtual QWidget *NewVersionForm() = 0;
};

// TAboutForm: the About box, modal.
class IAboutForm
{
public:
    virtual ~IAboutForm() = default;
    virtual void Execute(QWidget *AOwner) = 0;
};

// TTipOfTheDayForm: the tip of the day, not modal; brought to the front
// when it is open already.
class ITipOfTheDayForm
{
public:
    virtual ~ITipOfTheDayForm() = default;
    // Shows the tips with the options; answers the tip window.
    virtual QWidget *Execute(ITipsOptions *AOptions) = 0;
};
