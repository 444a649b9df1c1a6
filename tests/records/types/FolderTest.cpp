/*
 * Checks the folder record against one Firebird data file. The suite set-up registers the layers
 * and the folder mapper, installs the sole file class with its connection provider, and creates
 * the file that every test shares. Each test's SetUp deletes notes and non-default folders and
 * resets the default ones, so keys and orders always start from the eleven default rows. Helpers
 * run SQL in their own transactions, build folders through the domain object and reload them by
 * key. TFolderUpdates hooks the notification manager so a test can watch, or refuse, each saved
 * folder.
 */
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "records/types/FolderMapper.h"
#include "records/core/InfoObjectServices.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace FolderTests {

namespace {

// Record type keys. The tests also pass them as folder keys: in a new file each default folder has
// its type's key, so Load(CNoteType) yields a default folder.
constexpr int CNoteType = 5;
constexpr int CTaskType = 3;

// The connection the installed provider hands out. It is only usable after SetUpTestSuite has
// created the file.
TkwConnectionBase *Conn()
{
    return GetCurrConnection();
}

// Runs one statement in its own transaction. It commits on success; on any exception it rolls back
// and rethrows, so the connection is not left inside a transaction for the next test.
void Exec(const QString &ASQL)
{
    TkwConnectionBase *conn = Conn();
    conn->BeginTrans();
    try {
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    } catch (...) {
        conn->RollbackTrans();
        throw;
    }
}

// Returns the first column of the first row. When the query returns no rows it gives an invalid
// QVariant instead.
QVariant Scalar(const QString &ASQL)
{
    const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
    return rows->Eof() ? QVariant() : rows->Fields().Field(0)->Value();
}

// Walks the reader from its current row to the end, so the data set is used up. The list keeps the
// query's row order, which is what the tests compare.
QList<int> Keys(const IDataSetSourcePtr &ARows)
{
    QList<int> keys;
    for (; !ARows->Eof(); ARows->Next())
        keys.append(ARows->FieldByName(u"C_ID")->AsInteger());
    return keys;
}

// Writes a note row straight through the view with a fresh upper-case GUID, bypassing the domain
// classes so that only the given key matters to the tests.
void InsertNote(int AID)
{
    Exec(QStringLiteral("INSERT INTO V_Note (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                        "C_DeletedFlag, C_AttachmentFlag, C_Priority) VALUES (%1, 0, CURRENT_TIMESTAMP, "
                        "CURRENT_TIMESTAMP, '%2', 0, 0, 1)")
             .arg(AID)
             .arg(QUuid::createUuid().toString().toUpper()));
}

// Adds one link row tying record AInfoID of type AInfoTypeID to folder AFolderID; FindByInfoID
// reads these rows.
void LinkFolder(int AInfoTypeID, int AInfoID, int AFolderID)
{
    Exec(QStringLiteral("INSERT INTO V_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (%1, %2, %3)")
             .arg(AInfoTypeID)
             .arg(AInfoID)
             .arg(AFolderID));
}

// Tells a handler of every saved folder.
class TFolderUpdates : public IDomainObserver
{
public:
    // Registers for folder notifications in the constructor and unregisters in the destructor, so
    // the handler only sees saves made while the object lives. Only updates reach the handler;
    // inserts and deletes are ignored.
    explicit TFolderUpdates(std::function<void(TDomainObject *)> AHandler) : FHandler(std::move(AHandler))
    {
        TDomainNotificationMgr::Sole().UpdateNotification(this, TFolder::ClassType(), true);
    }
    ~TFolderUpdates() override { TDomainNotificationMgr::Sole().UpdateNotification(this, TFolder::ClassType(), false); }
    void DomainInserted(TDomainObject *) override {}
    // An exception thrown by the handler propagates out of the save, which the order-exchange test
    // uses to make one save fail.
    void DomainUpdated(TDomainObject *AObject) override { FHandler(AObject); }
    void DomainDeleted(TDomainObject *) override {}

private:
    std::function<void(TDomainObject *)> FHandler;
};

// One new data file of the current format per suite, open as the sole file;
// each test starts with only the eleven default folders.
class FolderTest : public ::testing::Test
{
protected:
    // Runs once for the suite, in this order: engine, layers and mapper, then the sole file class
    // and its connection provider, then the schema. Finally New creates the file that every test
    // of the suite uses.
    static void SetUpTestSuite()
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        TFolderMapper::Register();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        TkwDataSchema::Sole();
        FileName() = TFirebirdTestSupport::NewFileName(QStringLiteral("folders"));
        TVxDBFileBase::Sole()->New(FileName(), QString());
    }

    // Undoes the suite set-up. It frees the sole file first, then clears the folder look-up
    // function and the connection provider, and then deletes the file on disk.
    static void TearDownTestSuite()
    {
        TVxDBFileBase::FreeSole();
        TInfoObjectServices::SetFindFolderFunc({});
        SetCurrConnectionProvider({});
        QFile::remove(FileName());
    }

    // Puts the shared file back to its fresh state. Notes go first, then non-default folders. The
    // eleven defaults lose any stored name and take their key as their order, so the next order is
    // 12.
    void SetUp() override
    {
        Exec(QStringLiteral("DELETE FROM T_Note"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
        Exec(QStringLiteral("UPDATE T_Folder SET C_Name = NULL, C_Order = C_ID"));
    }

    // Kept as a function-local static so the path set in SetUpTestSuite is still there in
    // TearDownTestSuite.
    static QString &FileName()
    {
        static QString name;
        return name;
    }

    // A new folder saved under AParentID; its key.
    static int NewFolder(int AInfoTypeID, const QString &AName, int AParentID = NullID)
    {
        std::unique_ptr<TFolder> folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(AInfoTypeID);
        folder->SetParentID(AParentID);
        folder->SetName(AName);
        // Save writes the row and gives the folder its key; with no order set, it also gets the
        // next free order.
        folder->Save();
        return folder->GetKey();
    }

    // Builds a separate object for AFolderID, so the tests check what was stored rather than what
    // an in-memory folder holds.
    static std::unique_ptr<TFolder> Load(int AFolderID) { return TDomainObject::New<TFolder>(AFolderID, true); }
};

} // namespace

TEST_F(FolderTest, NewFoldersGoAfterEveryFolderOfTheFile)
{
    // GetNextOrder is one more than the highest stored order. It is 12 after SetUp, and 14 once
    // order 13 exists, even though a folder with order 5 was added. With no rows it is 1.
    EXPECT_EQ(TFolderGateway::GetNextOrder(), 12);
    std::unique_ptr<TFolder> folder = TDomainObject::New<TFolder>();
    EXPECT_TRUE(folder->IsNew());
    EXPECT_FALSE(folder->IsDefault());
    EXPECT_TRUE(folder->Visible());
    // An unsaved folder has no order and no parent yet; Save fills in the order.
    EXPECT_EQ(folder->Order(), NullID);
    EXPECT_EQ(folder->ParentID(), NullID);
    EXPECT_EQ(folder->Creator(), TVxDBFileBase::Sole()->UserID());
    EXPECT_EQ(folder->Modifier(), TVxDBFileBase::Sole()->UserID());
    // Shows the -1 record type and plural name that a folder reports for itself.
    EXPECT_EQ(folder->RecordTypeID(), -1);
    EXPECT_EQ(folder->RecordTypePluralName(), QStringLiteral("Groups"));
    folder->SetInfoTypeID(CNoteType);
    folder->SetName(QStringLiteral("Clients"));
    folder->Save();
    EXPECT_EQ(folder->Order(), 12);
    EXPECT_EQ(Load(folder->GetKey())->Order(), 12);
    EXPECT_EQ(Load(folder->GetKey())->ParentID(), NullID);
    // A root folder's parent is stored as SQL NULL.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Folder WHERE C_ID = %1").arg(folder->GetKey())),
              QVariant());

    // The order counts over every record type; a given order stays.
    EXPECT_EQ(Load(NewFolder(CTaskType, QStringLiteral("Jobs")))->Order(), 13);
    std::unique_ptr<TFolder> placed = TDomainObject::New<TFolder>();
    placed->SetInfoTypeID(CNoteType);
    placed->SetName(QStringLiteral("Placed"));
    placed->SetOrder(5);
    placed->Save();
    EXPECT_EQ(Load(placed->GetKey())->Order(), 5);
    EXPECT_EQ(TFolderGateway::GetNextOrder(), 14);

    // With no folder at all the first order is 1.
    Conn()->BeginTrans();
    // The delete runs inside a transaction that is rolled back afterwards, so the default rows
    // stay for the next tests.
    Conn()->ExecuteNonQuery(QStringLiteral("DELETE FROM T_Folder"));
    EXPECT_EQ(TFolderGateway::GetNextOrder(), 1);
    Conn()->RollbackTrans();
}

TEST_F(FolderTest, DefaultFoldersShowTheDefaultNameAndPathsJoinNames)
{
    std::unique_ptr<TFolder> notes = Load(CNoteType);
    ASSERT_TRUE(notes->IsDefault());
    // A default folder keeps C_Name NULL, and GetName supplies the shown default name.
    EXPECT_TRUE(notes->FieldByName(QStringLiteral("C_Name"))->IsNull());
    EXPECT_EQ(notes->GetName(), QStringLiteral("Default Group"));
    // A stored name does not change what a default folder shows.
    notes->SetName(QStringLiteral("Mine"));
    notes->Save();
    EXPECT_EQ(Load(CNoteType)->GetName(), QStringLiteral("Default Group"));

    const int clients = NewFolder(CNoteType, QStringLiteral("Clients"));
    const int work = NewFolder(CNoteType, QStringLiteral("Work"), clients);
    const int deep = NewFolder(CNoteType, QStringLiteral("2026"), work);
    // A sub-folder can sit under a default folder; its path then starts with the default name.
    const int underDefault = NewFolder(CNoteType, QStringLiteral("Sub"), CNoteType);
    EXPECT_EQ(Load(clients)->PathName(), QStringLiteral("Clients"));
    EXPECT_EQ(Load(work)->PathName(), QStringLiteral("Clients\\Work"));
    EXPECT_EQ(Load(deep)->PathName(), QStringLiteral("Clients\\Work\\2026"));
    EXPECT_EQ(Load(underDefault)->PathName(), QStringLiteral("Default Group\\Sub"));
    // GetDisplayName gives only the folder's own name, without its parents.
    EXPECT_EQ(Load(underDefault)->GetDisplayName(), QStringLiteral("Sub"));

    // A loop of parents ends the path instead of running on.
    Exec(QStringLiteral("UPDATE T_Folder SET C_ParentID = %1 WHERE C_ID = %2").arg(deep).arg(clients));
    // Making deep the parent of clients gives the chain work, clients, 2026, work. The walk stops
    // when it meets work again, so the path is 2026\Clients\Work.
    EXPECT_EQ(Load(work)->PathName(), QStringLiteral("2026\\Clients\\Work"));
}

TEST_F(FolderTest, TreeQueriesListALevelByOrderWithTheDefaultFolderLast)
{
    const int b = NewFolder(CNoteType, QStringLiteral("B"));
    const int a = NewFolder(CNoteType, QStringLiteral("A"));
    const int child = NewFolder(CNoteType, QStringLiteral("Child"), b);
    const int task = NewFolder(CTaskType, QStringLiteral("Jobs"));
    std::unique_ptr<TFolder> hidden = Load(a);
    hidden->SetVisible(false);
    hidden->Save();

    // The root level of notes lists b (order 12) before a (order 13). The hidden folder a is still
    // listed and child is not. The default folder comes last even though its order, 5, is the
    // smallest.
    EXPECT_EQ(Keys(TFolderGateway::FindRoot(CNoteType, dstReader)), QList<int>({b, a, CNoteType}));
    // FindChildren with NullID as parent gives the same list as FindRoot, here through an offline
    // data set.
    EXPECT_EQ(Keys(TFolderGateway::FindChildren(CNoteType, NullID, dstOffline)), QList<int>({b, a, CNoteType}));
    EXPECT_EQ(Keys(TFolderGateway::FindChildren(CNoteType, b, dstReader)), QList<int>({child}));
    // Lists every folder of the type, with child after its roots by order and the default last;
    // the task folder is left out.
    EXPECT_EQ(Keys(TFolderGateway::FindAllByInfoTypeID(CNoteType, dstReader)), QList<int>({b, a, child, CNoteType}));
    EXPECT_EQ(Keys(TFolderGateway::FindRoot(CTaskType, dstReader)), QList<int>({task, CTaskType}));

    const IDataSetSourcePtr defaults = TFolderGateway::FindAllDefaults(dstOffline);
    EXPECT_EQ(defaults->FieldCount(), 3);
    // One default per record type, in key order, in a result with three columns.
    EXPECT_EQ(Keys(defaults), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    EXPECT_TRUE(TFolderGateway::HasSubFolder(CNoteType, b));
    EXPECT_FALSE(TFolderGateway::HasSubFolder(CNoteType, a));
    EXPECT_FALSE(TFolderGateway::HasSubFolder(CTaskType, b));
    // NullID as the parent asks whether the type has any root folder.
    EXPECT_TRUE(TFolderGateway::HasSubFolder(CNoteType, NullID));

    EXPECT_EQ(TFolderGateway::GetFolderOrder(b), Load(b)->Order());
    // An unknown key gives NullID as its order and false as its visibility.
    EXPECT_EQ(TFolderGateway::GetFolderOrder(99999), NullID);
    EXPECT_TRUE(TFolderGateway::GetFolderVisible(b));
    EXPECT_FALSE(TFolderGateway::GetFolderVisible(a));
    EXPECT_FALSE(TFolderGateway::GetFolderVisible(99999));
}

TEST_F(FolderTest, SubFolderNamesCompareAsTheDatabaseDoes)
{
    const int clients = NewFolder(CNoteType, QStringLiteral("Clients"));
    NewFolder(CNoteType, QStringLiteral("O'Brien & Co"), clients);
    struct
    {
        int Parent;
        const char *Name;
        bool Expected;
    } const cases[] = {
        {NullID, "Clients", true},  {NullID, "clients", false},         {NullID, "Clients ", true},
        {clients, "O'Brien & Co", true}, {NullID, "O'Brien & Co", false}, {clients, "Clients", false},
    };
    // Matching is case-sensitive and ignores a trailing space. A quote or an ampersand is matched
    // literally, and a name only matches under the parent given.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TFolderGateway::ContainsSubFolder(CNoteType, c.Parent, QString::fromUtf8(c.Name)), c.Expected);
    }
    // The same name under another record type is not found.
    EXPECT_FALSE(TFolderGateway::ContainsSubFolder(CTaskType, NullID, QStringLiteral("Clients")));
    // The built condition doubles single quotes inside the literal and writes a NULL parent as IS
    // NULL.
    EXPECT_EQ(TFolderGateway::SubFolderCondition(CNoteType, NullID, QStringLiteral("It's")),
              QStringLiteral("(C_InfoTypeID = 5) AND (C_ParentID IS NULL) AND (C_Name = 'It''s')"));
}

TEST_F(FolderTest, FoldersOfARecordByName)
{
    const int zoo = NewFolder(CNoteType, QStringLiteral("Zoo"));
    const int ant = NewFolder(CNoteType, QStringLiteral("Ant"));
    // Both notes exist before they are linked. Note 7 sits in two folders, note 8 only in the
    // default one.
    InsertNote(7);
    InsertNote(8);
    LinkFolder(CNoteType, 7, zoo);
    LinkFolder(CNoteType, 7, ant);
    LinkFolder(CNoteType, 8, CNoteType);
    // A record's folders come back by name, so Ant comes before Zoo although Zoo has the smaller
    // key.
    EXPECT_EQ(Keys(TFolderGateway::FindByInfoID(CNoteType, 7, dstReader)), QList<int>({ant, zoo}));
    EXPECT_EQ(Keys(TFolderGateway::FindByInfoID(CNoteType, 8, dstReader)), QList<int>({CNoteType}));
    // Links are per record type: record 7 of the task type has none.
    EXPECT_TRUE(TFolderGateway::FindByInfoID(CTaskType, 7, dstReader)->Eof());

    // The record base's folder look-up answers through the folder class.
    QString name;
    bool isDefault = false;
    // FindFolder reports the shown name and whether the folder is a default; it returns false for
    // an unknown key.
    ASSERT_TRUE(TInfoObjectServices::FindFolder(CNoteType, name, isDefault));
    EXPECT_EQ(name, QStringLiteral("Default Group"));
    EXPECT_TRUE(isDefault);
    ASSERT_TRUE(TInfoObjectServices::FindFolder(zoo, name, isDefault));
    EXPECT_EQ(name, QStringLiteral("Zoo"));
    EXPECT_FALSE(isDefault);
    EXPECT_FALSE(TInfoObjectServices::FindFolder(99999, name, isDefault));
}

TEST_F(FolderTest, RenameMoveAndDeleteAreTheInheritedWrites)
{
    const int clients = NewFolder(CNoteType, QStringLiteral("Clients"));
    const int work = NewFolder(CNoteType, QStringLiteral("Work"), clients);
    const int other = NewFolder(CNoteType, QStringLiteral("Other"));
    QStringList updated;
    // Collects the name of each folder saved as an update while the observer lives.
    TFolderUpdates updates([&](TDomainObject *AObject) { updated.append(AObject->GetName()); });

    std::unique_ptr<TFolder> folder = Load(work);
    folder->SetName(QStringLiteral("Projects"));
    folder->SetParentID(other);
    folder->Save();
    // One save that changes both name and parent raises a single update notification.
    EXPECT_EQ(updated, QStringList({QStringLiteral("Projects")}));
    EXPECT_EQ(Load(work)->PathName(), QStringLiteral("Other\\Projects"));
    // Moving work away leaves clients with no sub-folder.
    EXPECT_FALSE(TFolderGateway::HasSubFolder(CNoteType, clients));

    // Deleting a folder drops its link rows and lifts its sub-folders to the root.
    InsertNote(7);
    LinkFolder(CNoteType, 7, other);
    LinkFolder(CNoteType, 7, CNoteType);
    // The GUID is read before the delete so its delete-log row can be found afterwards.
    const QString guid = Load(other)->GUID();
    Load(other)->Delete();
    // Deleting other moved its child work back to the root.
    EXPECT_EQ(Load(work)->ParentID(), NullID);
    // Only other's link row went; note 7's link to the default folder stays.
    EXPECT_EQ(Keys(TFolderGateway::FindByInfoID(CNoteType, 7, dstReader)), QList<int>({CNoteType}));
    EXPECT_FALSE(TFolderGateway::GetFolderVisible(other));
    // The delete log records the folder under type ID -1, the record type a folder reports for
    // itself.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_InfoTypeID FROM T_DeleteLog WHERE C_InfoGUID = '%1'").arg(guid)).toInt(),
              -1);
}

TEST_F(FolderTest, ExchangingOrdersSwapsBothOrNeither)
{
    const int a = NewFolder(CNoteType, QStringLiteral("A"));
    const int b = NewFolder(CNoteType, QStringLiteral("B"));
    // These are 12 and 13, the next orders after SetUp.
    const int orderA = TFolderGateway::GetFolderOrder(a);
    const int orderB = TFolderGateway::GetFolderOrder(b);
    QList<int> saved;
    {
        // Scoped so this observer is unregistered before the next block installs another.
        TFolderUpdates updates([&](TDomainObject *AObject) { saved.append(AObject->GetKey()); });
        TFolderMapper::ExchangeOrder(a, b);
    }
    // ExchangeOrder saves a first, then b, with one update each.
    EXPECT_EQ(saved, QList<int>({a, b}));
    EXPECT_EQ(TFolderGateway::GetFolderOrder(a), orderB);
    EXPECT_EQ(TFolderGateway::GetFolderOrder(b), orderA);
    // After the swap b has order 12 and a has 13, so b now lists first.
    EXPECT_EQ(Keys(TFolderGateway::FindRoot(CNoteType, dstReader)), QList<int>({b, a, CNoteType}));

    // The second save fails: the first folder keeps its order too.
    {
        // Throws only when b is saved, which happens after a has already been saved in the same
        // exchange.
        TFolderUpdates failing([&](TDomainObject *AObject) {
            if (AObject->GetKey() == b)
                throw EInvalidOperation(QStringLiteral("refused"));
        });
        EXPECT_THROW(TFolderMapper::ExchangeOrder(a, b), EInvalidOperation);
    }
    // a still has orderB: the failed exchange undid a's save as well, and no transaction is left
    // open.
    EXPECT_EQ(TFolderGateway::GetFolderOrder(a), orderB);
    EXPECT_EQ(TFolderGateway::GetFolderOrder(b), orderA);
    EXPECT_FALSE(Conn()->InTransaction());

    // A folder that does not exist is refused before anything is written.
    EXPECT_THROW(TFolderMapper::ExchangeOrder(a, 99999), EInvalidOperation);
    EXPECT_EQ(TFolderGateway::GetFolderOrder(a), orderB);
    // Thirteen rows are eleven defaults plus a and b: none of the failed calls added a folder.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Folder")).toInt(), 13);
}

} // namespace FolderTests
