/*
 * Puts the Help menu's tip of the day and About box and File > Synchronize into the main window's
 * service slots as small adapters that forward to their forms, and registers the ad centre, the
 * update check and the news service alongside. Each adapter is a function-local static, so the
 * pointer handed to TService stays valid until the program ends. UnregisterServicesLayer takes
 * everything back in the reverse order of RegisterServicesLayer, passing nullptr to empty each
 * slot.
 */
#include "services/ServicesLayer.h"

#include "services/news/NewsServiceRegistration.h"
#include "services/about/AboutForm.h"
#include "services/about/TipOfTheDayForm.h"
#include "services/about/VxTips.h"
#include "services/ads/KwAdCenter.h"
#include "services/syncform/SynchronizeForm.h"
#include "services/updates/CheckForSoftUpdates.h"
#include "shell/Service.h"

namespace {

// The Help menu's tip of the day: the language's tips, owned by the main
// window.
class TTipOfTheDayService : public ITipOfTheDayForm
{
public:
    QWidget *Execute(ITipsOptions *AOptions) override
    {
        // The tips are passed as a function that fetches the current language's list, not as a
        // finished list.
        return TTipOfTheDayForm::Execute(AOptions, nullptr, [] { return TVxTips::GetTips(); });
    }
};

// The Help menu's About box.
class TAboutService : public IAboutForm
{
public:
    void Execute(QWidget *AOwner) override { TAboutForm::Execute(AOwner); }
};

// File > Synchronize.
class TSynchronizeService : public ISynchronizeForm
{
public:
    bool Execute(TVxDBFileMgr *AFileMgr, QWidget *AOwner) override
    {
        return TSynchronizeForm::Execute(AFileMgr, AOwner);
    }
};

ISynchronizeForm *SynchronizeService()
{
    // Made on the first call and kept until exit, so later registrations get the same object.
    static TSynchronizeService service;
    return &service;
}

IAboutForm *AboutService()
{
    static TAboutService service;
    return &service;
}

ITipOfTheDayForm *TipOfTheDayService()
{
    static TTipOfTheDayService service;
    return &service;
}

} // namespace

void RegisterServicesLayer()
{
    TService<ITipOfTheDayForm>::Register(TipOfTheDayService());
    TService<IAboutForm>::Register(AboutService());
    TService<ISynchronizeForm>::Register(SynchronizeService());
    TkwAdCenter::Register(true);
    TCheckForSoftUpdates::Register(true);
    RegisterNewsService();
}

void UnregisterServicesLayer()
{
    // Reverse of the registration order, so what was registered last is withdrawn first.
    UnregisterNewsService();
    TCheckForSoftUpdates::Register(false);
    TkwAdCenter::Register(false);
    TService<ISynchronizeForm>::Register(nullptr);
    TService<IAboutForm>::Register(nullptr);
    TService<ITipOfTheDayForm>::Register(nullptr);
}
