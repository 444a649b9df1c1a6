#pragma once

#include "platform/core/TObject.h"
#include "platform/tethering/TetheringProfileInfo.h"
#include "services/sync/SyncLocalFile.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QStandardItemModel;
class QTreeView;
class TkwCtrlPanel;
class TRemoteResource;
class TSyncProofCheck;
class TSyncProofKey;
class TTetheringAppProfile;
class TTetheringIncomingPauses;
class TTetheringManager;
class TTetheringSyncChannel;
class TVxDBFileMgr;
class TVxDBSynchronizer;

// "Synchronize": synchronises the open data file with another device of the
// local network that runs the same profile. It lists those devices (found
// by discovery rounds that run while the window is open), pairs with the
// chosen one (both screens show the same six-digit code), carries out the
// request / agree / reject handshake ("RequestSync", "AgreeSync",
// "RejectSync", "CancelSync") and runs the exchange engine on both sides of
// an agreed request, showing its status and progress.
//
// States (SyncStatus):
//   0 idle: the device list; "Sync Now" and "Cancel" (closes);
//   1 asking: connecting to the chosen device, then its code with "Yes"
//     (sends "RequestSync") and "Cancel", then waiting for the answer;
//   2 asked: "Allow synchronization with <name>?" and the code, "Yes"
//     ("AgreeSync") and "No" ("RejectSync");
//   3 synchronising as the side that asked, 4 as the side that agreed:
//     only "Cancel";
//   5 finished: "Synchronization is completed." and "Close".
// Cancel, the close box, a lost connection or an exchange that fails brings
// the window back to state 0 with a message; the data file is then as it
// was before the exchange. "AgreeSync" counts only in state 1 after our
// "RequestSync" and from the device asked; "RejectSync" and "CancelSync"
// only from the paired device; anything else is ignored. "RequestSync" and
// "AgreeSync" each carry the proof that the sender's file has this file's
// password (TSyncPasswordProof, bound to the connection); without it the
// request or the answer is refused, and the password itself never travels.
// A request's proof is checked off the window's thread (TSyncProofCheck); a
// request refused for it ends its connection and pauses its device
// (TTetheringAppProfile::Refuse), and is only logged: the message shows in
// an exchange the user started or agreed to. A request the window refuses
// by itself (busy, or showing the end of an exchange) says so ("NotReady"),
// and the asking window says the other device is not ready; a device that
// turns the connection away for a pause says how long to wait, and the
// window says that. A device refused or answered No is disconnected, so
// that another device can connect. The verifier of
// the password on the connection is kept for the handshake only.
class TSynchronizeForm : public TkwBaseForm
{
    Q_OBJECT

public:
    enum TSyncStatus : int { ssIdle = 0, ssRequesting = 1, ssAsked = 2, ssInitiator = 3, ssParticipant = 4, ssDone = 5 };

    // Over the program's open data file.
    TSynchronizeForm(QWidget *AOwner, TVxDBFileMgr *AVxDBFileMgr);
    // Over the given open file (a second file object of the same process).
    TSynchronizeForm(QWidget *AOwner, TVxDBFileMgr *AVxDBFileMgr, const TSyncLocalFile &AFile);
    ~TSynchronizeForm() override;

    // Shows the window modally, owned by AOwner or else the active form;
    // true when a synchronisation completed.
    static bool Execute(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner);

    // Called with the manager of every window made from now on, before its
    // transport starts (port range, discovery addresses, time-outs); empty
    // for none. The port test is set before it is called.
    using TTransportSetup = std::function<void(TTetheringManager &AManager)>;
    static void SetTransportSetup(TTransportSetup ASetup);
    // The pauses of the addresses that held a window's place without a
    // granted request, shared by the managers of every window for the
    // program's run: closing the window and opening it again lets no such
    // device in sooner.
    static const std::shared_ptr<TTetheringIncomingPauses> &IncomingPauses();

    void AfterConstruction() override;

    int SyncStatus() const { return FSyncStatus; }
    // The devices listed, in list order.
    const TTetheringProfileInfoList &RemoteProfiles() const { return FRemoteProfiles; }
    // The profile identifier of the selected device; empty when none.
    QString SelectedProfileID() const;
    // Selects a listed device by its profile identifier (as a click does).
    bool SelectProfile(const QString &AProfileID);
    // The pairing code of the device of the current handshake; empty while
    // there is none.
    QString PairingCode() const;
    // The profile identifier of the device of the current handshake.
    const QString &PairedRemoteProfileID() const { return FPairedRemoteProfileID; }
    // The status line as shown.
    QString StatusText() const;
    // "RequestSync" was sent in this handshake (state 1).
    bool RequestSent() const { return FRequestSent; }
    // Discovery has started (the first activation).
    bool Connecting() const { return FConnecting; }
    // The proof of a request is being checked.
    bool CheckingProof() const;
    // The verifier of the handshake's connection is kept (only while a
    // handshake is under way).
    bool HoldsProofKey() const { return FProofKey != nullptr; }

    TTetheringManager *Manager() const { return NetQuelmarinSoftwareMorkepane; }
    TTetheringAppProfile *AppProfile() const { return SynchronizeApp; }

public slots:
    // The buttons' actions.
    void actStartExecute();
    void actCancelExecute();
    void actAgreeExecute();
    void actRejectExecute();
    void actCloseExecute();
    // Starts discovery once (the first activation posts it).
    void StartDiscovery();
    // Escape and the close box run the action of the second button.
    void reject() override;

protected:
    bool event(QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void CreateControls();
    void FormActivate();
    void lvManagersClick();
    void actRequestExecute();
    void RefreshWindow();
    void SetSyncStatus(int AStatus, const QString &AMessage = QString());
    void UpdateDeviceList();
    void StopTethering();

    // Tethering events.
    void SynchronizeAppAcceptResource(TObject *ASender, const QString &AProfileId, const TRemoteResource *AResource,
                                      bool &AAcceptResource);
    void SynchronizeAppResourceReceived(TObject *ASender, TRemoteResource *AResource);
    void SynchronizeAppConnected(TObject *ASender, const TTetheringProfileInfo &AProfile, const QString &ACode,
                                 bool AIncoming);
    void SynchronizeAppConnectFailed(TObject *ASender, const TTetheringProfileInfo &AProfile, const QString &AError);
    void SynchronizeAppDisconnected(TObject *ASender, const TTetheringProfileInfo &AProfile);
    void NetQuelmarinSoftwareMorkepaneEndProfilesDiscovery(TObject *ASender, const TTetheringProfileInfoList &AProfiles);
    void NetQuelmarinSoftwareMorkepaneRemoteManagerShutdown(TObject *ASender, const QString &AManagerIdentifier);
    void NetQuelmarinSoftwareMorkepaneUnPairManager(TObject *ASender, const TTetheringManagerInfo &AManager);

    void ReceiveRequest(const QString &ASender, const QString &AText);
    void RequestChecked(const QString &ASender, const QJsonObject &AInfo, bool AHolds,
                        const std::shared_ptr<TSyncProofKey> &AKey);
    // The verifier of this file's password on the connection with the device
    // of the handshake, kept for the handshake (derived when missing).
    const TSyncProofKey &ProofKey();
    void ReceiveAgree(const QString &ASender, const QString &AText);
    // The connected profile of that identifier; empty when not connected.
    TTetheringProfileInfo ConnectedProfile(const QString &AProfileID) const;
    bool SendTo(const QString &AProfileID, const QString &AHint, const QString &AText = QString());
    // Ends the connection with that profile, when there is one.
    void DisconnectProfile(const QString &AProfileID);
    QString RemoteGUIDOf(const TTetheringProfileInfo &AProfile) const;

    // The engine of the running exchange.
    void StartEngine(const TTetheringProfileInfo &ARemote, bool AParticipant);
    // Stops the engine (rolling back what it has not committed) and frees it
    // once control has left it.
    void ReleaseEngine();
    void FreeReleasedEngines();
    void ScheduleFreeReleasedEngines();
    void SetButtonAction(QPushButton *AButton, QAction *AAction);
    void UpdateSyncStatus(const QString &AStatus, bool ASyncDone);
    void UpdateSyncProgress(int AProgressMax, int AProgressPosition);
    void SyncFailed(const QString &AMessage);

    TVxDBFileMgr *FVxDBFileMgr;
    TSyncLocalFile FFile;
    TTetheringProfileInfoList FRemoteProfiles;
    QString FLastCommunicationProfileID;
    QString FPairedRemoteProfileID;
    QJsonObject FRemoteDeviceInfoJSON;
    int FSyncStatus = ssIdle;
    bool FConnecting = false;
    bool FRequestSent = false;
    bool FDiscoveryPosted = false;
    bool FHelpFormatted = false;
    QString FTransportError;
    QString FMessage;
    // Pairing codes of the connected profiles, by profile identifier.
    QHash<QString, QString> FCodes;
    std::unique_ptr<TSyncProofCheck> FProofCheck;
    std::unique_ptr<TSyncProofKey> FProofKey;

    struct TEngine;
    std::unique_ptr<TEngine> FEngine;
    std::vector<std::unique_ptr<TEngine>> FReleasedEngines;
    int FEngineDepth = 0;

    TkwCtrlPanel *pnlBackground = nullptr;
    QTreeView *lvManagers = nullptr;
    QStandardItemModel *FManagersModel = nullptr;
    QLabel *lblHelp = nullptr;
    QGroupBox *rgDirection = nullptr;
    QList<QRadioButton *> FDirectionItems;
    QLabel *lblStatus = nullptr;
    QProgressBar *pb = nullptr;
    QWidget *pnlButtons = nullptr;
    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
    QAction *actStart = nullptr;
    QAction *actCancel = nullptr;
    QAction *actAgree = nullptr;
    QAction *actReject = nullptr;
    QAction *actClose = nullptr;
    QAction *FBtn1Action = nullptr;
    QAction *FBtn2Action = nullptr;
    TTetheringManager *NetQuelmarinSoftwareMorkepane = nullptr;
    TTetheringAppProfile *SynchronizeApp = nullptr;
};
