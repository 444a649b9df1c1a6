/*
 * Runs the ad service. Start reads the listener's address and due flag on the main thread and
 * starts the check thread; Check downloads there and sends results back through queued calls on a
 * receiver object. FBreak is the shared stop signal: Stop sets it, the waits and fetches poll it,
 * and OnMainThread drops work once it is set. Clock, idle wait and inline gate are static hooks;
 * each falls back to a default when empty.
 */
#include "services/ads/KwAdCenter.h"

#include "foundation/system/InternetUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/MainThreadIdle.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/SafeSave.h"
#include "services/ads/KwAdList.h"
#include "services/ads/KwAdUtils.h"
#include "services/updates/KwAppUsedInfo.h"
#include "shell/app/ProgramLayers.h"
#include "shell/Service.h"

#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QThread>

#include <cmath>

namespace {

TkwAdCenter::TClock &AdClock()
{
    static TkwAdCenter::TClock clock;
    return clock;
}

TkwAdCenter::TIdleWait &AdIdleWait()
{
    static TkwAdCenter::TIdleWait wait;
    return wait;
}

TkwAdCenter::TInlineAdsGate &AdInlineGate()
{
    static TkwAdCenter::TInlineAdsGate gate;
    return gate;
}

// The bytes at AURL; empty on any failure.
QByteArray Fetch(const QString &AURL, const TFetchBreak &ABreak, bool &AOk)
{
    AOk = false;
    // A blank address fails without a network attempt; any Exception from the download comes back
    // as a failure with no bytes.
    if (AURL.trimmed().isEmpty())
        return {};
    try {
        TMemoryStream stream;
        TInternetUtils::DownloadBinaryFile(AURL, stream, &ABreak);
        AOk = true;
        return stream.Bytes();
    } catch (const Exception &) {
        return {};
    }
}

} // namespace

TkwAdCenter::TkwAdCenter() = default;

TkwAdCenter::~TkwAdCenter()
{
    Stop();
}

TkwAdCenter *TkwAdCenter::Sole()
{
    static TkwAdCenter center;
    return &center;
}

void TkwAdCenter::Register(bool ARegister)
{
    const QString step = QStringLiteral("ads");
    if (ARegister) {
        TService<IkwAdCenter>::Register(Sole());
        // At start-up the step counts one use in Ad.ini, capped at CMaxUsedTimes; at shutdown it
        // stops the check thread.
        TProgramLayers::Register(
            step, [] { TkwAppUsedInfo::UpdateAppUsedInfo(TkwAdUtils::LocalAdIniFile(), CMaxUsedTimes); },
            [] { Sole()->Stop(); });
    } else {
        TProgramLayers::Unregister(step);
        TService<IkwAdCenter>::Register(nullptr);
    }
}

TDateTime TkwAdCenter::Today()
{
    const TClock &clock = AdClock();
    // The time of day is cut off, so a clock giving 45000.75 yields 45000, matching the whole-day
    // comparisons of the ad entries.
    return std::floor(clock ? clock() : TDateTimeConv::Date());
}

void TkwAdCenter::SetClock(TClock AClock)
{
    AdClock() = std::move(AClock);
}

void TkwAdCenter::SetIdleWait(TIdleWait AWait)
{
    AdIdleWait() = std::move(AWait);
}

void TkwAdCenter::SetInlineAdsGate(TInlineAdsGate AGate)
{
    AdInlineGate() = std::move(AGate);
}

void TkwAdCenter::GetInlineAds(QStringList &AAdTexts, QStringList &AAdURLs, QList<int> &ADisplaySeconds)
{
    AAdTexts.clear();
    AAdURLs.clear();
    ADisplaySeconds.clear();
    const TDateTime today = Today();
    const TInlineAdsGate &gate = AdInlineGate();
    const QString adIni = TkwAdUtils::LocalAdIniFile();
    // The outputs were cleared above, so a closed gate answers three empty lists.
    if (!(gate ? gate(adIni, today) : TkwAppUsedInfo::AlreadyUsedDaysAndTimes(adIni, 1, CMaxUsedTimes)))
        return;
    TkwAdUtils::LoadAdList(TkwAdUtils::InlineAdsFile())->GetActiveAds(today, AAdTexts, AAdURLs, ADisplaySeconds);
}

void TkwAdCenter::Start()
{
    if (FStarted)
        return;
    FStarted = true;
    // What the thread needs of the options and the listener is asked here,
    // on the main thread.
    IkwAdListener *listener = TService<IkwAdListener>::Get();
    const QString adInfoURL = listener ? listener->GetAdInfoURL() : QString();
    const bool checkNow = listener && listener->CheckForAdsAtStartup();
    // A break left set by an earlier Stop is cleared here, else the new thread would end at once.
    FBreak.Reset();
    // The receiver is made here on the main thread, so the work queued to it runs there.
    FReceiver = std::make_unique<QObject>();
    FCheckThread.reset(QThread::create([this, adInfoURL, checkNow] { Check(adInfoURL, checkNow); }));
    FCheckThread->start(QThread::LowestPriority);
}

void TkwAdCenter::Stop()
{
    FBreak.Break();
    if (FCheckThread) {
        // The break is set first so the thread's wait and fetch can end before this unbounded
        // wait.
        FCheckThread->wait();
        FCheckThread.reset();
    }
    FReceiver.reset();
    FStarted = false;
}

bool TkwAdCenter::Running() const
{
    return FCheckThread && FCheckThread->isRunning();
}

void TkwAdCenter::OnMainThread(std::function<void()> AWork)
{
    if (Stopped() || !FReceiver)
        return;
    QMetaObject::invokeMethod(FReceiver.get(), std::move(AWork), Qt::QueuedConnection);
}

void TkwAdCenter::Check(const QString &AAdInfoURL, bool ACheckNow)
{
    const std::function<bool()> stopped = [this] { return Stopped(); };
    const TIdleWait &wait = AdIdleWait();
    if (wait)
        wait(CIdleWaitMilliseconds, stopped);
    else
        TMainThreadIdle::Wait(CIdleWaitMilliseconds, stopped);

    if (!Stopped() && ACheckNow && !AAdInfoURL.trimmed().isEmpty()) {
        bool ok = false;
        const QByteArray indexText = Fetch(AAdInfoURL, FBreak, ok);
        if (ok) {
            const TkwRemoteAdIniFile index = TkwRemoteAdIniFile::FromText(QString::fromUtf8(indexText));
            TkwLocalAdIniFile local(TkwAdUtils::LocalAdIniFile());
            const auto update = [this](int ARemoteID, int ALocalID, const QString &AURL, const QString &AFile) {
                // Only a strictly newer number is fetched: remote 5 against stored 5 fetches
                // nothing, while remote 0 against the unset -1 fetches.
                if (Stopped() || ARemoteID <= ALocalID)
                    return false;
                bool fetched = false;
                const QByteArray xml = Fetch(AURL, FBreak, fetched);
                // The download must read as an ad list before it replaces the file, and the stored
                // number moves only when the write succeeds, so a failed list is tried again at
                // the next check.
                if (!fetched || !TkwAdUtils::ReadAdList(xml))
                    return false;
                return TSafeSave::TryWriteFile(AFile, xml);
            };
            if (update(index.LatestInlineAdsID, local.LatestInlineAdsID(), index.LatestInlineAdsURL,
                       TkwAdUtils::InlineAdsFile()))
                local.SetLatestInlineAdsID(index.LatestInlineAdsID);
            if (update(index.LatestRemoteAdsID, local.LatestRemoteAdsID(), index.LatestRemoteAdsURL,
                       TkwAdUtils::RemoteAdsFile()))
                local.SetLatestRemoteAdsID(index.LatestRemoteAdsID);
        }
        if (!Stopped()) {
            // Set even when the index fetch failed, so a failed check also waits the 7 days.
            const TDateTime next = Today() + CCheckIntervalDays;
            OnMainThread([next] {
                if (IkwAdListener *listener = TService<IkwAdListener>::Get())
                    listener->SetCheckForAdsNextDate(next);
            });
        }
    }

    // Runs whether or not a check was due, so ads saved by an earlier run still reach the
    // listener.
    if (!Stopped() && QFileInfo::exists(TkwAdUtils::RemoteAdsFile())) {
        OnMainThread([] {
            QStringList texts;
            QStringList urls;
            QList<int> seconds;
            TkwAdUtils::LoadAdList(TkwAdUtils::RemoteAdsFile())->GetActiveAds(Today(), texts, urls, seconds);
            IkwAdListener *listener = TService<IkwAdListener>::Get();
            if (listener && !texts.isEmpty())
                listener->AddAds(texts, urls, seconds);
        });
    }
}
