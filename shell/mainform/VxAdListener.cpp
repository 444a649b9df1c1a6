/*
 * Answers the ad centre's calls through singletons. The ads-list address comes from TLocal, and
 * the next-check date is read from and written to TOptions. A single function-static listener is
 * handed to TService. Fetched ads go to the main form's AddAds.
 */
#include "shell/mainform/VxAdListener.h"

#include "foundation/data/DBUtils.h"
#include "foundation/app/Local.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "shell/mainform/MainForm.h"
#include "shell/Service.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <cmath>

QString TVxAdListener::GetAdInfoURL()
{
    return TLocal::Sole()->AdInfoURL();
}

void TVxAdListener::AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs,
                           const QList<int> &AAdDisplaySecondsArray)
{
    // The three lists are captured by value, so a queued call still holds them after AddAds has
    // returned.
    const auto deliver = [AAdTexts, AAdURLs, AAdDisplaySecondsArray] {
        auto *mainForm = qobject_cast<TMainForm *>(TUIUtils::MainForm());
        if (mainForm && !mainForm->Finalized())
            mainForm->AddAds(AAdTexts, AAdURLs, AAdDisplaySecondsArray);
    };
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no thread to deliver on, so the ads are dropped.
    if (!app)
        return;
    // The application object lives on the main thread, so the queued lambda runs there.
    if (QThread::currentThread() == app->thread())
        deliver();
    else
        QMetaObject::invokeMethod(app, deliver, Qt::QueuedConnection);
}

bool TVxAdListener::CheckForAdsAtStartup()
{
    const TDateTime next = TOptions::Sole()->GetCheckForAdsNextDate();
    if (TDBUtils::IsNullDate(next))
        return true;
    // Only whole days are compared: a stored 10.75 and a today of 10.2 both floor to 10, so the
    // check runs that day.
    return std::floor(TDateTimeConv::Date()) >= std::floor(next);
}

void TVxAdListener::SetCheckForAdsNextDate(TDateTime ADate)
{
    TOptions *options = TOptions::Sole();
    options->SetCheckForAdsNextDate(ADate);
    // Saved at once, so the next start-up reads the new date.
    options->Save();
}

void TVxAdListener::Register(bool ARegister)
{
    // Built on the first call and kept until the program ends, so the registered pointer stays
    // valid; false registers nullptr instead.
    static TVxAdListener listener;
    TService<IkwAdListener>::Register(ARegister ? &listener : nullptr);
}
