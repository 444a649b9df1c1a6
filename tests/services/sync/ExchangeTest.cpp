#include "tests/services/sync/TwoFilesFixture.h"

#include "foundation/VxRSStore.h"

namespace {
const QString ContactType = QStringLiteral("T_Contact");
// The default folder of contacts has the contact type's GUID in every file.
QString DefaultContactFolderGUID(TVxDBFileBase &AFile)
{
    return TSyncLocalFile::Of(AFile)
        .Scalar(QStringLiteral("SELECT C_GUID FROM T_Folder WHERE C_IsDefault = 1 AND C_InfoTypeID = 1"))
        .toString()
        .trimmed();
}

QString NameOf(TVxDBFileBase &AFile, const QString &AGUID)
{
    return TSyncLocalFile::Of(AFile)
        .Scalar(QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_GUID = ?"), {AGUID})
        .toString();
}
} // namespace

using SyncExchangeTest = TwoFilesFixture;

// The first exchange copies every filed record and non-default folder both
// ways (parents repaired, a record in two folders filed twice, rich text
// made from the plain comment), the second only what changed since, with
// the deletions: later wins, equal times keep the local row, a deleted
// folder's records move to the default folder.
TEST_F(SyncExchangeTest, FirstExchangeThenOnlyLaterChangesAndDeletions)
{
    const QString defaultGUID = DefaultContactFolderGUID(A());
    const QString child = NewGUID(), parent = NewGUID(), gone = NewGUID();
    const int childID = AddFolder(A(), child, QStringLiteral("Child"));
    const int parentID = AddFolder(A(), parent, QStringLiteral("Parent"));
    Exec(A(), QStringLiteral("UPDATE T_Folder SET C_ParentID = ? WHERE C_ID = ?"), {parentID, childID});
    const int goneID = AddFolder(A(), gone, QStringLiteral("Gone"));
    const TDateTime old = Time(2026, 3, 1);
    const QString twoFolders = NewGUID(), onlyGone = NewGUID(), alsoDefault = NewGUID();
    const QString later = NewGUID(), both = NewGUID(), equal = NewGUID(), fromB = NewGUID();
    AddContact(A(), twoFolders, QStringLiteral("Two Folders"), {childID, DefaultFolder(A(), 1)}, old,
               QStringLiteral("A plain comment"));
    AddContact(A(), onlyGone, QStringLiteral("Only Gone"), {goneID}, old);
    AddContact(A(), alsoDefault, QStringLiteral("Also Default"), {goneID, DefaultFolder(A(), 1)}, old);
    for (const QString &guid : {later, both, equal})
        AddContact(A(), guid, QStringLiteral("A"), {DefaultFolder(A(), 1)}, old);
    AddContact(B(), fromB, QStringLiteral("From B"), {DefaultFolder(B(), 1)}, old);
    // A deletion before the first exchange does not travel.
    AddContact(B(), NewGUID(), QStringLiteral("Deleted Early"), {DefaultFolder(B(), 1)}, old);
    Exec(B(), QStringLiteral("DELETE FROM T_Contact WHERE C_FullName = 'Deleted Early'"));

    const TOutcome first = Exchange(A(), B());
    ASSERT_TRUE(first.InitiatorDone) << first.InitiatorFailure.toStdString();
    ASSERT_TRUE(first.ParticipantDone) << first.ParticipantFailure.toStdString();
    EXPECT_EQ(first.InitiatorStatus, TVxRSStore::Sole()->SyncSuccessInfo());
    EXPECT_EQ(first.InitiatorSent, (QStringList{QStringLiteral("SyncTime"), QStringLiteral("T_Folder"), ContactType,
                                                QStringLiteral("NextStep"), QStringLiteral("NextStep")}));
    EXPECT_EQ(first.ParticipantSent,
              (QStringList{QStringLiteral("NextStep"), QStringLiteral("NextStep"), ContactType, QStringLiteral("Done")}));

    QStringList expected{child, defaultGUID};
    expected.sort();
    EXPECT_EQ(FoldersOf(B(), ContactType, 1, twoFolders), expected);
    EXPECT_EQ(FoldersOf(A(), ContactType, 1, fromB), QStringList{defaultGUID});
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT p.C_GUID FROM T_Folder c, T_Folder p WHERE c.C_ParentID = p.C_ID "
                                         "AND c.C_GUID = ?"),
                     {child})
                  .toString()
                  .trimmed(),
              parent);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ? AND C_Comment IS NOT NULL "
                                         "AND C_CommentPlainText = 'A plain comment'"),
                     {twoFolders})
                  .toInt(),
              1);
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FullName = 'Deleted Early'")).toInt(), 0);
    for (TVxDBFileBase *file : {&A(), &B()}) {
        for (const TSyncTableInfo &table : TSyncTables::All())
            EXPECT_EQ(Scalar(*file, QStringLiteral("SELECT COUNT(*) FROM ") + table.PhysicalTable +
                                        QStringLiteral(" WHERE C_SyncFlag <> 0"))
                          .toInt(),
                      0)
                << table.PhysicalTable.toStdString();
        EXPECT_EQ(Scalar(*file, QStringLiteral("SELECT COUNT(*) FROM T_SyncInfo")).toInt(), 2);
        EXPECT_EQ(Scalar(*file, QStringLiteral("SELECT COUNT(DISTINCT C_LastSyncTime) FROM T_SyncInfo")).toInt(), 1);
    }
    const TDateTime stampA =
        TDateTimeConv::FromQDateTime(Scalar(A(), QStringLiteral("SELECT MAX(C_LastSyncTime) FROM T_SyncInfo")).toDateTime());
    const TDateTime stampB =
        TDateTimeConv::FromQDateTime(Scalar(B(), QStringLiteral("SELECT MAX(C_LastSyncTime) FROM T_SyncInfo")).toDateTime());
    EXPECT_TRUE(TVxDBSynchronizer::SameToTheSecond(stampA, stampB));

    // Changes after the first exchange's stamp.
    const TDateTime day = Time(2030, 1, 1), nextDay = Time(2030, 1, 2);
    const QString rename = QStringLiteral("UPDATE T_Contact SET C_FullName = ?, C_LastModificationTime = ? WHERE C_GUID = ?");
    Exec(A(), rename, {QStringLiteral("A later"), day, later});
    Exec(A(), rename, {QStringLiteral("A both"), day, both});
    Exec(B(), rename, {QStringLiteral("B both"), nextDay, both});
    Exec(A(), rename, {QStringLiteral("A equal"), day, equal});
    Exec(B(), rename, {QStringLiteral("B equal"), day, equal});
    Exec(B(), QStringLiteral("DELETE FROM T_Contact WHERE C_GUID = ?"), {fromB});
    Exec(A(), QStringLiteral("DELETE FROM T_Folder WHERE C_GUID = ?"), {gone});

    const TOutcome second = Exchange(A(), B());
    ASSERT_TRUE(second.InitiatorDone) << second.InitiatorFailure.toStdString();
    ASSERT_TRUE(second.ParticipantDone) << second.ParticipantFailure.toStdString();
    EXPECT_EQ(NameOf(B(), later), QStringLiteral("A later"));
    EXPECT_EQ(NameOf(A(), both), QStringLiteral("B both"));
    EXPECT_EQ(NameOf(B(), both), QStringLiteral("B both"));
    EXPECT_EQ(NameOf(A(), equal), QStringLiteral("A equal"));
    EXPECT_EQ(NameOf(B(), equal), QStringLiteral("B equal"));
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {fromB}).toInt(), 0);
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_DeleteLog WHERE C_InfoGUID = ?"), {fromB}).toInt(), 1);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Folder WHERE C_GUID = ?"), {gone}).toInt(), 0);
    EXPECT_EQ(FoldersOf(B(), ContactType, 1, onlyGone), QStringList{defaultGUID});
    EXPECT_EQ(FoldersOf(B(), ContactType, 1, alsoDefault), QStringList{defaultGUID});
    // The rows were updated, not added.
    for (TVxDBFileBase *file : {&A(), &B()}) {
        EXPECT_EQ(Scalar(*file, QStringLiteral("SELECT COUNT(*) FROM T_SyncInfo")).toInt(), 2);
        EXPECT_GT(TDateTimeConv::FromQDateTime(
                      Scalar(*file, QStringLiteral("SELECT MIN(C_LastSyncTime) FROM T_SyncInfo")).toDateTime()),
                  stampA - 1e-9);
    }
}

// A connection that drops half-way leaves both files as they were, and the
// next exchange completes.
TEST_F(SyncExchangeTest, DroppedConnectionRollsBothSidesBack)
{
    const QString guid = NewGUID();
    AddContact(A(), guid, QStringLiteral("Travels"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddContact(B(), NewGUID(), QStringLiteral("Stays"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    const QByteArray digestA = Digest(A()), digestB = Digest(B());

    const TOutcome dropped = Exchange(A(), B(), TSynchronizeDirection::Bidirectional, ContactType);
    EXPECT_FALSE(dropped.InitiatorDone);
    EXPECT_FALSE(dropped.ParticipantDone);
    EXPECT_EQ(dropped.InitiatorFailure, TVxRSStore::Sole()->SyncConnectionLost());
    EXPECT_EQ(dropped.ParticipantFailure, TVxRSStore::Sole()->SyncConnectionLost());
    EXPECT_EQ(Digest(A()), digestA);
    EXPECT_EQ(Digest(B()), digestB);

    const TOutcome again = Exchange(A(), B());
    EXPECT_TRUE(again.InitiatorDone);
    EXPECT_TRUE(again.ParticipantDone);
    EXPECT_EQ(NameOf(B(), guid), QStringLiteral("Travels"));
}
