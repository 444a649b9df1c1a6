#pragma once

#include "platform/core/DateTime.h"
#include "services/sync/SyncChannel.h"
#include "services/sync/SyncLocalFile.h"
#include "services/sync/SyncTypes.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QString>

// One exchange of changes with a paired device, over a sync channel. Both
// sides run it: the initiator (whose user pressed Sync Now) sends its time
// stamps and its changed tables one by one, each acknowledged by
// "NextStep", then hands the turn to the participant, which sends its own
// and ends with "Done". Everything received is checked whole and written in
// one transaction of the local file, committed with the bookkeeping
// (C_SyncFlag reset, T_SyncInfo) when the exchange completes and rolled
// back when it is cancelled, refused or the connection drops.
//
// The two sides commit each on its own, so one may commit while the other
// dies before it does. T_SyncInfo therefore keeps, for each direction, the
// row of the last exchange both files hold as well as the newest: an
// exchange starts from the latest time both files confirmed, and sends again
// whatever changed or was deleted since, until the other side confirms.
// Files that met but confirm no time yet (their first exchange committed on
// one side only) send every row and the deletions since the earliest
// exchange either kept. Between an edit and a deletion of the same record
// the later one wins on both sides (TSyncChangeSetApplier), so a change sent
// again never undoes a later deletion, and the deletion carries its time.
//
// Runs on the main thread; the channel's deliveries call MessageReceived.
// The owner must not free the engine from inside one of its call-backs.
class TVxDBSynchronizer : public ISyncChannelListener
{
public:
    // ARemoteDeviceInfo: the other side's device information ("Identifier"
    // and "SyncInfo"), from its "RequestSync" or "AgreeSync".
    TVxDBSynchronizer(const TSyncLocalFile &AFile, ISyncChannel *AChannel, TSynchronizeDirection ADirection,
                      const QJsonObject &ARemoteDeviceInfo, bool AParticipant,
                      TUpdateSyncStatusProc AUpdateSyncStatusProc, TUpdateSyncProgressProc AUpdateSyncProgressProc,
                      TSyncFailedProc ASyncFailedProc);
    ~TVxDBSynchronizer() override;
    TVxDBSynchronizer(const TVxDBSynchronizer &) = delete;
    TVxDBSynchronizer &operator=(const TVxDBSynchronizer &) = delete;

    // Opens the transaction; the initiator starts sending.
    void Synchronize();
    // The user cancelled here: rolls back (the caller tells the other side).
    void Cancel();

    bool Terminated() const { return FTerminated; }
    // The transaction is open.
    bool Synchronizing() const { return FSynchronizing; }
    // The exchange completed and was committed.
    bool Finished() const { return FFinished; }
    // Received rows that could not be applied in this exchange.
    int FailedRows() const { return FFailedRows; }
    // The time up to which both files confirmed the changes of each
    // direction (the null date when they confirmed none).
    TDateTime LastSyncLocalToRemoteTime() const { return FLastSyncLocalToRemoteTime; }
    TDateTime LastSyncRemoteToLocalTime() const { return FLastSyncRemoteToLocalTime; }
    // This file's deletions after this time are sent (the null date: none).
    TDateTime DeletedSince() const { return FDeletedSince; }
    TProgType RemoteDeviceProgType() const { return FRemoteDeviceProgType; }

    void MessageReceived(const QString &AHint, const QString &AText) override;
    void ChannelLost() override;

    // --- usable without an engine ----------------------------------------
    static QString GetDeviceName();
    // "Name", "GUID", "Timezone", "OS", "Platform", "Version", "ProgType",
    // "FileName". Nothing secret: the file's password never leaves the file
    // (a side shows it holds the same one with TSyncPasswordProof).
    static QJsonObject GetDeviceIdentifierJSON(const TSyncLocalFile &AFile);
    // The T_SyncInfo rows between the file and ARemoteGUID as a data-set object.
    static QJsonObject GetSyncInfoJSON(const TSyncLocalFile &AFile, const QString &ARemoteGUID);
    // "Identifier" and "SyncInfo".
    static QJsonObject GetLocalDeviceInfoJSON(const TSyncLocalFile &AFile, const QString &ARemoteGUID);
    static QString GetJSONAsString(const QJsonObject &AValue);
    // The text at a dotted path ("Identifier.GUID") of a JSON text; numbers
    // as their decimal text; empty on any error.
    static QString GetJSONValue(const QString &AJSONString, const QString &APath);
    // Equal year, month, day, hour, minute and second; false for a null date.
    static bool SameToTheSecond(TDateTime A, TDateTime B);

private:
    void WorkOutLastSyncTimes(const QJsonObject &ARemoteDeviceInfo);
    void SendCurrentStep();
    void ApplyChangeSet(const struct TSyncTableInfo &ATable, const QString &AText);
    void ReceiveSyncTime(const QString &AText);
    void Finish();
    void UpdateSyncInfo();
    // Ends the exchange without completing it: rolls back, tells the other
    // side when ATellRemote, reports AMessage.
    void Fail(const QString &AMessage, bool ATellRemote);
    void Rollback();
    void Status(const QString &AText, bool ADone);
    bool Send(const QString &AHint, const QString &AText = QString());

    TSyncLocalFile FFile;
    ISyncChannel *FChannel;
    TSynchronizeDirection FDirection;
    QString FRemoteGUID;
    TProgType FRemoteDeviceProgType = TProgType::VCL;
    TDateTime FLastSyncLocalToRemoteTime;
    TDateTime FLastSyncRemoteToLocalTime;
    // The deletions of this file after this time go to the other side (the
    // null date: none, the two files never met).
    TDateTime FDeletedSince;
    // Either file holds a row of an exchange with the other.
    bool FMet = false;
    bool FParticipant;
    TUpdateSyncStatusProc FUpdateSyncStatusProc;
    TUpdateSyncProgressProc FUpdateSyncProgressProc;
    TSyncFailedProc FSyncFailedProc;
    bool FSynchronizing = false;
    bool FTerminated = false;
    bool FFinished = false;
    int FFailedRows = 0;
    QSet<QString> FTableModifiedFlag;
    TDateTime FCurrSyncLocalToRemoteTime;
    TDateTime FCurrSyncRemoteToLocalTime;
    TSyncStep FCurrStep = TSyncStep::Folder;
};
