/*
 * Gives sync tests two new Firebird data files: A is the program's sole file and B is a second
 * object of the same class. It also provides helpers that write rows with SQL, read values back
 * and run a whole exchange. OpenFiles takes the two passwords, and SetUp passes alpha for both.
 * Exchange wires an initiator on one file and a participant on the other over a TMemorySyncChannel
 * pair, then pumps the Qt event loop until both sides end. Digest fingerprints a file, so a test
 * can prove an exchange left it unchanged.
 */
#pragma once

#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/Field.h"
#include "records/RecordsLayer.h"
#include "services/sync/SyncDataSetJSON.h"
#include "services/sync/SyncLocalFile.h"
#include "services/sync/SyncPasswordProof.h"
#include "services/sync/SyncTables.h"
#include "services/sync/VxDBSynchronizer.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/services/sync/MemorySyncChannel.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QThread>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

// Two data files of the current format open in one process: A (the
// program's sole file) and B (a second file object), with the passwords
// the test asks for, and exchanges between them over an in-memory channel.
class TwoFilesFixture : public ::testing::Test
{
protected:
    // The engine, layers, calendars and connection provider are all registered before either file
    // is created with New.
    void OpenFiles(const QString &APasswordA, const QString &APasswordB)
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::InstallCurrConnectionProvider();
        FFileA = TFirebirdTestSupport::NewFileName(QStringLiteral("syncA"));
        FFileB = TFirebirdTestSupport::NewFileName(QStringLiteral("syncB"));
        TVxDBFileBase::Sole()->New(FFileA, APasswordA);
        FB = TVxDBFileBase::NewOfSoleClass();
        FB->New(FFileB, APasswordB);
    }

    void SetUp() override { OpenFiles(QStringLiteral("alpha"), QStringLiteral("alpha")); }

    // B is closed and released before the sole file is freed. The records layer, calendar services
    // and connection provider are then cleared, and only after that are both files removed from
    // disk.
    void TearDown() override
    {
        if (FB) {
            FB->Close(nullptr, false, false);
            FB.reset();
        }
        TVxDBFileBase::FreeSole();
        UnregisterRecordsLayer();
        TCalendarServices::Register({});
        SetCurrConnectionProvider({});
        QFile::remove(FFileA);
        QFile::remove(FFileB);
    }

    TVxDBFileBase &A() const { return *TVxDBFileBase::Sole(); }
    TVxDBFileBase &B() const { return *FB; }
    // Built anew on each call; nothing is cached.
    static TSyncLocalFile Sync(TVxDBFileBase &AFile) { return TSyncLocalFile::Of(AFile); }

    // Each statement runs in its own transaction and is committed at once, so later reads and
    // exchanges see it.
    static void Exec(TVxDBFileBase &AFile, const QString &ASQL, const QList<Variant> &AParams = {})
    {
        TkwConnectionBase *conn = AFile.Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL, AParams);
        conn->CommitTrans();
    }
    static Variant Scalar(TVxDBFileBase &AFile, const QString &ASQL, const QList<Variant> &AParams = {})
    {
        return Sync(AFile).Scalar(ASQL, AParams);
    }
    // Brace form in upper case, so every GUID a test makes has one fixed form.
    static QString NewGUID() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }
    // The device information AFile's side sends with "RequestSync" or
    // "AgreeSync" (AHint) over the connection of that binding: with the proof
    // of its password.
    static QString HandshakeText(TVxDBFileBase &AFile, const QString &ARemoteGUID, const QByteArray &ABinding,
                                 const QString &AHint)
    {
        // The proof is made from the file's password, ABinding and AHint, as Add receives all
        // three.
        return TVxDBSynchronizer::GetJSONAsString(TSyncPasswordProof::Add(
            TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(AFile), ARemoteGUID), AFile.Password(), ABinding, AHint));
    }
    static TDateTime Time(int AYear, int AMonth, int ADay, int AHour = 12, int AMinute = 0)
    {
        // The date and the time of day are added together; with the defaults the time is noon.
        return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
    }
    static int DefaultFolder(TVxDBFileBase &AFile, int ARecordTypeID)
    {
        return Sync(AFile).DefaultFolderID(ARecordTypeID);
    }

    // A folder of contacts (record type 1); returns its ID.
    static int AddFolder(TVxDBFileBase &AFile, const QString &AGUID, const QString &AName, int AParentID = -1,
                         TDateTime AModified = 0)
    {
        // NextID gives the ID, and C_Order reuses it.
        const int id = Sync(AFile).NextID(QStringLiteral("T_Folder"));
        // Zero means no time was given, and 2 January 2026 at noon is used instead.
        const TDateTime time = AModified != 0 ? AModified : Time(2026, 1, 2);
        // A parent ID of zero or less is stored as NULL, and C_IsDefault is always 0 here.
        Exec(AFile,
             QStringLiteral("INSERT INTO T_Folder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_ParentID, "
                            "C_InfoTypeID, C_Order, C_Name, C_IsDefault) VALUES (?,?,?,?,?,1,?,?,0)"),
             {id, time, time, AGUID, AParentID > 0 ? Variant(AParentID) : Variant(), id, AName});
        return id;
    }

    // A contact filed in the given folders; returns its ID.
    static int AddContact(TVxDBFileBase &AFile, const QString &AGUID, const QString &AName, const QList<int> &AFolders,
                          TDateTime AModified, const QString &AComment = QString())
    {
        const int id = Sync(AFile).NextID(QStringLiteral("T_Contact"));
        // Both calendar IDs are 1, and an empty comment is stored as NULL rather than as an empty
        // string.
        Exec(AFile,
             QStringLiteral("INSERT INTO T_Contact (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                            "C_DeletedFlag, C_AttachmentFlag, C_PhotoFlag, C_Priority, C_FullName, C_FullNameOrder, "
                            "C_TitleOrder, C_Gender, C_BirthdayCalendarID, C_RemindBirthday, "
                            "C_AnniversaryCalendarID, C_RemindAnniversary, C_MailingAddressType, C_CommentPlainText) "
                            "VALUES (?,0,?,?,?,0,0,0,0,?,0,0,0,1,0,1,0,0,?)"),
             {id, AModified, AModified, AGUID, AName, AComment.isEmpty() ? Variant() : Variant(AComment)});
        // One T_InfoFolder link per folder ID under record type 1; an empty list leaves the
        // contact unfiled.
        for (const int folder : AFolders)
            Exec(AFile, QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (1,?,?)"),
                 {id, folder});
        return id;
    }

    static bool HasContact(TVxDBFileBase &AFile, const QString &AGUID)
    {
        return Scalar(AFile, QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {AGUID}).toInt() > 0;
    }
    static QString NameOf(TVxDBFileBase &AFile, const QString &AGUID)
    {
        return Scalar(AFile, QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_GUID = ?"), {AGUID}).toString();
    }
    // The contacts of a file: "GUID name", sorted.
    static QStringList ContactsOf(TVxDBFileBase &AFile)
    {
        QStringList contacts;
        const IDataSetSourcePtr rows = AFile.Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_GUID, C_FullName FROM T_Contact ORDER BY C_GUID"), dstReader);
        for (; !rows->Eof(); rows->Next())
            contacts.append(rows->Fields().Field(0)->AsString().trimmed() + u' ' + rows->Fields().Field(1)->AsString());
        return contacts;
    }
    // Renames a contact with the given time as its last change.
    static void Rename(TVxDBFileBase &AFile, const QString &AGUID, const QString &AName, TDateTime ATime)
    {
        Exec(AFile, QStringLiteral("UPDATE T_Contact SET C_FullName = ?, C_LastModificationTime = ? WHERE C_GUID = ?"),
             {AName, ATime, AGUID});
    }
    static void DeleteContact(TVxDBFileBase &AFile, const QString &AGUID)
    {
        Exec(AFile, QStringLiteral("DELETE FROM T_Contact WHERE C_GUID = ?"), {AGUID});
    }
    // Waits until the clock is in the next second, so that the next
    // exchange's time stamp differs from the last one's.
    static void WaitForTheNextSecond()
    {
        // Polls every 20 ms until the epoch second changes, so it returns within about one second.
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        while (QDateTime::currentSecsSinceEpoch() == second)
            QThread::msleep(20);
    }

    // The folders (by GUID) a record of a type is filed in, sorted.
    static QStringList FoldersOf(TVxDBFileBase &AFile, const QString &ATable, int ATypeID, const QString &AGUID)
    {
        // ATable is spliced into the SQL as the record table. Link, folder and record rows are
        // joined on IDs, and the record is picked by GUID.
        const IDataSetSourcePtr rows = AFile.Conn()->ExecuteQuery(
            QStringLiteral("SELECT f.C_GUID FROM T_InfoFolder l, T_Folder f, ") + ATable +
                QStringLiteral(" r WHERE l.C_FolderID = f.C_ID AND l.C_InfoTypeID = ? AND l.C_InfoID = r.C_ID AND "
                               "r.C_GUID = ?"),
            {ATypeID, AGUID}, dstReader);
        QStringList guids;
        for (; !rows->Eof(); rows->Next())
            guids.append(rows->Fields().Field(0)->AsString().trimmed());
        // Sorted after trimming, so the result does not depend on the query's row order.
        guids.sort();
        return guids;
    }

    // A digest of every synchronised table, the folder links and T_SyncInfo.
    static QByteArray Digest(TVxDBFileBase &AFile)
    {
        // SHA-256 over the compact JSON of each table in a fixed order, so two calls match only if
        // every hashed row is the same.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // T_DeleteLog is hashed as well, so recorded deletions count as changes.
        QStringList tables{QStringLiteral("T_InfoFolder"), QStringLiteral("T_SyncInfo"), QStringLiteral("T_DeleteLog")};
        for (const TSyncTableInfo &table : TSyncTables::All())
            tables.append(table.PhysicalTable);
        for (const QString &table : tables) {
            // Each table gets a stable row order: T_InfoFolder by its first three columns,
            // T_DeleteLog by its second and third, and every other table by its first.
            const QString order = table == QStringLiteral("T_InfoFolder") ? QStringLiteral("1, 2, 3")
                                  : table == QStringLiteral("T_DeleteLog") ? QStringLiteral("2, 3")
                                                                           : QStringLiteral("1");
            const QJsonObject rows = TSyncDataSetJSON::FromRows(AFile.Conn()->ExecuteQuery(
                QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + order, dstReader));
            hash.addData(QJsonDocument(rows).toJson(QJsonDocument::Compact));
        }
        return hash.result();
    }

    // What an exchange ended with, on each side.
    struct TOutcome
    {
        // The Done flags hold the last ADone each side reported; FailedRows and Sent are read
        // after the loop.
        bool InitiatorDone = false, ParticipantDone = false;
        QString InitiatorFailure, ParticipantFailure;
        QString InitiatorStatus, ParticipantStatus;
        int InitiatorFailedRows = 0, ParticipantFailedRows = 0;
        QStringList InitiatorSent, ParticipantSent;
    };

    // An exchange started on AInitiator with AParticipant agreeing; ADropAfter
    // drops the connection once a message of that hint was delivered,
    // ADropBefore instead of delivering it; AMaxMessageSize (when not 0) is
    // the longest text the connection takes.
    static TOutcome Exchange(TVxDBFileBase &AInitiator, TVxDBFileBase &AParticipant,
                             TSynchronizeDirection ADirection = TSynchronizeDirection::Bidirectional,
                             const QString &ADropAfter = QString(), const QString &ADropBefore = QString(),
                             qint64 AMaxMessageSize = 0)
    {
        TOutcome outcome;
        auto [initiatorEnd, participantEnd] = TMemorySyncChannel::NewPair();
        initiatorEnd->SetMaxMessageSize(AMaxMessageSize);
        // Drops and the size limit are set on the initiator's end only.
        if (!ADropAfter.isEmpty())
            initiatorEnd->DropAfter(ADropAfter);
        if (!ADropBefore.isEmpty())
            initiatorEnd->DropBefore(ADropBefore);
        const TSyncLocalFile i = Sync(AInitiator);
        const TSyncLocalFile p = Sync(AParticipant);
        bool iEnded = false, pEnded = false;
        // The participant always runs Bidirectional, and ADirection goes only to the initiator.
        // Each engine receives the other side's device information.
        TVxDBSynchronizer participant(
            p, participantEnd.get(), TSynchronizeDirection::Bidirectional,
            TVxDBSynchronizer::GetLocalDeviceInfoJSON(i, p.GUID()), true,
            [&](const QString &AStatus, bool ADone) {
                outcome.ParticipantStatus = AStatus;
                // Overwritten on every status call, so it ends as the last value reported, while
                // pEnded latches.
                outcome.ParticipantDone = ADone;
                pEnded = pEnded || ADone;
            },
            nullptr,
            [&](const QString &AMessage) {
                outcome.ParticipantFailure = AMessage;
                // A failure ends this side too, so the loop below also stops on errors.
                pEnded = true;
            });
        TVxDBSynchronizer initiator(
            i, initiatorEnd.get(), ADirection, TVxDBSynchronizer::GetLocalDeviceInfoJSON(p, i.GUID()), false,
            [&](const QString &AStatus, bool ADone) {
                outcome.InitiatorStatus = AStatus;
                outcome.InitiatorDone = ADone;
                iEnded = iEnded || ADone;
            },
            nullptr,
            [&](const QString &AMessage) {
                outcome.InitiatorFailure = AMessage;
                iEnded = true;
            });
        // The participant starts first, so it is already waiting when the initiator's first
        // message comes.
        participant.Synchronize();
        initiator.Synchronize();
        // Runs Qt events in slices of up to 50 ms until both sides end or 120 s pass. On timeout,
        // whatever outcome was reached so far is returned.
        const QDeadlineTimer deadline(120000);
        while (!(iEnded && pEnded) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Read after the loop, while both engines and both channel ends are still alive in this
        // scope.
        outcome.InitiatorFailedRows = initiator.FailedRows();
        outcome.ParticipantFailedRows = participant.FailedRows();
        outcome.InitiatorSent = initiatorEnd->Sent();
        outcome.ParticipantSent = participantEnd->Sent();
        return outcome;
    }

    QString FFileA, FFileB;
    // Owns B. A belongs to TVxDBFileBase's sole instance and is freed with FreeSole.
    std::unique_ptr<TVxDBFileBase> FB;
    friend struct TwoFilesFixtureAccess;
};

// The fixture's statement helper for free functions of the tests.
struct TwoFilesFixtureAccess
{
    // Forwards to the protected Exec, which free functions outside the fixture cannot call
    // directly.
    static void Exec(TVxDBFileBase &AFile, const QString &ASQL, const QList<Variant> &AParams = {})
    {
        TwoFilesFixture::Exec(AFile, ASQL, AParams);
    }
};
