/*
 * Plays one device of a sync handshake over tethering, without a window, and writes each step to
 * standard output. The constructor configures the manager and profile and wires their events.
 * Start enables the transport and, when a GUID to ask is set, auto-connects; discovery finds that
 * device, DoConnected sends the request, and DoResource dispatches incoming hints to Answer (asked
 * side) or Agreed (asking side). Both start the engine through a TFaultyPeerChannel. EndExchange
 * cancels the engine, and ReleaseWhenIdle frees it once no message is being handled, then closes
 * the file. FState moves from Idle to Requested and Synchronizing, or from Idle to Participating,
 * and ends at Ended.
 */
#include "tests/services/sync/peer/SyncTestPeer.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/tethering/RemoteResource.h"
#include "platform/tethering/TetheringError.h"
#include "services/sync/SyncLocalFile.h"
#include "services/sync/SyncPasswordProof.h"
#include "services/sync/TetheringSyncChannel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QTextStream>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <csignal>

#include <unistd.h>

namespace {
const QString CGroup = QStringLiteral("{E97F68D0-ED5B-4AA6-BFA2-C3C161ABE65B}");
const QString CRequestSync = QStringLiteral("RequestSync");
const QString CAgreeSync = QStringLiteral("AgreeSync");
const QString CRejectSync = QStringLiteral("RejectSync");
const QString CCancelSync = QStringLiteral("CancelSync");
// String value carried by RejectSync or CancelSync to mark a password failure rather than a plain
// refusal.
const QString CPasswordRefusal = QStringLiteral("Password");

// Built from the sole data file on each call, so that file must already be open.
TSyncLocalFile LocalFile()
{
    return TSyncLocalFile::Of(*TVxDBFileBase::Sole());
}

QJsonObject ParseObject(const QString &AText)
{
    // Malformed or non-object text yields an empty object, so later lookups give empty strings.
    return QJsonDocument::fromJson(AText.toUtf8()).object();
}

// Lets the connection's pending frames go out.
void Pump(int AMilliseconds)
{
    const QDeadlineTimer deadline(AMilliseconds);
    // Spins until the deadline, running events in 20 ms slices with 2 ms sleeps; Pump(500) gives
    // about half a second of event processing.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}
} // namespace

TSyncTestPeer::TSyncTestPeer(const TOptions &AOptions) : FOptions(AOptions)
{
    FManager.SetText(QStringLiteral("NetQuelmarinSoftwareMorkepane"));
    FManager.SetPortRange(FOptions.FirstPort, FOptions.PortCount);
    if (!FOptions.DiscoveryAddresses.isEmpty())
        FManager.SetDiscoveryAddresses(FOptions.DiscoveryAddresses);
    FManager.SetDiscoveryRoundInterval(200);
    if (FOptions.SilenceTimeout > 0) {
        FManager.SetSilenceTimeout(FOptions.SilenceTimeout);
        // Keep-alives go at a quarter of the silence timeout, e.g. 2000 ms gives 500 ms, so
        // several fall in each silence window; 0 leaves the manager's defaults.
        FManager.SetKeepAliveInterval(FOptions.SilenceTimeout / 4);
    }
    FManager.OnEndProfilesDiscovery = TEndProfilesDiscoveryEvent(this, &TSyncTestPeer::DoEndDiscovery);
    FProfile.SetManager(&FManager);
    // The profile text is the local file's device identifier JSON; an asking peer reads its "GUID"
    // value in DoEndDiscovery.
    FProfile.SetText(TVxDBSynchronizer::GetJSONAsString(TVxDBSynchronizer::GetDeviceIdentifierJSON(LocalFile())));
    FProfile.SetGroup(CGroup);
    FProfile.SetRequestHint(CRequestSync);
    FProfile.SetEnabled(true);
    FProfile.OnResourceReceived = TResourceReceivedEvent(this, &TSyncTestPeer::DoResource);
    FProfile.OnConnected = TProfileConnectedEvent(this, &TSyncTestPeer::DoConnected);
    FProfile.OnConnectFailed = TProfileConnectFailedEvent(this, &TSyncTestPeer::DoConnectFailed);
}

TSyncTestPeer::~TSyncTestPeer()
{
    // The engine holds a raw pointer to the channel, so it must be freed first.
    FEngine.reset();
    FChannel.reset();
    FManager.SetEnabled(false);
}

void TSyncTestPeer::Report(const QString &ALine)
{
    QTextStream out(stdout);
    out << ALine << '\n';
    out.flush();
}

bool TSyncTestPeer::Start()
{
    try {
        // A transport that cannot start is reported as an "error" line, and main exits with 4.
        FManager.SetEnabled(true);
    } catch (const ETetheringError &e) {
        Report(QStringLiteral("error ") + QString::fromUtf8(e.what()));
        return false;
    }
    Report(QStringLiteral("listening %1 %2").arg(FManager.Port()).arg(FProfile.Identifier()));
    // Only an asking peer connects on its own; otherwise it waits to be asked.
    if (!FOptions.AskGUID.isEmpty())
        FManager.AutoConnect();
    return true;
}

TTetheringProfileInfo TSyncTestPeer::ConnectedProfile(const QString &AProfileId) const
{
    for (const TTetheringProfileInfo &profile : FProfile.ConnectedProfiles())
        if (profile.ProfileIdentifier == AProfileId)
            return profile;
    // An empty info means the profile is no longer connected; callers check IsEmpty.
    return {};
}

void TSyncTestPeer::DoEndDiscovery(TObject *, const TTetheringProfileInfoList &)
{
    // Ignores discovery rounds while a connect is pending or an exchange is under way or over, so
    // only one connect is attempted at a time.
    if (FConnecting || FState != Idle || FEnding)
        return;
    for (const TTetheringProfileInfo &profile : FProfile.RemoteProfilesOfGroup()) {
        const QString guid = TVxDBSynchronizer::GetJSONValue(profile.ProfileText, QStringLiteral("GUID"));
        if (guid.compare(FOptions.AskGUID, Qt::CaseInsensitive) != 0)
            continue;
        // Only the first profile whose GUID matches, case-insensitively, is tried. FPaired is kept
        // only when Connect starts, so DoConnected can recognise that connection.
        FConnecting = FProfile.Connect(profile);
        if (FConnecting)
            FPaired = profile;
        return;
    }
}

void TSyncTestPeer::DoConnected(TObject *, const TTetheringProfileInfo &AProfile, const QString &ACode, bool AIncoming)
{
    Report(QStringLiteral("paired %1").arg(ACode));
    // Every pairing is reported, but only the outgoing connection this peer asked for goes on;
    // incoming ones wait for RequestSync.
    if (AIncoming || !FConnecting || AProfile.ProfileIdentifier != FPaired.ProfileIdentifier)
        return;
    // Sync Now: the request goes to the device just paired with.
    FConnecting = false;
    FPaired = AProfile;
    FPairedProfileID = AProfile.ProfileIdentifier;
    // The request carries local device info for the asked GUID and a password proof bound to this
    // channel and hint, which the asked side checks as Answer does.
    FProfile.SendString(AProfile, CRequestSync,
                        TVxDBSynchronizer::GetJSONAsString(TSyncPasswordProof::Add(
                            TVxDBSynchronizer::GetLocalDeviceInfoJSON(LocalFile(), FOptions.AskGUID),
                            LocalFile().Password(), FProfile.ChannelBinding(AProfile.ProfileIdentifier),
                            CRequestSync)));
    FState = Requested;
    Report(QStringLiteral("requested"));
}

void TSyncTestPeer::DoConnectFailed(TObject *, const TTetheringProfileInfo &, const QString &AError)
{
    FConnecting = false;
    Report(QStringLiteral("connect failed ") + AError);
}

void TSyncTestPeer::DoResource(TObject *, TRemoteResource *AResource)
{
    const QString hint = AResource->Hint();
    const QString sender = AResource->SenderProfileIdentifier();
    // Before any pairing the paired ID is empty, so every AgreeSync, RejectSync and CancelSync is
    // ignored.
    const bool fromPaired = !FPairedProfileID.isEmpty() && sender == FPairedProfileID;
    if (hint == CRequestSync) {
        // A request while busy or ending is refused, if its sender is still connected, without
        // touching the current exchange.
        if (FState != Idle || FEnding) {
            const TTetheringProfileInfo profile = ConnectedProfile(sender);
            if (!profile.IsEmpty())
                FProfile.SendString(profile, CRejectSync, CRejectSync);
            Report(QStringLiteral("busy"));
            return;
        }
        Answer(*AResource);
    } else if (hint == CAgreeSync) {
        if (FState != Requested || !fromPaired) {
            Report(QStringLiteral("ignored AgreeSync"));
            return;
        }
        Agreed(*AResource);
    } else if (hint == CRejectSync || hint == CCancelSync) {
        if (!fromPaired || FState == Idle || FEnding) {
            Report(QStringLiteral("ignored ") + hint);
            return;
        }
        // The "Password" value distinguishes a password failure from a plain reject or cancel.
        if (AResource->StringValue() == CPasswordRefusal)
            EndExchange(QStringLiteral("refused password"));
        else
            EndExchange(hint == CRejectSync ? QStringLiteral("refused") : QStringLiteral("cancelled"));
    }
}

void TSyncTestPeer::Answer(const TRemoteResource &AResource)
{
    const TTetheringProfileInfo sender = ConnectedProfile(AResource.SenderProfileIdentifier());
    // A request from a profile no longer connected is dropped without a line.
    if (sender.IsEmpty())
        return;
    const QJsonObject remoteInfo = ParseObject(AResource.StringValue());
    Report(QStringLiteral("asked by ") +
           remoteInfo.value(QStringLiteral("Identifier")).toObject().value(QStringLiteral("Name")).toString());
    // On failure the sender gets RejectSync with the password marker and is refused at the
    // profile.
    if (!TSyncPasswordProof::Holds(remoteInfo, LocalFile().Password(),
                                   FProfile.ChannelBinding(sender.ProfileIdentifier), CRequestSync)) {
        FProfile.SendString(sender, CRejectSync, CPasswordRefusal);
        FProfile.Refuse(sender);
        Report(QStringLiteral("refused password"));
        return;
    }
    // The reject option applies only after the password check, so a wrong password still reports
    // "refused password".
    if (FOptions.Reject) {
        FProfile.SendString(sender, CRejectSync, CRejectSync);
        Report(QStringLiteral("rejected"));
        return;
    }
    // Yes: agree with this file's device information for the asking file.
    FPairedProfileID = sender.ProfileIdentifier;
    FPaired = sender;
    const QString remoteGUID =
        remoteInfo.value(QStringLiteral("Identifier")).toObject().value(QStringLiteral("GUID")).toString();
    FProfile.SendString(sender, CAgreeSync,
                        TVxDBSynchronizer::GetJSONAsString(TSyncPasswordProof::Add(
                            TVxDBSynchronizer::GetLocalDeviceInfoJSON(LocalFile(), remoteGUID), LocalFile().Password(),
                            FProfile.ChannelBinding(sender.ProfileIdentifier), CAgreeSync)));
    FState = Participating;
    Report(QStringLiteral("agreed"));
    // True marks the answering side; Agreed passes false.
    StartEngine(sender, remoteInfo, true);
}

void TSyncTestPeer::Agreed(const TRemoteResource &AResource)
{
    const QJsonObject remoteInfo = ParseObject(AResource.StringValue());
    // The proof must have been made for AgreeSync on this channel; otherwise CancelSync with the
    // password marker is sent and the exchange ends.
    if (!TSyncPasswordProof::Holds(remoteInfo, LocalFile().Password(),
                                   FProfile.ChannelBinding(FPaired.ProfileIdentifier), CAgreeSync)) {
        FProfile.SendString(FPaired, CCancelSync, CPasswordRefusal);
        EndExchange(QStringLiteral("refused password"));
        return;
    }
    FState = Synchronizing;
    Report(QStringLiteral("agreed by the other"));
    StartEngine(FPaired, remoteInfo, false);
}

void TSyncTestPeer::StartEngine(const TTetheringProfileInfo &ARemote, const QJsonObject &ARemoteInfo,
                                bool AParticipant)
{
    FChannel = std::make_unique<TFaultyPeerChannel>(std::make_unique<TTetheringSyncChannel>(&FProfile, ARemote),
                                                    FOptions.BreakWhen, FOptions.BreakHint,
                                                    [this] { BreakExchange(); });
    FEngine = std::make_unique<TVxDBSynchronizer>(
        LocalFile(), FChannel.get(), TSynchronizeDirection::Bidirectional, ARemoteInfo, AParticipant,
        [this](const QString &AStatus, bool ADone) {
            if (ADone)
                EndExchange(QStringLiteral("done %1").arg(FEngine ? FEngine->FailedRows() : 0));
            else
                Report(QStringLiteral("status ") + AStatus);
        },
        [this](int AMax, int APosition) {
            // As the dialog: pending events run between rows.
            if (FChannel)
                FChannel->Progress(AMax, APosition);
            QCoreApplication::processEvents();
        },
        [this](const QString &AMessage) { EndExchange(QStringLiteral("failed ") + AMessage); });
    FEngine->Synchronize();
}

void TSyncTestPeer::BreakExchange()
{
    if (FOptions.BreakBy == TOptions::TBreakBy::Drop) {
        Report(QStringLiteral("dropping"));
        // The engine is left running and meets the loss through the transport.
        FProfile.Disconnect(FPaired);
        return;
    }
    if (FOptions.BreakBy == TOptions::TBreakBy::Freeze) {
        // Hung: stops until it is continued, then goes on handling what
        // arrived meanwhile.
        Report(QStringLiteral("freezing"));
        ::raise(SIGSTOP);
        return;
    }
    // As a process killed: nothing more is handled, what was sent goes out,
    // and the process ends without closing anything.
    FChannel->StopDeliveries();
    Report(QStringLiteral("exiting"));
    Pump(500);
    ::_exit(9);
}

void TSyncTestPeer::EndExchange(const QString &ALine)
{
    Report(ALine);
    // Every call reports its line, but only the first ends the exchange.
    if (FEnding)
        return;
    FEnding = true;
    FState = Ended;
    if (FEngine && !FEngine->Finished())
        FEngine->Cancel();
    // Freed only once the engine has returned from what it is handling.
    QTimer::singleShot(0, this, [this] { ReleaseWhenIdle(); });
}

void TSyncTestPeer::ReleaseWhenIdle()
{
    if (FChannel && FChannel->Busy()) {
        // Re-checks every 20 ms while a received message is still being handled.
        QTimer::singleShot(20, this, [this] { ReleaseWhenIdle(); });
        return;
    }
    FEngine.reset();
    FChannel.reset();
    // The last frames ("Done", "CancelSync") go out before the file closes.
    QTimer::singleShot(300, this, [] {
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        Report(QStringLiteral("closed"));
    });
}
