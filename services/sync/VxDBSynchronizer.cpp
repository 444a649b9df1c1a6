/*
 * Runs one exchange of table changes with a paired device over an ISyncChannel, in the role of
 * either the initiator or the participant. The constructor reads the other side's identifier, then
 * compares both sides' T_SyncInfo rows to work out the confirmed times and the deletion cut-off.
 * Synchronize opens a transaction; on the initiator it also sends "SyncTime" and walks the table
 * steps. SendCurrentStep sends each step's change set, and MessageReceived takes the "NextStep"
 * that acknowledges it; MessageReceived also applies incoming change sets to the open transaction.
 * Finish resets flags, records the new times and commits; Fail, Cancel and the destructor roll
 * back. FSynchronizing and FTerminated gate every call-back.
 */
#include "services/sync/VxDBSynchronizer.h"

#include "foundation/KwUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/data/DBUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "services/sync/JSONDataSetFields.h"
#include "services/sync/SyncChangeSetApplier.h"
#include "services/sync/SyncChangeSetBuilder.h"
#include "services/sync/SyncChangeSetCheck.h"
#include "services/sync/SyncDataSetJSON.h"
#include "services/sync/SyncTables.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <cmath>

namespace {
const QString CSyncTime = QStringLiteral("SyncTime");
const QString CNextStep = QStringLiteral("NextStep");
const QString CDone = QStringLiteral("Done");
const QString CCancelSync = QStringLiteral("CancelSync");
const QString CRequestSync = QStringLiteral("RequestSync");
const QString CAgreeSync = QStringLiteral("AgreeSync");
const QString CRejectSync = QStringLiteral("RejectSync");
const QString CLocalToRemote = QStringLiteral("LocalToRemote");
const QString CRemoteToLocal = QStringLiteral("RemoteToLocal");

// Relies on TSyncStep ordinals being consecutive: the step's ordinal plus one is the next step.
// Past the last table step, SendCurrentStep meets a step that has no table and is not Other, and
// ends its turn there.
TSyncStep NextStepOf(TSyncStep AStep)
{
    return static_cast<TSyncStep>(static_cast<int>(AStep) + 1);
}

// GUIDs from the two files are compared without surrounding blanks and regardless of letter case,
// so "{ab}" and " {AB}" count as the same file.
bool SameGUID(const QString &A, const QString &B)
{
    return A.trimmed().compare(B.trimmed(), Qt::CaseInsensitive) == 0;
}

// The rows of a T_SyncInfo data-set object: From, To and time of each.
struct TSyncInfoRow
{
    QString From, To;
    TDateTime Time;
};

// Columns are found by name through the "Fields" header, not by position. A missing or non-array
// "Data" gives an empty list.
QList<TSyncInfoRow> SyncInfoRows(const QJsonObject &ADataSet)
{
    const TJSONDataSetFields fields(ADataSet.value(QStringLiteral("Fields")).toArray());
    QList<TSyncInfoRow> rows;
    for (const QJsonValue &value : ADataSet.value(QStringLiteral("Data")).toArray()) {
        const QJsonArray row = value.toArray();
        rows.append({fields.GetStrValue(QStringLiteral("C_From"), row), fields.GetStrValue(QStringLiteral("C_To"), row),
                     fields.GetDateTimeValue(QStringLiteral("C_LastSyncTime"), row)});
    }
    return rows;
}
} // namespace

TVxDBSynchronizer::TVxDBSynchronizer(const TSyncLocalFile &AFile, ISyncChannel *AChannel,
                                     TSynchronizeDirection ADirection, const QJsonObject &ARemoteDeviceInfo,
                                     bool AParticipant, TUpdateSyncStatusProc AUpdateSyncStatusProc,
                                     TUpdateSyncProgressProc AUpdateSyncProgressProc, TSyncFailedProc ASyncFailedProc)
    : FFile(AFile), FChannel(AChannel), FDirection(ADirection), FLastSyncLocalToRemoteTime(NullDateTime),
      FLastSyncRemoteToLocalTime(NullDateTime), FDeletedSince(NullDateTime), FParticipant(AParticipant),
      FUpdateSyncStatusProc(std::move(AUpdateSyncStatusProc)),
      FUpdateSyncProgressProc(std::move(AUpdateSyncProgressProc)), FSyncFailedProc(std::move(ASyncFailedProc)),
      FCurrSyncLocalToRemoteTime(NullDateTime), FCurrSyncRemoteToLocalTime(NullDateTime)
{
    // The engine registers as the channel's listener. With a null channel, Send returns false and
    // nothing goes out.
    if (FChannel)
        FChannel->SetListener(this);
    const QJsonObject identifier = ARemoteDeviceInfo.value(QStringLiteral("Identifier")).toObject();
    FRemoteGUID = identifier.value(QStringLiteral("GUID")).toString();
    // Only a ProgType of exactly 1 counts as FMX; any other value, or a missing one, gives VCL.
    FRemoteDeviceProgType =
        identifier.value(QStringLiteral("ProgType")).toInt() == 1 ? TProgType::FMX : TProgType::VCL;
    // Must run after FRemoteGUID is set, because both the local query and the matching filter rows
    // by it.
    WorkOutLastSyncTimes(ARemoteDeviceInfo);
}

TVxDBSynchronizer::~TVxDBSynchronizer()
{
    // The engine detaches first, so no delivery reaches it while it is being destroyed.
    if (FChannel)
        FChannel->SetListener(nullptr);
    try {
        // Rollback only acts while the transaction is open, so after a committed Finish this does
        // nothing.
        Rollback();
    } catch (...) {
        // The connection may be gone already; nothing is committed then.
    }
}

bool TVxDBSynchronizer::SameToTheSecond(TDateTime A, TDateTime B)
{
    if (TDBUtils::IsNullDateTime(A) || TDBUtils::IsNullDateTime(B))
        return false;
    const auto seconds = [](TDateTime AValue) {
        // The day fraction becomes whole milliseconds, rounded, and is then floored to whole
        // seconds. For example, 0.5 days gives 43,200,000 ms, which gives 43,200 s. Rounding to
        // the millisecond first keeps a value a hair below a whole second from dropping into the
        // previous second.
        return static_cast<qint64>(std::floor(std::llround(AValue * 86400000.0) / 1000.0));
    };
    return seconds(A) == seconds(B);
}

void TVxDBSynchronizer::WorkOutLastSyncTimes(const QJsonObject &ARemoteDeviceInfo)
{
    // Holds only this file's rows whose sender or receiver is the remote GUID.
    const QList<TSyncInfoRow> local = SyncInfoRows(GetSyncInfoJSON(FFile, FRemoteGUID));
    const QList<TSyncInfoRow> remote = SyncInfoRows(ARemoteDeviceInfo.value(QStringLiteral("SyncInfo")).toObject());
    const QString localGUID = FFile.GUID();
    // The latest time of a direction that both files hold: up to it, the
    // changes of that direction are confirmed on both sides.
    const auto confirmed = [&](const QString &AFrom, const QString &ATo) {
        // Keeps the newest time of the given direction that the other side also holds, to the
        // second. For example, if the local rows are 10:00 and 11:00 and the remote holds only
        // 10:00, the result is 10:00. If no time matches, the result is the null date.
        TDateTime latest = NullDateTime;
        for (const TSyncInfoRow &row : local) {
            if (!SameGUID(row.From, AFrom) || !SameGUID(row.To, ATo) || TDBUtils::IsNullDateTime(row.Time))
                continue;
            // A row no newer than the best match so far cannot raise the result, so it skips the
            // inner scan.
            if (!TDBUtils::IsNullDateTime(latest) && row.Time <= latest)
                continue;
            for (const TSyncInfoRow &other : remote)
                if (SameGUID(other.From, AFrom) && SameGUID(other.To, ATo) && SameToTheSecond(other.Time, row.Time)) {
                    latest = row.Time;
                    break;
                }
        }
        return latest;
    };
    // Local-to-remote is the direction of this file's own changes. SendCurrentStep sends changes
    // made after this time.
    FLastSyncLocalToRemoteTime = confirmed(localGUID, FRemoteGUID);
    FLastSyncRemoteToLocalTime = confirmed(FRemoteGUID, localGUID);

    // The files have met when either holds a row of an exchange with the
    // other, even one that committed on that side only. Deletions then
    // travel: since the last time both confirmed, or, when they confirm
    // none, since the earliest exchange either side kept (the deletion log
    // is never pruned). Only two files that never met send none.
    FDeletedSince = FLastSyncLocalToRemoteTime;
    TDateTime earliest = NullDateTime;
    for (const QList<TSyncInfoRow> *rows : {&local, &remote})
        for (const TSyncInfoRow &row : *rows) {
            const bool ofThePair = (SameGUID(row.From, localGUID) && SameGUID(row.To, FRemoteGUID)) ||
                                   (SameGUID(row.From, FRemoteGUID) && SameGUID(row.To, localGUID));
            if (!ofThePair || TDBUtils::IsNullDateTime(row.Time))
                continue;
            // Any non-null row of the pair, in either direction and on either side, means the two
            // files have met.
            FMet = true;
            if (TDBUtils::IsNullDateTime(earliest) || row.Time < earliest)
                earliest = row.Time;
        }
    // Example: the local file holds only a row at 09:00 that the remote lacks. No time is
    // confirmed, but the files met, so deletions since 09:00 are sent.
    if (TDBUtils::IsNullDateTime(FDeletedSince) && FMet)
        FDeletedSince = earliest;
}

bool TVxDBSynchronizer::Send(const QString &AHint, const QString &AText)
{
    // An empty text is replaced by the hint, so control messages such as "NextStep" carry their
    // own name as the body. The result is false when there is no channel or the channel refuses
    // the text.
    return FChannel && FChannel->Send(AHint, AText.isEmpty() ? AHint : AText);
}

void TVxDBSynchronizer::Status(const QString &AText, bool ADone)
{
    if (FUpdateSyncStatusProc)
        FUpdateSyncStatusProc(AText, ADone);
}

void TVxDBSynchronizer::Synchronize()
{
    // Both sides open the transaction before anything arrives, because received change sets are
    // written inside it.
    FFile.Conn()->BeginTrans();
    FSynchronizing = true;
    FTerminated = false;
    FFinished = false;
    // The participant does nothing more here. Its times come with "SyncTime", and its turn comes
    // with "NextStep".
    if (FParticipant)
        return;
    // Now, to the second.
    const TDateTime now = std::floor(TDateTimeConv::Now() * 86400.0) / 86400.0;
    // A direction not in this exchange keeps its null time, and UpdateSyncInfo then leaves that
    // direction's rows alone.
    if (FDirection == TSynchronizeDirection::Bidirectional || FDirection == TSynchronizeDirection::LocalToRemote)
        FCurrSyncLocalToRemoteTime = now;
    if (FDirection == TSynchronizeDirection::Bidirectional || FDirection == TSynchronizeDirection::RemoteToLocal)
        FCurrSyncRemoteToLocalTime = now;
    // The stamps go out before any table, as day numbers under the sender's own direction names.
    // ReceiveSyncTime swaps them on the other side.
    Send(CSyncTime, GetJSONAsString(QJsonObject{{CLocalToRemote, FCurrSyncLocalToRemoteTime},
                                                {CRemoteToLocal, FCurrSyncRemoteToLocalTime}}));
    // In RemoteToLocal the initiator sends no tables. Jumping to Done makes SendCurrentStep hand
    // the turn over at once.
    if (FDirection == TSynchronizeDirection::RemoteToLocal)
        FCurrStep = TSyncStep::Done;
    SendCurrentStep();
}

void TVxDBSynchronizer::SendCurrentStep()
{
    // Steps whose change set is empty are passed over without any message. The loop stops at the
    // first non-empty set, sends it, and waits for the other side's "NextStep" to resume.
    while (!FTerminated && FSynchronizing) {
        if (const TSyncTableInfo *table = TSyncTables::OfStep(FCurrStep)) {
            Status(Format(TVxRSStore::Sole()->DoingSyncToRemoteFmt(), {table->PluralName()}), false);
            const QJsonObject changeSet =
                TSyncChangeSetBuilder::Build(FFile, *table, FLastSyncLocalToRemoteTime, FDeletedSince);
            // The step advances before sending, so the acknowledging "NextStep" resumes at the
            // following table and does not send this one again.
            FCurrStep = NextStepOf(FCurrStep);
            if (!changeSet.isEmpty()) {
                const QString text = GetJSONAsString(changeSet);
                // A set the channel cannot carry fails the whole exchange and cancels it on the
                // other side; no part of the set is sent.
                if (FChannel && !FChannel->Fits(text)) {
                    Fail(Format(TVxRSStore::Sole()->SyncChangeSetTooLargeFmt(), {table->PluralName()}), true);
                    return;
                }
                Send(table->PhysicalTable, text);
                return;  // the other side answers "NextStep"
            }
        } else if (FCurrStep == TSyncStep::Other) {
            FCurrStep = NextStepOf(FCurrStep);
        } else {
            // At the end of the steps, an initiator whose direction lets the other side send
            // passes the turn. A participant, or an initiator of LocalToRemote, sends "Done" and
            // commits here.
            if (!FParticipant && FDirection != TSynchronizeDirection::LocalToRemote) {
                Send(CNextStep);  // the participant's turn
            } else {
                Send(CDone);
                Finish();
            }
            return;
        }
    }
}

void TVxDBSynchronizer::MessageReceived(const QString &AHint, const QString &AText)
{
    // Messages that arrive after a cancel or failure, before Synchronize, or after Finish are
    // dropped.
    if (FTerminated || !FSynchronizing)
        return;
    try {
        // A hint that names a known table is a change set. It is acknowledged only if applying it
        // did not end the exchange.
        if (const TSyncTableInfo *table = TSyncTables::OfHint(AHint)) {
            ApplyChangeSet(*table, AText);
            if (!FTerminated)
                Send(CNextStep);
        } else if (AHint == CSyncTime) {
            ReceiveSyncTime(AText);
        } else if (AHint == CNextStep) {
            SendCurrentStep();
        } else if (AHint == CDone) {
            // The other side has sent its last table, so this side commits. The other side commits
            // when it sends "Done".
            Finish();
        } else if (AHint == CCancelSync) {
            // The other side ended the exchange itself, so no "CancelSync" is sent back.
            Fail(TVxRSStore::Sole()->SyncCancelledByRemote(), false);
        } else if (AHint == CRequestSync || AHint == CAgreeSync || AHint == CRejectSync) {
            // The dialog's handshake, not a step of the exchange: a
            // "NextStep" for it would hand the other side a turn it did
            // not ask for.
        } else {
            // An unknown table is acknowledged, so the other side moves on to its next step
            // instead of waiting.
            Send(CNextStep);  // a table this program does not know
        }
    } catch (const std::exception &e) {
        // Any std::exception from checking or applying rolls back and cancels the exchange on the
        // other side.
        Fail(Format(TVxRSStore::Sole()->SyncChangeSetFailedFmt(), {QString::fromUtf8(e.what())}), true);
    }
}

void TVxDBSynchronizer::ReceiveSyncTime(const QString &AText)
{
    const QJsonDocument document = QJsonDocument::fromJson(AText.toUtf8());
    const QJsonObject times = document.object();
    // Both stamps must be JSON numbers. Text that does not parse, or a missing stamp, refuses the
    // exchange.
    if (!times.value(CLocalToRemote).isDouble() || !times.value(CRemoteToLocal).isDouble()) {
        Fail(Format(TVxRSStore::Sole()->SyncChangeSetRefusedFmt(), {QStringLiteral("no time stamps")}), true);
        return;
    }
    // The other side's view: its local-to-remote is our remote-to-local.
    FCurrSyncLocalToRemoteTime = TJSONDataSetFields::RoundToMillisecond(times.value(CRemoteToLocal).toDouble());
    FCurrSyncRemoteToLocalTime = TJSONDataSetFields::RoundToMillisecond(times.value(CLocalToRemote).toDouble());
}

void TVxDBSynchronizer::ApplyChangeSet(const TSyncTableInfo &ATable, const QString &AText)
{
    Status(Format(TVxRSStore::Sole()->DoingSyncFromRemoteFmt(), {ATable.PluralName()}), false);
    TSyncChangeSet changeSet;
    QString error;
    // The whole text is checked and parsed before any row is written, so a refused set leaves the
    // transaction as it was.
    if (!TSyncChangeSetCheck::Check(FFile, ATable, AText, changeSet, error)) {
        Fail(Format(TVxRSStore::Sole()->SyncChangeSetRefusedFmt(), {error}), true);
        return;
    }
    // FMet is handed to the applier together with the other program's type.
    TSyncChangeSetApplier applier(FFile, ATable, TSyncPeer{FRemoteDeviceProgType, FMet});
    // The applier polls FTerminated, so a cancel during a long apply stops it.
    applier.Terminated = [this] { return FTerminated; };
    applier.OnProgress = FUpdateSyncProgressProc;
    // Collects the tables the applier touched; Finish clears C_SyncFlag in exactly those.
    applier.OnTableModified = [this](const QString &ATableName) { FTableModifiedFlag.insert(ATableName); };
    // Rows that could not be applied are counted across every table of the exchange. They do not
    // fail it; Finish reports them.
    FFailedRows += applier.Apply(changeSet);
}

void TVxDBSynchronizer::Finish()
{
    // The commit runs only while the transaction is open. The success status is reported in either
    // case.
    if (FSynchronizing) {
        TkwConnectionBase *conn = FFile.Conn();
        // Only tables reported as modified get their C_SyncFlag reset, inside the same transaction
        // as the received rows.
        for (const TSyncTableInfo &table : TSyncTables::All())
            if (FTableModifiedFlag.contains(table.PhysicalTable))
                conn->ExecuteNonQuery(QStringLiteral("UPDATE ") + table.PhysicalTable +
                                      QStringLiteral(" SET C_SyncFlag = 0 WHERE C_SyncFlag <> 0"));
        // T_SyncInfo is written before the commit, so the new times and the data are kept together
        // or lost together.
        UpdateSyncInfo();
        conn->CommitTrans();
        FSynchronizing = false;
        FFinished = true;
    }
    QString text = TVxRSStore::Sole()->SyncSuccessInfo();
    // For example, 3 failed rows add the rows-not-applied text, formatted with 3, after the
    // success text.
    if (FFailedRows > 0)
        text += u' ' + Format(TVxRSStore::Sole()->SyncRowsNotAppliedFmt(), {FFailedRows});
    Status(text, true);
}

void TVxDBSynchronizer::UpdateSyncInfo()
{
    TkwConnectionBase *conn = FFile.Conn();
    const QString localGUID = FFile.GUID();
    // For each direction of this exchange: the row of the last time both
    // files confirmed stays until the other side confirms this one (when
    // they confirm none, the earliest row stays instead: the other side may
    // lack what was sent since then); older rows go, and this exchange's
    // time is added.
    const auto record = [&](const QString &AFrom, const QString &ATo, TDateTime AConfirmed, TDateTime ACurrent) {
        // A null current time means the direction was not part of this exchange, so its rows stay
        // as they are.
        if (TDBUtils::IsNullDateTime(ACurrent))
            return;
        // The rows come oldest first, so the first row of the direction that does not match the
        // current time is the earliest one.
        const IDataSetSourcePtr rows = conn->ExecuteQuery(
            QStringLiteral("SELECT C_ID, C_From, C_To, C_LastSyncTime FROM T_SyncInfo WHERE C_From=? OR C_To=? "
                           "ORDER BY C_LastSyncTime, C_ID"),
            {Variant(FRemoteGUID), Variant(FRemoteGUID)}, dstOffline);
        bool present = false;
        // When no time is confirmed, the earliest row of the direction is spared instead.
        bool keepEarliest = TDBUtils::IsNullDateTime(AConfirmed);
        QList<int> stale;
        for (; !rows->Eof(); rows->Next()) {
            if (!SameGUID(rows->Fields().Field(1)->AsString(), AFrom) ||
                !SameGUID(rows->Fields().Field(2)->AsString(), ATo))
                continue;
            const TDateTime time = rows->Fields().Field(3)->AsDateTime();
            // Example: the rows are 08:00, 09:00 and 10:00, the confirmed time is 09:00 and the
            // current time is 11:00. The rows 08:00 and 10:00 are deleted, 09:00 stays, and 11:00
            // is inserted. With a null confirmed time, 08:00 stays and 09:00 and 10:00 go.
            if (SameToTheSecond(time, ACurrent))
                present = true;
            else if (keepEarliest)
                keepEarliest = false;
            else if (!SameToTheSecond(time, AConfirmed))
                stale.append(rows->Fields().Field(0)->AsInteger());
        }
        for (const int id : std::as_const(stale))
            conn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_SyncInfo WHERE C_ID=?"), {Variant(id)});
        // A row already at this exchange's time, to the second, is not added twice.
        if (!present)
            conn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_SyncInfo (C_ID, C_From, C_To, C_LastSyncTime, "
                                                 "C_SyncVersion, C_SyncInfo) VALUES (?,?,?,?,?,NULL)"),
                                  {Variant(FFile.NextID(QStringLiteral("T_SyncInfo"))), Variant(AFrom), Variant(ATo),
                                   Variant(ACurrent), Variant(1)});
    };
    // Each direction is recorded with its own confirmed time and its own current time.
    record(localGUID, FRemoteGUID, FLastSyncLocalToRemoteTime, FCurrSyncLocalToRemoteTime);
    record(FRemoteGUID, localGUID, FLastSyncRemoteToLocalTime, FCurrSyncRemoteToLocalTime);
}

void TVxDBSynchronizer::Rollback()
{
    if (FSynchronizing) {
        // The flag is cleared before rolling back, so a second call (Fail and then the destructor)
        // does not roll back again.
        FSynchronizing = false;
        FFile.Conn()->RollbackTrans();
    }
}

void TVxDBSynchronizer::Cancel()
{
    // FTerminated also stops the applier and drops later messages. The other side is not told
    // here.
    FTerminated = true;
    Rollback();
}

void TVxDBSynchronizer::Fail(const QString &AMessage, bool ATellRemote)
{
    // The state is captured before Rollback clears it. The failure call-back fires only for an
    // exchange that was open, so a second Fail reports nothing.
    const bool running = FSynchronizing;
    FTerminated = true;
    Rollback();
    // ATellRemote is false when the other side ended the exchange or the channel is gone.
    if (ATellRemote)
        Send(CCancelSync);
    if (running && FSyncFailedProc)
        FSyncFailedProc(AMessage);
}

void TVxDBSynchronizer::ChannelLost()
{
    // A loss after completion, cancel or failure is ignored.
    if (FSynchronizing && !FTerminated)
        Fail(TVxRSStore::Sole()->SyncConnectionLost(), false);
}

QString TVxDBSynchronizer::GetDeviceName()
{
    return TkwUtils::GetHostName();
}

QJsonObject TVxDBSynchronizer::GetDeviceIdentifierJSON(const TSyncLocalFile &AFile)
{
    // OS, Platform, Version and ProgType are fixed values. Platform goes out as the text "0",
    // which FormPlatformOf reads as a number.
    return QJsonObject{{QStringLiteral("Name"), GetDeviceName()},
                           {QStringLiteral("GUID"), AFile.GUID()},
                           {QStringLiteral("Timezone"), AFile.Timezone()},
                           {QStringLiteral("OS"), QStringLiteral("Linux")},
                           {QStringLiteral("Platform"), QStringLiteral("0")},
                           {QStringLiteral("Version"), 1},
                           {QStringLiteral("ProgType"), static_cast<int>(TProgType::VCL)},
                           {QStringLiteral("FileName"), AFile.FileName()}};
}

QJsonObject TVxDBSynchronizer::GetSyncInfoJSON(const TSyncLocalFile &AFile, const QString &ARemoteGUID)
{
    // Takes every column of the rows whose sender or receiver is the remote, in the data-set form
    // that SyncInfoRows reads back through "Fields" and "Data".
    return TSyncDataSetJSON::FromRows(AFile.Conn()->ExecuteQuery(
        QStringLiteral("SELECT * FROM T_SyncInfo WHERE C_From=? OR C_To=?"),
        {Variant(ARemoteGUID), Variant(ARemoteGUID)}, dstReader));
}

QJsonObject TVxDBSynchronizer::GetLocalDeviceInfoJSON(const TSyncLocalFile &AFile, const QString &ARemoteGUID)
{
    return QJsonObject{{QStringLiteral("Identifier"), GetDeviceIdentifierJSON(AFile)},
                       {QStringLiteral("SyncInfo"), GetSyncInfoJSON(AFile, ARemoteGUID)}};
}

QString TVxDBSynchronizer::GetJSONAsString(const QJsonObject &AValue)
{
    return QString::fromUtf8(QJsonDocument(AValue).toJson(QJsonDocument::Compact));
}

QString TVxDBSynchronizer::GetJSONValue(const QString &AJSONString, const QString &APath)
{
    const QJsonDocument document = QJsonDocument::fromJson(AJSONString.toUtf8());
    // Text that is not a JSON object gives an empty result.
    if (!document.isObject())
        return QString();
    QJsonValue value = document.object();
    // Each dot-separated name steps one object deeper. For example, "Identifier.GUID" reads the
    // GUID inside Identifier. A missing name ends in an undefined value and gives an empty result.
    for (const QString &name : APath.split(u'.')) {
        if (!value.isObject())
            return QString();
        value = value.toObject().value(name);
    }
    if (value.isString())
        return value.toString();
    // Numbers use 17 significant digits, so the text reads back as the same double. For example, 3
    // gives "3".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}
