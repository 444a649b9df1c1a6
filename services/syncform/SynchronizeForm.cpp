/*
 * A modal dialog lists the devices of this program's tethering group and connects to one, which
 * yields a pairing code for the user to confirm. It then runs a handshake ("RequestSync", then
 * "AgreeSync", "RejectSync" or "CancelSync") carrying a password proof, and finally runs a
 * TVxDBSynchronizer over that connection. FSyncStatus decides which messages are accepted, and
 * RefreshWindow derives the buttons, list and status line from it. Each engine sits in a TEngine
 * guard. Released engines wait in FReleasedEngines until FEngineDepth shows that control has left
 * them.
 */
#include "services/syncform/SynchronizeForm.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/app/AppInfo.h"
#include "foundation/system/NetworkUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "editors/KwCtrlPanel.h"
#include "platform/core/Format.h"
#include "platform/tethering/RemoteResource.h"
#include "platform/tethering/TetheringAppProfile.h"
#include "platform/tethering/TetheringIncomingPauses.h"
#include "platform/tethering/TetheringManager.h"
#include "services/sync/SyncChannel.h"
#include "services/sync/SyncPasswordProof.h"
#include "services/sync/SyncProofCheck.h"
#include "services/sync/TetheringSyncChannel.h"
#include "services/sync/VxDBSynchronizer.h"
#include "services/syncform/KwTetherUtils.h"
#include "services/syncform/SyncDeviceIcons.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <exception>

Q_LOGGING_CATEGORY(lcSynchronize, "qab.services.synchronize")

namespace {

const QString CFormRequestSync = QStringLiteral("RequestSync");
const QString CFormAgreeSync = QStringLiteral("AgreeSync");
const QString CFormRejectSync = QStringLiteral("RejectSync");
const QString CFormCancelSync = QStringLiteral("CancelSync");
// Only profiles of this group are listed; the profile's group is set to it.
const QString CFormSyncGroup = QStringLiteral("{E97F68D0-ED5B-4AA6-BFA2-C3C161ABE65B}");
// The text of a "RejectSync" or "CancelSync" that refuses because the other
// file's password is not this file's.
const QString CFormPasswordRefusal = QStringLiteral("Password");
// The text of a "RejectSync" with which the window refuses a request by
// itself, nobody having answered: it is busy with another handshake or
// exchange, or shows the end of one. (A device that does not know it shows
// the plain refusal.)
const QString CFormNotReadyRefusal = QStringLiteral("NotReady");

// The private message with which the first activation starts discovery.
const QEvent::Type CStartDiscoveryEvent = static_cast<QEvent::Type>(QEvent::User + 4009);

// A function-local static shared by every window. It must be set through SetTransportSetup before
// a window is built, because each constructor applies it to its new manager.
TSynchronizeForm::TTransportSetup &FormTransportSetup()
{
    static TSynchronizeForm::TTransportSetup setup;
    return setup;
}

// How long the other device asks this one to wait, as the person reads it.
QString FormWaitAskedText(qint64 AMilliseconds)
{
    // Rounds up to whole seconds, at least 1. Under a minute it shows seconds; otherwise it rounds
    // to the nearest minute. For example, 1,500 ms shows 2 seconds, and 90,000 ms gives 90 s,
    // which shows 2 minutes.
    const qint64 seconds = qMax<qint64>(1, (AMilliseconds + 999) / 1000);
    if (seconds < 60)
        return Format(TVxRSStore::Sole()->SyncWaitAskedSecondsFmt(), {int(seconds)});
    return Format(TVxRSStore::Sole()->SyncWaitAskedMinutesFmt(), {int(qMax<qint64>(1, (seconds + 30) / 60))});
}

QJsonObject ParseFormObject(const QString &AText)
{
    const QJsonDocument document = QJsonDocument::fromJson(AText.toUtf8());
    // Text that is not an object gives an empty object, so later lookups yield empty values rather
    // than errors.
    return document.isObject() ? document.object() : QJsonObject();
}

// The platform ordinal of a device identifier; 0 when it cannot be read.
int FormPlatformOf(const QJsonObject &AIdentifier)
{
    const QJsonValue value = AIdentifier.value(QStringLiteral("Platform"));
    // Accepts a number, or text such as "0" as GetDeviceIdentifierJSON sends it.
    if (value.isDouble())
        return value.toInt();
    bool ok = false;
    const int platform = value.toString().trimmed().toInt(&ok);
    return ok ? platform : 0;
}

QString FormPlatformName(int APlatform)
{
    switch (APlatform) {
    case 0: return QStringLiteral("Windows");
    case 1: return QStringLiteral("Mac");
    case 2: return QStringLiteral("iOS");
    case 3: return QStringLiteral("Android");
    // Any other ordinal gives an empty name, and the device's system column stays empty.
    default: return QString();
    }
}

} // namespace

// The engine of one exchange with the channel it runs over. The guard stands
// between the channel and the engine and counts how deep control is inside
// the engine, so that the engine is freed only after control has left it.
struct TSynchronizeForm::TEngine : public ISyncChannelListener
{
    // Holds a reference to the form's FEngineDepth, so every delivery through the guard is counted
    // there.
    TEngine(int &ADepth)
        : Depth(ADepth)
    {
    }
    ~TEngine() override
    {
        // The engine goes before the channel, because the engine's destructor still detaches
        // itself from that channel.
        Engine.reset();  // rolls back what it has not committed
        Channel.reset(); // gives the profile's handlers back
    }

    void MessageReceived(const QString &AHint, const QString &AText) override
    {
        if (!Engine)
            return;
        // The depth is raised around the call, so an engine released inside it is not freed until
        // the call returns.
        ++Depth;
        // Exceptions are swallowed, so none escapes into the channel's delivery code.
        try {
            Engine->MessageReceived(AHint, AText);
        } catch (...) {
        }
        --Depth;
    }
    void ChannelLost() override
    {
        if (!Engine)
            return;
        ++Depth;
        Engine->ChannelLost();
        --Depth;
    }

    int &Depth;
    std::unique_ptr<TTetheringSyncChannel> Channel;
    std::unique_ptr<TVxDBSynchronizer> Engine;
};

TSynchronizeForm::TSynchronizeForm(QWidget *AOwner, TVxDBFileMgr *AVxDBFileMgr)
    : TSynchronizeForm(AOwner, AVxDBFileMgr, TSyncLocalFile::Of(*TVxDBFileBase::Sole()))
{
}

TSynchronizeForm::TSynchronizeForm(QWidget *AOwner, TVxDBFileMgr *AVxDBFileMgr, const TSyncLocalFile &AFile)
    : TkwBaseForm(AOwner)
    , FVxDBFileMgr(AVxDBFileMgr)
    , FFile(AFile)
    , FProofCheck(std::make_unique<TSyncProofCheck>(this))
{
    setWindowTitle(QStringLiteral("Synchronize"));
    // Controls come first, because the RefreshWindow call at the end reads them.
    CreateControls();

    NetQuelmarinSoftwareMorkepane = new TTetheringManager(this);
    NetQuelmarinSoftwareMorkepane->setObjectName(QStringLiteral("NetQuelmarinSoftwareMorkepane"));
    NetQuelmarinSoftwareMorkepane->SetText(QStringLiteral("NetQuelmarinSoftwareMorkepane"));
    NetQuelmarinSoftwareMorkepane->SetPortTest(&TNetworkUtils::PortInUse);
    NetQuelmarinSoftwareMorkepane->SetIncomingPauses(IncomingPauses());
    // The optional setup hook sees the manager before any handler or profile is attached.
    if (FormTransportSetup())
        FormTransportSetup()(*NetQuelmarinSoftwareMorkepane);
    NetQuelmarinSoftwareMorkepane->OnEndProfilesDiscovery =
        TEndProfilesDiscoveryEvent(this, &TSynchronizeForm::NetQuelmarinSoftwareMorkepaneEndProfilesDiscovery);
    NetQuelmarinSoftwareMorkepane->OnRemoteManagerShutdown =
        TRemoteManagerShutdownEvent(this, &TSynchronizeForm::NetQuelmarinSoftwareMorkepaneRemoteManagerShutdown);
    NetQuelmarinSoftwareMorkepane->OnUnPairManager =
        TUnPairManagerEvent(this, &TSynchronizeForm::NetQuelmarinSoftwareMorkepaneUnPairManager);

    SynchronizeApp = new TTetheringAppProfile(this);
    SynchronizeApp->setObjectName(QStringLiteral("SynchronizeApp"));
    SynchronizeApp->SetManager(NetQuelmarinSoftwareMorkepane);
    SynchronizeApp->SetGroup(CFormSyncGroup);
    // Connection requests carry "RequestSync" as their hint.
    SynchronizeApp->SetRequestHint(CFormRequestSync);
    // What other devices see: the device identifier.
    SynchronizeApp->SetText(TVxDBSynchronizer::GetJSONAsString(TVxDBSynchronizer::GetDeviceIdentifierJSON(FFile)));
    SynchronizeApp->OnAcceptResource = TAcceptResourceEvent(this, &TSynchronizeForm::SynchronizeAppAcceptResource);
    SynchronizeApp->OnResourceReceived =
        TResourceReceivedEvent(this, &TSynchronizeForm::SynchronizeAppResourceReceived);
    SynchronizeApp->OnConnected = TProfileConnectedEvent(this, &TSynchronizeForm::SynchronizeAppConnected);
    SynchronizeApp->OnConnectFailed =
        TProfileConnectFailedEvent(this, &TSynchronizeForm::SynchronizeAppConnectFailed);
    SynchronizeApp->OnDisconnected = TProfileDisconnectedEvent(this, &TSynchronizeForm::SynchronizeAppDisconnected);

    RefreshWindow();
}

TSynchronizeForm::~TSynchronizeForm()
{
    // The check goes first, so its result cannot arrive on a window that is being destroyed.
    FProofCheck.reset();  // a check under way ends untold
    FProofKey.reset();
    // Cancels any engine, ends every connection and deletes the profile and the manager.
    StopTethering();
}

bool TSynchronizeForm::CheckingProof() const
{
    // False once the proof checker is gone or idle. ReceiveRequest refuses new requests while it
    // returns true.
    return FProofCheck && FProofCheck->Running();
}

void TSynchronizeForm::SetTransportSetup(TTransportSetup ASetup)
{
    FormTransportSetup() = std::move(ASetup);
}

const std::shared_ptr<TTetheringIncomingPauses> &TSynchronizeForm::IncomingPauses()
{
    // One pause list for the whole process, given to every window's manager.
    static const std::shared_ptr<TTetheringIncomingPauses> pauses = std::make_shared<TTetheringIncomingPauses>();
    return pauses;
}

void TSynchronizeForm::CreateControls()
{
    pnlBackground = new TkwCtrlPanel(this);
    pnlBackground->setObjectName(QStringLiteral("pnlBackground"));

    lvManagers = new QTreeView(pnlBackground);
    lvManagers->setObjectName(QStringLiteral("lvManagers"));
    // Two columns: the device name with its icon, and its system.
    FManagersModel = new QStandardItemModel(0, 2, lvManagers);
    lvManagers->setModel(FManagersModel);
    lvManagers->setHeaderHidden(true);
    lvManagers->setRootIsDecorated(false);
    lvManagers->setItemsExpandable(false);
    lvManagers->setUniformRowHeights(true);
    lvManagers->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvManagers->setSelectionMode(QAbstractItemView::SingleSelection);
    lvManagers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvManagers->header()->setStretchLastSection(false);
    lvManagers->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvManagers->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    lvManagers->header()->resizeSection(1, 150);
    QFont listFont = lvManagers->font();
    listFont.setPixelSize(16);
    lvManagers->setFont(listFont);
    lvManagers->setIconSize(QSize(20, 20));
    // Any change of selection refreshes the buttons and the status line.
    connect(lvManagers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lvManagersClick(); });
    connect(lvManagers, &QTreeView::doubleClicked, this, [this] {
        // A double-click starts only when a click on Sync Now would.
        if (FSyncStatus == ssIdle && actStart->isEnabled())
            actStartExecute();
    });

    lblHelp = new QLabel(pnlBackground);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setAlignment(Qt::AlignCenter);
    lblHelp->setWordWrap(true);
    lblHelp->setVisible(false);

    rgDirection = new QGroupBox(QStringLiteral("Direction"), pnlBackground);
    rgDirection->setObjectName(QStringLiteral("rgDirection"));
    auto *directionLayout = new QVBoxLayout(rgDirection);
    const QStringList directions{QStringLiteral("This device <-> Other device"),
                                 QStringLiteral("This device -> Other device"),
                                 QStringLiteral("Other device -> This device")};
    for (int i = 0; i < directions.size(); ++i) {
        auto *item = new QRadioButton(directions[i], rgDirection);
        item->setObjectName(QStringLiteral("rbDirection%1").arg(i));
        // StartEngine casts the checked index to TSynchronizeDirection, so these texts must stay
        // in that enum's order. Index 0 is checked by default.
        item->setChecked(i == 0);
        directionLayout->addWidget(item);
        FDirectionItems.append(item);
    }
    rgDirection->setVisible(false);

    lblStatus = new QLabel(pnlBackground);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);
    // Plain text, so device names from other machines are never read as markup.
    lblStatus->setTextFormat(Qt::PlainText);

    pb = new QProgressBar(pnlBackground);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setTextVisible(false);
    pb->setVisible(false);

    pnlButtons = new QWidget(pnlBackground);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    btn1 = new QPushButton(pnlButtons);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setDefault(true);
    btn1->setAutoDefault(true);
    btn2 = new QPushButton(pnlButtons);
    btn2->setObjectName(QStringLiteral("btn2"));
    btn2->setAutoDefault(false);
    auto *buttonsLayout = new QHBoxLayout(pnlButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addStretch(1);
    buttonsLayout->addWidget(btn1);
    buttonsLayout->addWidget(btn2);
    // Each button triggers whatever action SetButtonAction bound to it last, and only when that
    // action is enabled.
    connect(btn1, &QPushButton::clicked, this, [this] {
        if (FBtn1Action && FBtn1Action->isEnabled())
            FBtn1Action->trigger();
    });
    connect(btn2, &QPushButton::clicked, this, [this] {
        if (FBtn2Action && FBtn2Action->isEnabled())
            FBtn2Action->trigger();
    });

    // Creates an action owned by the form whose trigger calls the given member.
    const auto newAction = [this](const char *AName, const QString &AText, void (TSynchronizeForm::*AHandler)()) {
        auto *action = new QAction(AText, this);
        action->setObjectName(QString::fromLatin1(AName));
        connect(action, &QAction::triggered, this, AHandler);
        return action;
    };
    actStart = newAction("actStart", QStringLiteral("Sync Now"), &TSynchronizeForm::actStartExecute);
    actCancel = newAction("actCancel", QStringLiteral("Cancel"), &TSynchronizeForm::actCancelExecute);
    actAgree = newAction("actAgree", QStringLiteral("Yes"), &TSynchronizeForm::actAgreeExecute);
    actReject = newAction("actReject", QStringLiteral("No"), &TSynchronizeForm::actRejectExecute);
    actClose = newAction("actClose", QStringLiteral("Close"), &TSynchronizeForm::actCloseExecute);

    auto *panelLayout = new QVBoxLayout(pnlBackground);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(8);
    panelLayout->addWidget(lvManagers, 3);
    panelLayout->addWidget(lblHelp);
    panelLayout->addWidget(rgDirection);
    panelLayout->addWidget(lblStatus, 1);
    panelLayout->addWidget(pb);
    panelLayout->addWidget(pnlButtons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(pnlBackground);
    resize(481, 324);
}

void TSynchronizeForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    RefreshWindow();
}

bool TSynchronizeForm::Execute(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner)
{
    std::unique_ptr<TSynchronizeForm> form(
        CreateForm<TSynchronizeForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AVxDBFileMgr));
    form->ShowModal();
    // True only when an exchange completed and the window ended in ssDone.
    return form->SyncStatus() == ssDone;
}

// --- discovery and the device list ------------------------------------------

bool TSynchronizeForm::event(QEvent *AEvent)
{
    // Discovery runs from a posted event, so the window is shown and painted before the transport
    // starts.
    if (AEvent->type() == CStartDiscoveryEvent) {
        StartDiscovery();
        return true;
    }
    if (AEvent->type() == QEvent::WindowActivate)
        FormActivate();
    return TkwBaseForm::event(AEvent);
}

void TSynchronizeForm::showEvent(QShowEvent *AEvent)
{
    TkwBaseForm::showEvent(AEvent);
    // The help names the product.
    if (!FHelpFormatted) {
        FHelpFormatted = true;
        lblHelp->setText(Format(TVxRSStore::Sole()->SyncHelpFmt(), {TAppInfo::ProductName()}));
    }
    FormActivate();
}

void TSynchronizeForm::FormActivate()
{
    // Posts only once. FDiscoveryPosted is never cleared, and FConnecting stays true after
    // StartDiscovery.
    if (FConnecting || FDiscoveryPosted)
        return;
    FDiscoveryPosted = true;
    QCoreApplication::postEvent(this, new QEvent(CStartDiscoveryEvent));
}

void TSynchronizeForm::StartDiscovery()
{
    if (FConnecting)
        return;
    // FConnecting is also what enables Sync Now in RefreshWindow.
    FConnecting = true;
    repaint();
    try {
        NetQuelmarinSoftwareMorkepane->SetEnabled(true);
        SynchronizeApp->SetEnabled(true);
        NetQuelmarinSoftwareMorkepane->AutoConnect();
    } catch (const std::exception &e) {
        // When the device list is empty, the error is shown in place of the searching text.
        FTransportError = QString::fromUtf8(e.what());
    }
    RefreshWindow();
}

void TSynchronizeForm::NetQuelmarinSoftwareMorkepaneEndProfilesDiscovery(TObject *, const TTetheringProfileInfoList &)
{
    UpdateDeviceList();
}

void TSynchronizeForm::NetQuelmarinSoftwareMorkepaneRemoteManagerShutdown(TObject *, const QString &)
{
    UpdateDeviceList();
}

void TSynchronizeForm::NetQuelmarinSoftwareMorkepaneUnPairManager(TObject *, const TTetheringManagerInfo &)
{
    UpdateDeviceList();
}

void TSynchronizeForm::UpdateDeviceList()
{
    // The selection is kept by profile ID and restored after the rebuild when that device is still
    // listed.
    const QString selected = SelectedProfileID();
    // Signals are blocked, so clearing and refilling the rows does not refresh the window once per
    // row.
    const QSignalBlocker blocker(lvManagers->selectionModel());
    FRemoteProfiles.clear();
    FManagersModel->removeRows(0, FManagersModel->rowCount());
    int selectRow = -1;
    for (const TTetheringProfileInfo &profile : NetQuelmarinSoftwareMorkepane->RemoteProfiles()) {
        // Profiles of other groups never enter FRemoteProfiles, which keeps it in step with the
        // model's rows.
        if (profile.ProfileGroup != SynchronizeApp->Group())
            continue;
        FRemoteProfiles.append(profile);
        const QJsonObject identifier = ParseFormObject(profile.ProfileText);
        const int platform = FormPlatformOf(identifier);
        // A desktop of this program says which system it runs on.
        QString system = identifier.value(QStringLiteral("OS")).toString().trimmed();
        if (system.isEmpty())
            system = FormPlatformName(platform);
        auto *name = new QStandardItem(identifier.value(QStringLiteral("Name")).toString());
        // Platforms 2 and 3 get a phone, 0 and 1 a computer, and any other platform no icon.
        if (platform == 2 || platform == 3)
            name->setIcon(TSyncDeviceIcons::Phone(20));
        else if (platform == 0 || platform == 1)
            name->setIcon(TSyncDeviceIcons::Computer(20));
        FManagersModel->appendRow({name, new QStandardItem(system)});
        if (profile.ProfileIdentifier == selected)
            selectRow = FRemoteProfiles.size() - 1;
    }
    // Without a previous match the first device is selected, so Sync Now can be used at once.
    if (selectRow < 0 && !FRemoteProfiles.isEmpty())
        selectRow = 0;
    if (selectRow >= 0)
        lvManagers->setCurrentIndex(FManagersModel->index(selectRow, 0));
    RefreshWindow();
}

QString TSynchronizeForm::SelectedProfileID() const
{
    const QModelIndexList rows = lvManagers->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return QString();
    const int row = rows.first().row();
    // The row number indexes FRemoteProfiles directly, because both are filled in the same order.
    return row >= 0 && row < FRemoteProfiles.size() ? FRemoteProfiles[row].ProfileIdentifier : QString();
}

bool TSynchronizeForm::SelectProfile(const QString &AProfileID)
{
    // Returns false when the device is not in the current list.
    for (int row = 0; row < FRemoteProfiles.size(); ++row)
        if (FRemoteProfiles[row].ProfileIdentifier == AProfileID) {
            lvManagers->setCurrentIndex(FManagersModel->index(row, 0));
            return true;
        }
    return false;
}

void TSynchronizeForm::lvManagersClick()
{
    RefreshWindow();
}

// --- the window by state -----------------------------------------------------

QString TSynchronizeForm::PairingCode() const
{
    // Empty when the paired device has no code yet.
    return FCodes.value(FPairedRemoteProfileID);
}

QString TSynchronizeForm::StatusText() const
{
    return lblStatus->text();
}

void TSynchronizeForm::SetButtonAction(QPushButton *AButton, QAction *AAction)
{
    (AButton == btn1 ? FBtn1Action : FBtn2Action) = AAction;
    AButton->setText(AAction ? AAction->text() : QString());
}

void TSynchronizeForm::SetSyncStatus(int AStatus, const QString &AMessage)
{
    FSyncStatus = AStatus;
    // Idle and Done clear FRequestSent, so the next handshake starts fresh.
    if (AStatus == ssIdle || AStatus == ssDone)
        FRequestSent = false;
    FMessage = AMessage;
    RefreshWindow();
}

void TSynchronizeForm::RefreshWindow()
{
    // After StopTethering the profile is gone and the window is left as it is.
    if (!SynchronizeApp)
        return;
    const bool connected = !SynchronizeApp->ConnectedProfiles().isEmpty();
    // Asking: the connection to the chosen device may still be under way.
    const bool connecting = FSyncStatus == ssRequesting && !FCodes.contains(FPairedRemoteProfileID);
    // Losing the connection in any active state falls back to idle with the connection-lost
    // message.
    if (!connected && !connecting && FSyncStatus != ssDone && FSyncStatus != ssIdle) {
        // The device went away before its end was handled here.
        FSyncStatus = ssIdle;
        FRequestSent = false;
        FMessage = TVxRSStore::Sole()->SyncConnectionLost();
    }
    // The engine is released whenever the state leaves the exchange, whatever led there.
    if (FSyncStatus != ssInitiator && FSyncStatus != ssParticipant && FEngine)
        ReleaseEngine();
    // The verifier serves the handshake only.
    if (FSyncStatus != ssRequesting && FSyncStatus != ssAsked)
        FProofKey.reset();

    const bool listShown = FSyncStatus == ssIdle || FSyncStatus == ssRequesting;
    const QString selected = SelectedProfileID();
    switch (FSyncStatus) {
    case ssIdle:
        SetButtonAction(btn1, actStart);
        SetButtonAction(btn2, actCancel);
        break;
    case ssRequesting:
        // While connecting, or after the request went out, button 1 shows Sync Now, which is
        // disabled outside idle. Once connected with the request not yet sent, it shows Yes, which
        // confirms the code.
        SetButtonAction(btn1, connecting || FRequestSent ? actStart : actAgree);
        SetButtonAction(btn2, actCancel);
        break;
    case ssAsked:
        SetButtonAction(btn1, actAgree);
        SetButtonAction(btn2, actReject);
        break;
    case ssInitiator:
    case ssParticipant:
        SetButtonAction(btn1, nullptr);
        SetButtonAction(btn2, actCancel);
        break;
    default:
        SetButtonAction(btn1, nullptr);
        SetButtonAction(btn2, actClose);
        break;
    }
    // Sync Now needs the idle state, a selected device and discovery started.
    actStart->setEnabled(FSyncStatus == ssIdle && !selected.isEmpty() && FConnecting);
    actAgree->setEnabled(FSyncStatus == ssAsked || (FSyncStatus == ssRequesting && !connecting && !FRequestSent));
    btn1->setVisible(FBtn1Action != nullptr);
    btn1->setEnabled(FBtn1Action && FBtn1Action->isEnabled());
    btn2->setVisible(FBtn2Action != nullptr);
    btn2->setEnabled(FBtn2Action && FBtn2Action->isEnabled());

    lvManagers->setVisible(listShown && FManagersModel->rowCount() > 0);
    lvManagers->setEnabled(FSyncStatus == ssIdle);
    rgDirection->setEnabled(FSyncStatus == ssIdle);

    // The status line.
    QString status;
    // The name comes from the discovered profile when it is listed, and otherwise from the
    // connected one.
    const TTetheringProfileInfo paired = ConnectedProfile(FPairedRemoteProfileID);
    QString pairedName;
    for (const TTetheringProfileInfo &profile : FRemoteProfiles)
        if (profile.ProfileIdentifier == FPairedRemoteProfileID)
            pairedName = TVxDBSynchronizer::GetJSONValue(profile.ProfileText, QStringLiteral("Name"));
    if (pairedName.isEmpty())
        pairedName = TVxDBSynchronizer::GetJSONValue(paired.ProfileText, QStringLiteral("Name"));
    switch (FSyncStatus) {
    case ssIdle: {
        status = FMessage;
        // The code of a connected device shows while it waits (the device
        // that asks shows the same).
        for (const TTetheringProfileInfo &profile : SynchronizeApp->ConnectedProfiles())
            if (FCodes.contains(profile.ProfileIdentifier)) {
                if (!status.isEmpty())
                    status += u'\n';
                status += Format(TVxRSStore::Sole()->SyncPairingCodeFmt(), {FCodes[profile.ProfileIdentifier]});
                break;
            }
        break;
    }
    case ssRequesting:
        if (connecting)
            status = Format(TVxRSStore::Sole()->SyncConnectingFmt(), {pairedName});
        else if (FRequestSent)
            status = Format(TVxRSStore::Sole()->SyncWaitingForAnswerFmt(), {pairedName}) + u'\n' +
                     Format(TVxRSStore::Sole()->SyncPairingCodeFmt(), {PairingCode()});
        else
            status = Format(TVxRSStore::Sole()->SyncConfirmCodeFmt(), {pairedName, PairingCode()});
        break;
    case ssAsked:
        status = Format(TVxRSStore::Sole()->QueryAgreeSyncFmt(),
                        {FRemoteDeviceInfoJSON.value(QStringLiteral("Identifier"))
                             .toObject()
                             .value(QStringLiteral("Name"))
                             .toString()}) +
                 u'\n' + Format(TVxRSStore::Sole()->SyncPairingCodeFmt(), {PairingCode()});
        break;
    default:
        status = FMessage;  // the engine's last word
        break;
    }
    // isVisibleTo judges the list by its own state, even before the window itself is shown.
    const bool showHelp = FSyncStatus == ssIdle && !lvManagers->isVisibleTo(this);
    if (showHelp) {
        // The help takes at least half of the panel.
        lblHelp->setMinimumHeight(pnlBackground->height() / 2);
        if (status.isEmpty())
            status = FTransportError.isEmpty() ? TVxRSStore::Sole()->SearchingDevice() : FTransportError;
    }
    lblHelp->setVisible(showHelp);
    lblStatus->setText(status);

    // The bar hides outside an exchange. Inside one, UpdateSyncProgress decides.
    if (FSyncStatus != ssInitiator && FSyncStatus != ssParticipant)
        pb->setVisible(false);

    // Focus goes to button 1 when it can be used, and otherwise to button 2.
    if (isVisible()) {
        if (btn1->isVisible() && btn1->isEnabled())
            btn1->setFocus();
        else
            btn2->setFocus();
    }
}

// --- the handshake -----------------------------------------------------------

TTetheringProfileInfo TSynchronizeForm::ConnectedProfile(const QString &AProfileID) const
{
    // An empty ID, or a device not connected now, gives an empty profile.
    if (!AProfileID.isEmpty())
        for (const TTetheringProfileInfo &profile : SynchronizeApp->ConnectedProfiles())
            if (profile.ProfileIdentifier == AProfileID)
                return profile;
    return TTetheringProfileInfo();
}

bool TSynchronizeForm::SendTo(const QString &AProfileID, const QString &AHint, const QString &AText)
{
    const TTetheringProfileInfo profile = ConnectedProfile(AProfileID);
    // Returns false without sending when the device is not connected.
    return !profile.IsEmpty() && TkwTetherUtils::SendString(SynchronizeApp, profile, AHint, AText);
}

void TSynchronizeForm::DisconnectProfile(const QString &AProfileID)
{
    const TTetheringProfileInfo profile = ConnectedProfile(AProfileID);
    if (!profile.IsEmpty())
        SynchronizeApp->Disconnect(profile);
}

QString TSynchronizeForm::RemoteGUIDOf(const TTetheringProfileInfo &AProfile) const
{
    // Empty when the profile text has no GUID.
    return TVxDBSynchronizer::GetJSONValue(AProfile.ProfileText, QStringLiteral("GUID"));
}

void TSynchronizeForm::actStartExecute()
{
    // Only the idle state can start; a double-click or button press in any other state does
    // nothing.
    if (FSyncStatus != ssIdle)
        return;
    const QString selected = SelectedProfileID();
    TTetheringProfileInfo target;
    for (const TTetheringProfileInfo &profile : FRemoteProfiles)
        if (profile.ProfileIdentifier == selected)
            target = profile;
    if (target.IsEmpty())
        return;
    // Other devices' connections end; a paired connection with the chosen
    // device goes on with its code.
    const TTetheringProfileInfoList connected = SynchronizeApp->ConnectedProfiles();
    for (qsizetype i = connected.size() - 1; i >= 0; --i)
        if (connected[i].ProfileIdentifier != target.ProfileIdentifier)
            SynchronizeApp->Disconnect(connected[i]);
    // An existing connection with a code is reused. Every other code is dropped, so only the
    // chosen device's code can be shown.
    const bool paired = SynchronizeApp->IsConnected(target.ProfileIdentifier) && FCodes.contains(target.ProfileIdentifier);
    const QString code = FCodes.value(target.ProfileIdentifier);
    FCodes.clear();
    if (paired)
        FCodes.insert(target.ProfileIdentifier, code);
    FMessage.clear();
    FRequestSent = false;
    bool started = paired;
    try {
        // Connect exceptions count as a failure to connect.
        if (!started)
            started = SynchronizeApp->Connect(target);
    } catch (const std::exception &) {
    }
    if (!started) {
        SetSyncStatus(ssIdle, Format(TVxRSStore::Sole()->SyncConnectFailedFmt(), {QStringLiteral("-")}));
        return;
    }
    FPairedRemoteProfileID = target.ProfileIdentifier;
    // Requesting with no code yet means connecting. SynchronizeAppConnected stores the code when
    // the connection is made.
    SetSyncStatus(ssRequesting);
}

void TSynchronizeForm::actRequestExecute()
{
    TTetheringProfileInfo target;
    for (const TTetheringProfileInfo &profile : FRemoteProfiles)
        if (profile.ProfileIdentifier == FPairedRemoteProfileID)
            target = profile;
    // Falls back to the connected profile when the device has left the discovery list.
    if (target.IsEmpty())
        target = ConnectedProfile(FPairedRemoteProfileID);
    const QString info = TVxDBSynchronizer::GetJSONAsString(
        ProofKey().Add(TVxDBSynchronizer::GetLocalDeviceInfoJSON(FFile, RemoteGUIDOf(target)), CFormRequestSync));
    if (!SendTo(FPairedRemoteProfileID, CFormRequestSync, info)) {
        SetSyncStatus(ssIdle, TVxRSStore::Sole()->SyncConnectionLost());
        return;
    }
    FRequestSent = true;
    RefreshWindow();
}

void TSynchronizeForm::actAgreeExecute()
{
    // In the requesting state, Yes confirms the shown code and sends the request. The request is
    // sent only once, and only after a code has arrived.
    if (FSyncStatus == ssRequesting) {
        if (!FRequestSent && FCodes.contains(FPairedRemoteProfileID))
            actRequestExecute();
        return;
    }
    if (FSyncStatus != ssAsked)
        return;
    const TTetheringProfileInfo paired = ConnectedProfile(FPairedRemoteProfileID);
    if (paired.IsEmpty()) {
        SetSyncStatus(ssIdle, TVxRSStore::Sole()->SyncConnectionLost());
        return;
    }
    // The GUID the requester sent selects the T_SyncInfo rows that go back.
    const QString remoteGUID =
        FRemoteDeviceInfoJSON.value(QStringLiteral("Identifier")).toObject().value(QStringLiteral("GUID")).toString();
    const QString info = TVxDBSynchronizer::GetJSONAsString(
        ProofKey().Add(TVxDBSynchronizer::GetLocalDeviceInfoJSON(FFile, remoteGUID), CFormAgreeSync));
    if (!SendTo(FPairedRemoteProfileID, CFormAgreeSync, info)) {
        SetSyncStatus(ssIdle, TVxRSStore::Sole()->SyncConnectionLost());
        return;
    }
    // The state is set before the engine starts, because SyncFailed ignores failures outside the
    // exchange states.
    SetSyncStatus(ssParticipant);
    StartEngine(paired, true);
}

void TSynchronizeForm::actRejectExecute()
{
    if (FSyncStatus != ssAsked)
        return;
    SendTo(FPairedRemoteProfileID, CFormRejectSync);
    // Its connection no longer waits for an answer here.
    DisconnectProfile(FPairedRemoteProfileID);
    SetSyncStatus(ssIdle);
}

void TSynchronizeForm::actCancelExecute()
{
    // Outside a handshake or an exchange, Cancel closes the dialog.
    if (FSyncStatus == ssIdle || FSyncStatus == ssDone) {
        done(QDialog::Rejected);
        return;
    }
    // When the paired device is neither connected nor listed, there is nobody to tell, so the
    // dialog closes.
    bool known = !ConnectedProfile(FPairedRemoteProfileID).IsEmpty();
    for (const TTetheringProfileInfo &profile : FRemoteProfiles)
        known = known || profile.ProfileIdentifier == FPairedRemoteProfileID;
    if (!known) {
        ReleaseEngine();
        done(QDialog::Rejected);
        return;
    }
    // Tells the other side, then rolls back here.
    SendTo(FPairedRemoteProfileID, CFormCancelSync);
    ReleaseEngine();
    SetSyncStatus(ssIdle, TVxRSStore::Sole()->SyncCancelled());
}

void TSynchronizeForm::actCloseExecute()
{
    // Accepted only after a completed exchange.
    done(FSyncStatus == ssDone ? QDialog::Accepted : QDialog::Rejected);
}

void TSynchronizeForm::reject()
{
    // Escape and the close box go through button 2's action, so a running exchange is cancelled
    // rather than the dialog closed.
    if (btn2->isVisible() && FBtn2Action)
        FBtn2Action->trigger();
    else
        done(QDialog::Rejected);
}

void TSynchronizeForm::SynchronizeAppConnected(TObject *, const TTetheringProfileInfo &AProfile, const QString &ACode,
                                               bool AIncoming)
{
    // One code per profile, kept for the user to compare on both devices.
    FCodes.insert(AProfile.ProfileIdentifier, ACode);
    // Our own connection to the device we chose.
    if (!AIncoming && FSyncStatus == ssRequesting && AProfile.ProfileIdentifier == FPairedRemoteProfileID)
        FMessage.clear();
    RefreshWindow();
}

void TSynchronizeForm::SynchronizeAppConnectFailed(TObject *, const TTetheringProfileInfo &AProfile,
                                                   const QString &AError)
{
    // Only a failure of our own pending connection matters.
    if (FSyncStatus != ssRequesting || AProfile.ProfileIdentifier != FPairedRemoteProfileID)
        return;
    // A device that turned us away may have said how long to wait.
    const qint64 wait = SynchronizeApp->WaitAsked(AProfile.ProfileIdentifier);
    // A wait the other device asked for takes the place of the plain failure message.
    SetSyncStatus(ssIdle, wait > 0 ? FormWaitAskedText(wait)
                                   : Format(TVxRSStore::Sole()->SyncConnectFailedFmt(), {AError}));
}

void TSynchronizeForm::SynchronizeAppDisconnected(TObject *, const TTetheringProfileInfo &AProfile)
{
    const QString id = AProfile.ProfileIdentifier;
    // A newer connection with the same device goes on; the end of an older
    // one while ours is still being made is no loss either.
    if (SynchronizeApp->IsConnected(id) ||
        (FSyncStatus == ssRequesting && id == FPairedRemoteProfileID && !FCodes.contains(id))) {
        RefreshWindow();
        return;
    }
    // The device's code goes with its last connection.
    FCodes.remove(id);
    // Losing the paired device during a handshake or an exchange ends it.
    if (id == FPairedRemoteProfileID && FSyncStatus != ssIdle && FSyncStatus != ssDone) {
        ReleaseEngine();
        SetSyncStatus(ssIdle, TVxRSStore::Sole()->SyncConnectionLost());
        return;
    }
    RefreshWindow();
}

void TSynchronizeForm::SynchronizeAppAcceptResource(TObject *, const QString &AProfileId, const TRemoteResource *,
                                                    bool &AAcceptResource)
{
    // Every resource is accepted, and the sender is recorded.
    FLastCommunicationProfileID = AProfileId;
    AAcceptResource = true;
}

void TSynchronizeForm::SynchronizeAppResourceReceived(TObject *, TRemoteResource *AResource)
{
    if (!AResource)
        return;
    // The sender is the connection's profile, never a claim of the resource.
    const QString sender = AResource->SenderProfileIdentifier();
    const QString hint = AResource->Hint();
    // The payload is read as text only for the hints the window handles itself.
    if (hint == CFormRequestSync)
        ReceiveRequest(sender, TkwTetherUtils::GetResourceStringValue(AResource));
    else if (hint == CFormAgreeSync)
        ReceiveAgree(sender, TkwTetherUtils::GetResourceStringValue(AResource));
    else if (hint == CFormRejectSync || hint == CFormCancelSync) {
        // Only the device of the handshake may end it.
        if (sender != FPairedRemoteProfileID || FSyncStatus == ssIdle || FSyncStatus == ssDone)
            return;
        const QString refusal = TkwTetherUtils::GetResourceStringValue(AResource);
        // A rejection counts only as the answer to our own request. In any other state it is read
        // as a cancel.
        const bool refused = hint == CFormRejectSync && FSyncStatus == ssRequesting;
        ReleaseEngine();
        // The text "Password" means a password mismatch. "NotReady" on a rejection means the other
        // device is busy. Any other rejection is a plain refusal, and everything else is a cancel
        // by the remote.
        SetSyncStatus(ssIdle, refusal == CFormPasswordRefusal ? TVxRSStore::Sole()->SyncPasswordMismatch()
                              : refused && refusal == CFormNotReadyRefusal ? TVxRSStore::Sole()->SyncRemoteNotReady()
                              : refused ? TVxRSStore::Sole()->SyncRejectedByRemote()
                                        : TVxRSStore::Sole()->SyncCancelledByRemote());
    }
    // Everything else is the engine's.
}

void TSynchronizeForm::ReceiveRequest(const QString &ASender, const QString &AText)
{
    // One handshake at a time: another device is refused and let go, so that
    // its connection does not hold the place of the one waiting here.
    if (FSyncStatus != ssIdle || CheckingProof()) {
        SendTo(ASender, CFormRejectSync, CFormNotReadyRefusal);
        // The paired device's connection is kept even when it is refused.
        if (ASender != FPairedRemoteProfileID)
            DisconnectProfile(ASender);
        return;
    }
    const QJsonObject info = ParseFormObject(AText);
    const QJsonObject identifier = info.value(QStringLiteral("Identifier")).toObject();
    const TTetheringProfileInfo sender = ConnectedProfile(ASender);
    // A request without a GUID is refused plainly and its connection turned away.
    if (identifier.value(QStringLiteral("GUID")).toString().isEmpty()) {
        SendTo(ASender, CFormRejectSync);
        if (!sender.IsEmpty())
            SynchronizeApp->Refuse(sender);
        return;
    }
    // The proof is checked off the window's thread; the device waits.
    FProofCheck->Start(info, FFile.Password(), SynchronizeApp->ChannelBinding(ASender), CFormRequestSync,
                       [this, ASender, info](bool AHolds, std::shared_ptr<TSyncProofKey> AKey) {
                           RequestChecked(ASender, info, AHolds, AKey);
                       });
}

void TSynchronizeForm::RequestChecked(const QString &ASender, const QJsonObject &AInfo, bool AHolds,
                                      const std::shared_ptr<TSyncProofKey> &AKey)
{
    // The device is gone, or its connection is another one by now.
    const TTetheringProfileInfo sender = ConnectedProfile(ASender);
    // A result computed for an older connection with the same device is discarded.
    if (sender.IsEmpty() || SynchronizeApp->ChannelBinding(ASender) != AKey->Binding())
        return;
    if (!AHolds) {
        // A device whose file has another password is not asked about at
        // all; nobody here asked for it, so the window does not say.
        SendTo(ASender, CFormRejectSync, CFormPasswordRefusal);
        SynchronizeApp->Refuse(sender);
        qCInfo(lcSynchronize, "A request from \"%s\" was refused: its data file has another password.",
               qUtf8Printable(AInfo.value(QStringLiteral("Identifier")).toObject().value(QStringLiteral("Name")).toString()));
        return;
    }
    // The user started something meanwhile.
    if (FSyncStatus != ssIdle) {
        SendTo(ASender, CFormRejectSync, CFormNotReadyRefusal);
        if (ASender != FPairedRemoteProfileID)
            DisconnectProfile(ASender);
        return;
    }
    FPairedRemoteProfileID = ASender;
    FRemoteDeviceInfoJSON = AInfo;
    // The key checked here is kept for the "AgreeSync" reply, so ProofKey need not derive it
    // again.
    FProofKey = std::make_unique<TSyncProofKey>(std::move(*AKey));
    SetSyncStatus(ssAsked);
}

const TSyncProofKey &TSynchronizeForm::ProofKey()
{
    // Derived when first needed, and derived again whenever the channel binding differs, for
    // example after reconnecting.
    const QByteArray binding = SynchronizeApp->ChannelBinding(FPairedRemoteProfileID);
    if (!FProofKey || FProofKey->Binding() != binding)
        FProofKey = std::make_unique<TSyncProofKey>(TSyncProofKey::Derive(FFile.Password(), binding));
    return *FProofKey;
}

void TSynchronizeForm::ReceiveAgree(const QString &ASender, const QString &AText)
{
    // Only the answer of the device we asked, to the request we sent.
    if (FSyncStatus != ssRequesting || !FRequestSent || ASender != FPairedRemoteProfileID)
        return;
    const TTetheringProfileInfo paired = ConnectedProfile(ASender);
    const QJsonObject info = ParseFormObject(AText);
    // The connection dropped before the answer was handled; the state simply returns to idle.
    if (paired.IsEmpty()) {
        SetSyncStatus(ssIdle);
        return;
    }
    if (info.value(QStringLiteral("Identifier")).toObject().value(QStringLiteral("GUID")).toString().isEmpty()) {
        SendTo(ASender, CFormCancelSync);
        SetSyncStatus(ssIdle, Format(TVxRSStore::Sole()->SyncChangeSetRefusedFmt(), {QStringLiteral("AgreeSync")}));
        return;
    }
    // Unlike the request, the answer's proof is checked here on the window's thread.
    if (!ProofKey().Holds(info, CFormAgreeSync)) {
        SendTo(ASender, CFormCancelSync, CFormPasswordRefusal);
        SetSyncStatus(ssIdle, TVxRSStore::Sole()->SyncPasswordMismatch());
        return;
    }
    FRemoteDeviceInfoJSON = info;
    // The state is set before the engine starts, for the same reason as in actAgreeExecute.
    SetSyncStatus(ssInitiator);
    StartEngine(paired, false);
}

// --- the engine --------------------------------------------------------------

void TSynchronizeForm::StartEngine(const TTetheringProfileInfo &ARemote, bool AParticipant)
{
    // Clears engines left over from earlier exchanges if control is outside all of them.
    FreeReleasedEngines();
    // The index of the checked direction, 0 when none is checked.
    int direction = 0;
    for (int i = 0; i < FDirectionItems.size(); ++i)
        if (FDirectionItems[i]->isChecked())
            direction = i;
    auto engine = std::make_unique<TEngine>(FEngineDepth);
    engine->Channel = std::make_unique<TTetheringSyncChannel>(SynchronizeApp, ARemote);
    engine->Engine = std::make_unique<TVxDBSynchronizer>(
        FFile, engine->Channel.get(), static_cast<TSynchronizeDirection>(direction), FRemoteDeviceInfoJSON,
        AParticipant, [this](const QString &AStatus, bool ADone) { UpdateSyncStatus(AStatus, ADone); },
        [this](int AMax, int APosition) { UpdateSyncProgress(AMax, APosition); },
        [this](const QString &AMessage) { SyncFailed(AMessage); });
    // The guard stands between the channel and the engine.
    engine->Channel->SetListener(engine.get());
    TEngine *running = engine.get();
    FEngine = std::move(engine);
    // The depth is raised around Synchronize, because it may send and call back into the form,
    // which can release this engine.
    ++FEngineDepth;
    try {
        running->Engine->Synchronize();
    } catch (const std::exception &e) {
        // On failure the depth is lowered before releasing, so the deferred free can run once the
        // event loop comes round.
        --FEngineDepth;
        SendTo(ARemote.ProfileIdentifier, CFormCancelSync);
        ReleaseEngine();
        SetSyncStatus(ssIdle, Format(TVxRSStore::Sole()->SyncChangeSetFailedFmt(), {QString::fromUtf8(e.what())}));
        return;
    }
    --FEngineDepth;
}

void TSynchronizeForm::ReleaseEngine()
{
    if (!FEngine)
        return;
    // FEngine is empty at once, so RefreshWindow and the handlers see no engine from here on.
    std::unique_ptr<TEngine> engine = std::move(FEngine);
    if (engine->Engine && !engine->Engine->Finished())
        engine->Engine->Cancel();
    // Nothing more reaches the engine; the profile's handlers are ours again.
    if (engine->Channel)
        engine->Channel->SetListener(nullptr);
    SynchronizeApp->OnResourceReceived =
        TResourceReceivedEvent(this, &TSynchronizeForm::SynchronizeAppResourceReceived);
    SynchronizeApp->OnDisconnected = TProfileDisconnectedEvent(this, &TSynchronizeForm::SynchronizeAppDisconnected);
    // The engine is kept alive rather than deleted, because this may run inside one of the
    // engine's own call-backs.
    FReleasedEngines.push_back(std::move(engine));
    ScheduleFreeReleasedEngines();
}

void TSynchronizeForm::ScheduleFreeReleasedEngines()
{
    // Tries again on every turn of the event loop until control has left every engine.
    QTimer::singleShot(0, this, [this] {
        if (FEngineDepth > 0)
            ScheduleFreeReleasedEngines();
        else
            FreeReleasedEngines();
    });
}

void TSynchronizeForm::FreeReleasedEngines()
{
    // Does nothing while any engine call is still on the stack.
    if (FEngineDepth == 0)
        FReleasedEngines.clear();
}

void TSynchronizeForm::UpdateSyncStatus(const QString &AStatus, bool ASyncDone)
{
    FMessage = AStatus;
    lblStatus->setText(AStatus);
    // A done report moves the window to ssDone, which releases the engine.
    if (ASyncDone)
        SetSyncStatus(ssDone, AStatus);
    // Keeps the window painting during a long exchange. Events handled here may re-enter the form.
    QCoreApplication::processEvents();
}

void TSynchronizeForm::UpdateSyncProgress(int AProgressMax, int AProgressPosition)
{
    // The bar hides when the maximum is 0 or the position has reached it. For example, a maximum
    // of 100 at position 100 hides it.
    const bool visible = AProgressMax > 0 && AProgressPosition < AProgressMax;
    pb->setVisible(visible && (FSyncStatus == ssInitiator || FSyncStatus == ssParticipant));
    if (visible) {
        pb->setMaximum(AProgressMax);
        pb->setValue(AProgressPosition);
    }
    QCoreApplication::processEvents();
}

void TSynchronizeForm::SyncFailed(const QString &AMessage)
{
    // Reported only while an exchange is showing; later reports are ignored.
    if (FSyncStatus != ssInitiator && FSyncStatus != ssParticipant)
        return;
    ReleaseEngine();
    SetSyncStatus(ssIdle, AMessage);
}

// --- taking the transport down -----------------------------------------------

void TSynchronizeForm::StopTethering()
{
    if (FEngine) {
        std::unique_ptr<TEngine> engine = std::move(FEngine);
        if (engine->Engine && !engine->Engine->Finished())
            engine->Engine->Cancel();
        FReleasedEngines.push_back(std::move(engine));
    }
    // Freed at once without deferral, because this runs from the destructor.
    FReleasedEngines.clear();
    if (!NetQuelmarinSoftwareMorkepane || !SynchronizeApp)
        return;
    // Handlers are cleared before disconnecting, so the events it raises do not reach the window.
    NetQuelmarinSoftwareMorkepane->OnEndProfilesDiscovery = {};
    NetQuelmarinSoftwareMorkepane->OnRemoteManagerShutdown = {};
    NetQuelmarinSoftwareMorkepane->OnUnPairManager = {};
    SynchronizeApp->OnAcceptResource = {};
    SynchronizeApp->OnResourceReceived = {};
    SynchronizeApp->OnConnected = {};
    SynchronizeApp->OnConnectFailed = {};
    SynchronizeApp->OnDisconnected = {};
    // Errors while taking the transport down are ignored, so deletion still happens.
    try {
        const TTetheringProfileInfoList connected = SynchronizeApp->ConnectedProfiles();
        for (qsizetype i = connected.size() - 1; i >= 0; --i)
            SynchronizeApp->Disconnect(connected[i]);
        const TTetheringManagerInfoList managers = NetQuelmarinSoftwareMorkepane->RemoteManagers();
        for (qsizetype i = managers.size() - 1; i >= 0; --i) {
            NetQuelmarinSoftwareMorkepane->CancelDiscoverProfiles(managers[i]);
            NetQuelmarinSoftwareMorkepane->UnPairManager(managers[i]);
        }
        NetQuelmarinSoftwareMorkepane->CancelDiscoverManagers();
        NetQuelmarinSoftwareMorkepane->SetEnabled(false);
    } catch (...) {
    }
    // Pointers are nulled after deletion, so a later RefreshWindow returns early.
    delete SynchronizeApp;
    SynchronizeApp = nullptr;
    delete NetQuelmarinSoftwareMorkepane;
    NetQuelmarinSoftwareMorkepane = nullptr;
}
