/*
 * Tests the record base class against a real Firebird data file: the answers of the base
 * descriptor and of two test descriptors, then record defaults, linked contacts and folders,
 * attachments, rich-text comments, cloning and tree order. A favorite-URL type is registered with
 * the tracked mapper and saved to T_FavoriteURL. A task-shaped tree type is used only in memory.
 * The fixture creates one data file per suite, installs the current-connection provider and
 * removes the file at the end, and each TearDown resets the two service hooks. Unregistered
 * descriptors named TContact and TFolder, built on one-row offline data sets, carry rename and
 * delete notices to records.
 */
#include "records/core/InfoObject.h"

#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/mappers/VxModificationTrackObjectMapperBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/RichTextStore.h"
#include "records/core/InfoObjectLists.h"
#include "records/core/InfoObjectServices.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Favorite URLs as a record class of this test: comment and plain-text
// columns, no tree.
class TTestURLClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;
    // The name without the schema prefix; the data file layer adds the prefix, which gives
    // V_FavoriteURL once the layer is registered.
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("FavoriteURL"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Title"); }
    // A fixed type GUID; a test compares its braced, upper-case string form.
    QUuid InfoTypeGUID() const override
    {
        return QUuid::fromString(QStringLiteral("{b3df3288-f6f2-40f3-a0a9-6a03386083ab}"));
    }
    QString InfoTypePluralName() const override { return QStringLiteral("Test URLs"); }
};

// Record type with no members of its own; the macro below pairs it with TTestURLClass.
class TTestURL : public TInfoObject
{
    QAB_DOMAIN_OBJECT(TTestURL)
};

// Tasks as a tree type with an order column (used in memory only).
class TTestTaskClass : public TTestURLClass
{
public:
    using TTestURLClass::TTestURLClass;
    // Overrides the table and name column and adds order and parent columns; with these the class
    // can show as a tree and new records take a default order from their key.
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("Task"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    QString GetOrderFieldName() const override { return QStringLiteral("C_Order"); }
    QString GetParentIDFieldName() const override { return QStringLiteral("C_ParentID"); }
};

class TTestTask : public TInfoObject
{
    QAB_DOMAIN_OBJECT(TTestTask)
};

// Pairs each record type with its descriptor class, so ClassType answers with a descriptor the
// tests can cast to TInfoObjectClass.
QAB_DEFINE_DOMAIN_CLASS_WITH(TTestURL, TInfoObject, TTestURLClass)
QAB_DEFINE_DOMAIN_CLASS_WITH(TTestTask, TInfoObject, TTestTaskClass)

// An object that calls itself a contact (or a folder), on a one-row data
// set, to announce renames and deletions to records.
class TFakeLinkedClass : public TDomainClassOf<class TFakeLinked>
{
public:
    using TDomainClassOf<TFakeLinked>::TDomainClassOf;
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Name"); }
};

// A bare domain object whose descriptor is handed in, not found through a registry.
class TFakeLinked : public TDomainObject
{
public:
    // FClass may start null, but DomainClassType dereferences it, so it must be set before that
    // call.
    explicit TFakeLinked(const TDomainClass *AClass = nullptr) : FClass(AClass) {}
    const TDomainClass &DomainClassType() const override { return *FClass; }
    const TDomainClass *FClass;
};

// Builds an object of the given descriptor on a one-row result with the columns C_ID and C_Name,
// as a record expects of a renamed or deleted contact or folder.
std::unique_ptr<TDomainObject> FakeLinked(const TDomainClass &AClass, int AKey, const QString &AName)
{
    // Built by hand: the descriptor is not registered, so no registry sees it.
    auto *obj = new TFakeLinked(&AClass);
    // Ownership is taken before the query runs, so the object is freed if SetDataHolder or the
    // query throws.
    std::unique_ptr<TDomainObject> owned(obj);
    obj->SetDataHolder(GetCurrConnection()->ExecuteOffline(
        QStringLiteral("SELECT %1 AS C_ID, CAST('%2' AS VARCHAR(64)) AS C_Name FROM RDB$DATABASE").arg(AKey).arg(AName)));
    return owned;
}

// Function-local static: one descriptor per run, created on first use. The contact and folder
// descriptors differ only in class name, yet the rename test shows records treat them as different
// kinds.
const TFakeLinkedClass &FakeContactClass()
{
    static const TFakeLinkedClass cls(QStringLiteral("TContact"), &TDomainObject::ClassType());
    return cls;
}

const TFakeLinkedClass &FakeFolderClass()
{
    static const TFakeLinkedClass cls(QStringLiteral("TFolder"), &TDomainObject::ClassType());
    return cls;
}

// Counts the calls of the record listeners.
struct TListenerLog
{
    // Calls in arrival order; Contacts and Folders log the record's name so a test can see which
    // record fired.
    QStringList Calls;
    void Contacts(TInfoObject *AInfo) { Calls << QStringLiteral("contacts:") + AInfo->GetName(); }
    void Folders(TInfoObject *AInfo) { Calls << QStringLiteral("folders:") + AInfo->GetName(); }
    void Second(TInfoObject *) { Calls << QStringLiteral("second"); }
};

class InfoObjectFileTest : public ::testing::Test
{
protected:
    // Runs once for the suite: the engine and layer are prepared, the DB file class is registered
    // and the provider installed before New creates the file that GetCurrConnection then serves.
    static void SetUpTestSuite()
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        // The tracked mapper stamps the times; it writes no link rows.
        TMapperRegistry::RegisterMapperClass(TTestURL::ClassType(),
                                             DataMapperClassOf<TVxModificationTrackObjectMapperBase>());
        // A new file name per run, kept in FileName so TearDownTestSuite can delete the file.
        FileName() = TFirebirdTestSupport::NewFileName(QStringLiteral("infoobject"));
        TVxDBFileBase::Sole()->New(FileName(), QString());
    }

    static void TearDownTestSuite()
    {
        // The DB file is freed before the provider is cleared and the file removed, so the file is
        // no longer held open when it is deleted.
        TVxDBFileBase::FreeSole();
        SetCurrConnectionProvider({});
        QFile::remove(FileName());
    }

    void TearDown() override
    {
        // Tests set these hooks to lambdas that capture locals; left in place, a later test would
        // call into a finished frame.
        TInfoObjectServices::SetDeletedByOtherUserFunc({});
        TInfoObjectServices::SetAddAttachmentsFunc({});
    }

    // Static storage shared by suite setup, teardown and the tests.
    static QString &FileName()
    {
        static QString name;
        return name;
    }

    // Reads one column of one row straight from T_FavoriteURL, past the record, to see what Save
    // wrote; it expects the row to exist.
    static QVariant ReadColumn(int AKey, const QString &AColumn)
    {
        const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteReader(
            QStringLiteral("SELECT %1 FROM T_FavoriteURL WHERE C_ID = %2").arg(AColumn).arg(AKey));
        rows->DataSet()->First();
        return rows->DataSet()->FieldByName(AColumn)->Value();
    }

    // A named and saved URL, so it has a key and a row.
    static std::unique_ptr<TTestURL> SavedURL(const QString &ATitle)
    {
        auto url = TDomainObject::New<TTestURL>();
        url->SetName(ATitle);
        url->Save();
        return url;
    }
};

} // namespace

// ---------------------------------------------------------------- class answers

TEST(InfoObjectClassTest, BaseAnswersAndAbstractQuestions)
{
    // The descriptor of TInfoObject itself, so only base defaults and abstract errors show.
    const auto &base = static_cast<const TInfoObjectClass &>(TInfoObject::ClassType());
    EXPECT_EQ(base.GetCommentFieldName(), QStringLiteral("C_Comment"));
    EXPECT_EQ(base.GetCommentPlainTextFieldName(), QStringLiteral("C_CommentPlainText"));
    EXPECT_EQ(base.GetAttachmentsFieldName(), QStringLiteral("C_Attachments"));
    EXPECT_EQ(base.GetCommentFieldDisplayName(), QStringLiteral("C&omment"));
    EXPECT_TRUE(base.GetOrderFieldName().isEmpty());
    EXPECT_FALSE(base.CanShowAsTreeView());
    // Fixed image indexes of the base class for deleted, root folder and sub folder nodes, each as
    // plain and as selected.
    EXPECT_EQ((QList<int>{base.ImageIndexOfDeleted(), base.SelectedIndexOfDeleted(), base.ImageIndexOfRootFolder(),
                          base.SelectedIndexOfRootFolder(), base.ImageIndexOfSubFolder(),
                          base.SelectedIndexOfSubFolder()}),
              (QList<int>{20, 20, 43, 43, 18, 19}));
    EXPECT_TRUE(base.GotoShortCut().isEmpty());
    EXPECT_TRUE(base.NewInfoShortCut().isEmpty());
    EXPECT_TRUE(base.AllowSetContacts());
    EXPECT_TRUE(base.AllowSetPriority());
    EXPECT_TRUE(base.GetAbbrFieldNames().isEmpty());

    // Default view settings: details and comment can be toggled but start hidden, and locate or
    // filter is off.
    const TGeneralViewSettingRec view = base.DefaultGeneralViewSetting();
    EXPECT_TRUE(view.AllowToggleShowDetails && view.ShowDetailsAtLeft && view.AllowToggleShowComment &&
                view.AllowSetShowDetailsFieldRange && view.ShowRecordsOfSubFolders);
    EXPECT_FALSE(view.ShowDetails || view.ShowComment || view.AllowLocateOrFilter);
    EXPECT_EQ(view.DetailsCommentHeightPercent, 25.0);
    EXPECT_EQ(view.CommentWidthPercent, 50.0);
    EXPECT_EQ(view.ShowDetailsFieldRange, 0);
    EXPECT_EQ(view.LocateOrFilterType, loftLocate);

    // Type-specific answers have no base value; each of them throws EAbstractError.
    EXPECT_THROW(base.InfoTypeGUID(), EAbstractError);
    EXPECT_THROW(base.InfoTypeName(), EAbstractError);
    EXPECT_THROW(base.InfoTypePluralName(), EAbstractError);
    EXPECT_THROW(base.TitleOfAll(), EAbstractError);
    EXPECT_THROW(base.TitleOfDeleted(), EAbstractError);
    EXPECT_THROW(base.TitleOfMyInfos(), EAbstractError);
    EXPECT_THROW(base.ImageIndex(), EAbstractError);
    EXPECT_THROW(base.ImageIndexOfAll(), EAbstractError);
    EXPECT_THROW(base.SelectedIndexOfAll(), EAbstractError);
    // The error's message text is checked as well.
    try {
        base.InfoTypeGUID();
    } catch (const EAbstractError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Abstract Error"));
    }
}

TEST(InfoObjectClassTest, TablesTreeAndDefaultOrder)
{
    const auto &url = static_cast<const TInfoObjectClass &>(TTestURL::ClassType());
    const auto &task = static_cast<const TInfoObjectClass &>(TTestTask::ClassType());
    // Registered here again because this test has no file fixture; the V_ prefix comes from the
    // layer.
    RegisterDataFileLayer();  // the schema's table prefix
    EXPECT_EQ(url.GetTableName(), QStringLiteral("V_FavoriteURL"));
    EXPECT_EQ(url.GetActualTableName(), QStringLiteral("V_FavoriteURL"));
    // The GUID given in lower case comes back braced and in upper case.
    EXPECT_EQ(url.InfoTypeGUIDString(), QStringLiteral("{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}"));
    // The stretch column defaults to the name column.
    EXPECT_EQ(url.DefaultStretchColumnFieldName(), QStringLiteral("C_Title"));
    EXPECT_EQ(url.RecordTypePluralName(), QStringLiteral("Test URLs"));
    // True for the task type, which names order and parent columns; the base names neither and
    // answers false.
    EXPECT_TRUE(task.CanShowAsTreeView());

    // The order grows linearly with the key: key 0 gives 0, key 3 gives three times the order of
    // key 1.
    EXPECT_EQ(TInfoObjectClass::GetDefaultOrder(0), 0.0);
    EXPECT_DOUBLE_EQ(TInfoObjectClass::GetDefaultOrder(1), 8.371160997540839E298);
    EXPECT_DOUBLE_EQ(TInfoObjectClass::GetDefaultOrder(3), 3 * 8.371160997540839E298);
    // The largest key still gives a finite order: the whole range is used.
    const double top = TInfoObjectClass::GetDefaultOrder(2147483647);
    EXPECT_TRUE(std::isfinite(top));
    EXPECT_GT(top, DBL_MAX * 0.999999);
    EXPECT_LT(TInfoObjectClass::GetDefaultOrder(2147483646), top);
}

// ---------------------------------------------------------------- records in a data file

TEST_F(InfoObjectFileTest, NewRecordDefaultsAndTheirStoredValues)
{
    auto url = TDomainObject::New<TTestURL>();
    // Type and record type IDs agree for this type; the test expects 11.
    EXPECT_EQ(url->InfoTypeID(), 11);
    EXPECT_EQ(url->RecordTypeID(), 11);
    EXPECT_FALSE(url->IsPrivate());
    EXPECT_FALSE(url->OldPrivate());
    EXPECT_FALSE(url->DeletedFlag());
    EXPECT_FALSE(url->AttachmentFlag());
    EXPECT_EQ(url->Priority(), vxpNormal);
    // Creator and modifier start as the data file's current user.
    EXPECT_EQ(url->Creator(), TVxDBFileBase::Sole()->UserID());
    EXPECT_EQ(url->Modifier(), TVxDBFileBase::Sole()->UserID());
    EXPECT_EQ(url->ParentID(), NullID);   // no parent column
    EXPECT_EQ(url->Order(), 0.0);         // no order column
    url->SetOrder(5.0);                   // ignored
    url->SetParentID(4);                  // ignored
    // The link lists are made on first use of Contacts or Folders; until then both objects are
    // null.
    EXPECT_EQ(url->ContactsObject(), nullptr);
    EXPECT_EQ(url->FoldersObject(), nullptr);

    url->SetName(QStringLiteral("Home page"));
    url->SetPriority(vxpHighest);
    url->SetIsPrivate(true);
    EXPECT_FALSE(url->OldPrivate());  // until the row is saved
    url->Save();
    // Save makes the saved private flag the old value, and the record is no longer modified.
    EXPECT_TRUE(url->OldPrivate());
    EXPECT_FALSE(url->GetModified());

    const int key = url->GetKey();
    // Highest priority is stored as 4; the flags are stored as 0 or 1.
    EXPECT_EQ(ReadColumn(key, QStringLiteral("C_Priority")).toInt(), 4);
    EXPECT_EQ(ReadColumn(key, QStringLiteral("C_Private")).toInt(), 1);
    EXPECT_EQ(ReadColumn(key, QStringLiteral("C_DeletedFlag")).toInt(), 0);
    EXPECT_EQ(ReadColumn(key, QStringLiteral("C_AttachmentFlag")).toInt(), 0);

    // A record loaded by key takes both the flag and its old value from the row.
    auto loaded = TDomainObject::New<TTestURL>(key);
    EXPECT_TRUE(loaded->IsPrivate());
    EXPECT_TRUE(loaded->OldPrivate());
    EXPECT_EQ(loaded->Priority(), vxpHighest);
    // OldPrivate keeps the last saved or loaded value while the record is modified; clearing the
    // modified state takes over the current value without writing the row.
    loaded->SetIsPrivate(false);
    EXPECT_TRUE(loaded->OldPrivate());
    loaded->SetModified(false);  // as after a save
    EXPECT_FALSE(loaded->OldPrivate());
}

TEST_F(InfoObjectFileTest, LinkedContactsAndFoldersAsText)
{
    auto url = TDomainObject::New<TTestURL>();
    url->SetName(QStringLiteral("Links"));
    // Add returns the entry's index; a key already in the list returns its existing index and
    // keeps the first name.
    EXPECT_EQ(url->Contacts().Add(20, QStringLiteral("Bert")), 0);
    EXPECT_EQ(url->Contacts().Add(21, QStringLiteral("anna")), 1);
    EXPECT_EQ(url->Contacts().Add(20, QStringLiteral("Other name")), 0);  // no second entry
    // An empty name is shown and stored as Untitled.
    EXPECT_EQ(url->Contacts().Add(22, QString()), 2);
    url->Folders().Add(12, QStringLiteral("Work"), false);
    url->Folders().Add(7, QStringLiteral("Home"), false);
    url->SetCategories({QStringLiteral("Business"), QStringLiteral("Travel")});
    // Any change to the list marks the contacts modified until Save.
    EXPECT_TRUE(url->ContactsModified());
    url->Save();

    const int key = url->GetKey();
    // The stored texts keep insertion order: names are joined by a comma and a space, folder keys
    // by a bare comma.
    EXPECT_EQ(ReadColumn(key, QStringLiteral("C_Contacts")).toString(), QStringLiteral("Bert, anna, Untitled"));
    EXPECT_EQ(ReadColumn(key, QStringLiteral("C_Folders")).toString(), QStringLiteral("12,7"));
    EXPECT_EQ(ReadColumn(key, QStringLiteral("C_Categories")).toString(), QStringLiteral("Business, Travel"));
    // Names() sorts without regard to case, while NameArray keeps insertion order.
    EXPECT_EQ(url->Contacts().Names(), QStringLiteral("anna, Bert, Untitled"));
    EXPECT_EQ(url->Contacts().NameArray(), (QStringList{"Bert", "anna", "Untitled"}));
    EXPECT_EQ(url->Folders().IDs(), (QList<int>{12, 7}));
    EXPECT_FALSE(url->ContactsModified());
    EXPECT_FALSE(url->FoldersModified());

    // The texts are cut before the entry that would overflow the column.
    QList<int> ids;
    // 60 keys take 8 characters each with the comma, 479 characters in all, more than the column
    // holds.
    for (int i = 0; i < 60; ++i)
        ids << 1000000 + i;  // 7 digits and a comma each
    url->SetFolderIDs(ids);
    const QString folders = url->FolderIDs();
    // 32 entries take 32 * 8 - 1 = 255 characters and a 33rd would make 263, so the text ends at
    // the 32nd key, 1000031.
    EXPECT_EQ(folders.size(), 32 * 8 - 1);
    EXPECT_TRUE(folders.endsWith(QStringLiteral("1000031")));
    QStringList names;
    // 100 names of 8 characters each with the separator; 64 take 64 * 8 - 2 = 510 characters and a
    // 65th would make 518, so 64 are kept.
    for (int i = 0; i < 100; ++i)
        names << QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0'));  // 6 characters and ", "
    url->SetContactNames(names);
    EXPECT_EQ(url->ContactNames().size(), 64 * 8 - 2);
    // An empty list gives an empty text.
    url->SetContactNames({});
    EXPECT_TRUE(url->ContactNames().isEmpty());
}

TEST_F(InfoObjectFileTest, FoldersDeletedByOthersFallBackToTheDefaultFolder)
{
    auto url = TDomainObject::New<TTestURL>();
    url->SetName(QStringLiteral("Lonely"));
    url->Folders().Add(12, QStringLiteral("Gone"), false);
    url->Folders().Add(13, QStringLiteral("Gone too"), false);
    QList<int> asked;
    // During Save the hook is asked which of the listed keys another user deleted; this one
    // answers that every folder asked about is gone.
    TInfoObjectServices::SetDeletedByOtherUserFunc(
        [&](const QString &AClassName, const QList<int> &AIDs, bool ACountRecycled) {
            // Any other class name gets an empty answer, so nothing of that kind counts as
            // deleted.
            if (AClassName != QStringLiteral("TFolder"))
                return QList<int>{};
            // Folders are asked about without counting recycled ones.
            EXPECT_FALSE(ACountRecycled);
            asked = AIDs;
            return AIDs;
        });
    url->Save();
    // The hook got the folder keys in list order.
    EXPECT_EQ(asked, (QList<int>{12, 13}));
    // With every folder gone the record falls back to the type's default folder, marked default
    // and named Default Group; the stored text holds only its key.
    const int defaultFolder = TInfoObjectServices::DefaultFolderID(11);
    ASSERT_NE(defaultFolder, NullID);
    EXPECT_EQ(url->Folders().IDs(), (QList<int>{defaultFolder}));
    EXPECT_TRUE(url->Folders().GetInfoFolder(0)->IsDefault());
    EXPECT_EQ(url->Folders().GetInfoFolder(0)->Name(), QStringLiteral("Default Group"));
    EXPECT_EQ(ReadColumn(url->GetKey(), QStringLiteral("C_Folders")).toString(), QString::number(defaultFolder));
}

TEST_F(InfoObjectFileTest, SavedLinksLoadOnFirstUseWithoutListenerCalls)
{
    auto saved = SavedURL(QStringLiteral("Loaded"));
    const int defaultFolder = TInfoObjectServices::DefaultFolderID(11);
    TkwConnectionBase *conn = GetCurrConnection();
    // A folder link row is written straight to the table, outside the record, so only a load can
    // find it.
    conn->BeginTrans();
    conn->ExecuteNonQuery(
        QStringLiteral("INSERT INTO V_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (11, %1, %2)")
            .arg(saved->GetKey())
            .arg(defaultFolder));
    conn->CommitTrans();

    // A fresh load of the same key, with a folder listener attached before the folder list exists.
    auto url = TDomainObject::New<TTestURL>(saved->GetKey());
    TListenerLog log;
    url->AttachFoldersModifiedEvent(TInfoObjectNotifyEvent(&log, &TListenerLog::Folders));
    EXPECT_EQ(url->FoldersObject(), nullptr);
    // First use of Folders loads the saved link rows; loading neither marks the record modified
    // nor calls a listener.
    EXPECT_EQ(url->Folders().IDs(), (QList<int>{defaultFolder}));
    EXPECT_TRUE(url->Folders().GetInfoFolder(0)->IsDefault());
    EXPECT_EQ(url->Folders().GetInfoFolder(0)->Name(), QStringLiteral("Default Group"));
    EXPECT_FALSE(url->FoldersModified());
    EXPECT_FALSE(url->GetModified());
    EXPECT_TRUE(log.Calls.isEmpty());
    // No contact rows were written, so the contact list loads empty.
    EXPECT_TRUE(url->Contacts().IDs().isEmpty());

    // A copy of the folder entry forgets the default mark.
    std::unique_ptr<TObject> copy = url->Folders().CloneItem(0);
    EXPECT_FALSE(static_cast<TInfoFolder *>(copy.get())->IsDefault());
}

TEST_F(InfoObjectFileTest, ListenersFollowRenamedAndDeletedLinkedRecords)
{
    auto url = TDomainObject::New<TTestURL>();
    url->SetName(QStringLiteral("Watcher"));
    TListenerLog log;
    // Two contact listeners and one folder listener; each contact change calls both contact
    // listeners in the order they were attached.
    url->AttachContactsModifiedEvent(TInfoObjectNotifyEvent(&log, &TListenerLog::Contacts));
    url->AttachContactsModifiedEvent(TInfoObjectNotifyEvent(&log, &TListenerLog::Second));
    url->AttachFoldersModifiedEvent(TInfoObjectNotifyEvent(&log, &TListenerLog::Folders));
    url->Contacts().Add(42, QStringLiteral("Bert"));
    url->Contacts().Add(43, QStringLiteral("Carl"));
    // Each Add fires the contact listeners once.
    EXPECT_EQ(log.Calls, (QStringList{"contacts:Watcher", "second", "contacts:Watcher", "second"}));
    log.Calls.clear();

    // A rename notice for a contact key in the list changes that name and fires the listeners
    // once; the object the notice carries dies after the call.
    url->DomainUpdated(FakeLinked(FakeContactClass(), 42, QStringLiteral("Bertha")).get());
    EXPECT_EQ(url->Contacts().NameArray(), (QStringList{"Bertha", "Carl"}));
    EXPECT_EQ(log.Calls, (QStringList{"contacts:Watcher", "second"}));
    log.Calls.clear();

    // Detach finds the listener by the same object and method pair used to attach it.
    url->DetachContactsModifiedEvent(TInfoObjectNotifyEvent(&log, &TListenerLog::Second));
    // A delete notice removes that contact, and only the listener still attached fires.
    url->DomainDeleted(FakeLinked(FakeContactClass(), 43, QStringLiteral("Carl")).get());
    EXPECT_EQ(url->Contacts().IDs(), (QList<int>{42}));
    EXPECT_EQ(log.Calls, (QStringList{"contacts:Watcher"}));
    log.Calls.clear();

    // Folders: the folder list does not exist yet, so nothing happens.
    url->DomainUpdated(FakeLinked(FakeFolderClass(), 42, QStringLiteral("Folder")).get());
    EXPECT_TRUE(log.Calls.isEmpty());
    EXPECT_EQ(url->FoldersObject(), nullptr);
    // Adding the entry makes the folder list and fires the folder listener, so the log is cleared
    // after it.
    url->Folders().Add(42, QStringLiteral("Old"), false);
    log.Calls.clear();
    // Now the rename reaches the folder entry of key 42 and fires only the folder listener.
    url->DomainUpdated(FakeLinked(FakeFolderClass(), 42, QStringLiteral("New")).get());
    EXPECT_EQ(url->Folders().NameArray(), (QStringList{"New"}));
    EXPECT_EQ(log.Calls, (QStringList{"folders:Watcher"}));
    EXPECT_EQ(url->Contacts().NameArray(), (QStringList{"Bertha"}));  // same key, other kind

    // The new name reaches the text column with the next save.
    url->Save();
    EXPECT_EQ(ReadColumn(url->GetKey(), QStringLiteral("C_Contacts")).toString(), QStringLiteral("Bertha"));
}

TEST_F(InfoObjectFileTest, AttachmentsTextAndFlag)
{
    auto url = TDomainObject::New<TTestURL>();
    url->SetName(QStringLiteral("Files"));
    // Blank lines and spaces at both ends are trimmed; the flag is set because a keys line follows
    // the path.
    url->SetAttachments(QStringLiteral("\r\n  /tmp/manual.pdf\r\n?Keys=0\r\n \t"));
    EXPECT_EQ(url->Attachments(), QStringLiteral("/tmp/manual.pdf\r\n?Keys=0"));
    EXPECT_TRUE(url->AttachmentFlag());
    url->Save();
    EXPECT_EQ(ReadColumn(url->GetKey(), QStringLiteral("C_AttachmentFlag")).toInt(), 1);

    // A text without a valid keys line holds no attachment.
    url->SetAttachments(QStringLiteral("/tmp/manual.pdf"));
    EXPECT_FALSE(url->AttachmentFlag());
    // A text of whitespace only makes the column null rather than empty, and Save writes that
    // null.
    url->SetAttachments(QStringLiteral(" \r\n\t "));
    EXPECT_TRUE(url->FieldByName(QStringLiteral("C_Attachments"))->IsNull());
    EXPECT_FALSE(url->AttachmentFlag());
    url->Save();
    EXPECT_TRUE(ReadColumn(url->GetKey(), QStringLiteral("C_Attachments")).isNull());
    EXPECT_EQ(ReadColumn(url->GetKey(), QStringLiteral("C_AttachmentFlag")).toInt(), 0);

    // Adding files: nothing without a chooser; a chooser's link is stored.
    EXPECT_FALSE(url->InsertLinkToFile());
    bool askedForLink = false;
    // The hook gets the record's attachment list and whether a link is wanted; here it adds a link
    // and returns AddLink's result.
    TInfoObjectServices::SetAddAttachmentsFunc([&](TkwAttachmentListEx &AList, bool ALink) {
        askedForLink = ALink;
        return AList.AddLink(QStringLiteral("/tmp/plan.odt"));
    });
    EXPECT_TRUE(url->InsertLinkToFile());
    EXPECT_TRUE(askedForLink);
    // The list's text form, the path and then the keys line, becomes the attachments text.
    EXPECT_TRUE(url->Attachments().startsWith(QStringLiteral("/tmp/plan.odt\r\n?Keys=0")));
    EXPECT_TRUE(url->AttachmentFlag());
    // A hook answering -1 makes InsertAttachFile report failure.
    TInfoObjectServices::SetAddAttachmentsFunc([](TkwAttachmentListEx &, bool) { return -1; });
    EXPECT_FALSE(url->InsertAttachFile());
}

TEST_F(InfoObjectFileTest, RichTextCommentAndItsPlainText)
{
    auto url = TDomainObject::New<TTestURL>();
    url->SetName(QStringLiteral("Commented"));
    // Setting the HTML also gives the plain text: tags dropped, leading spaces trimmed, paragraphs
    // joined by a newline.
    url->SetCommentHtml(QStringLiteral("<p>  Call <b>Anna</b> first</p><p>then Bert</p>"));
    EXPECT_EQ(url->CommentPlainText(), QStringLiteral("Call Anna first\nthen Bert"));
    url->Save();
    const int key = url->GetKey();
    // Save writes the plain text to a column of its own.
    EXPECT_EQ(ReadColumn(key, QStringLiteral("C_CommentPlainText")).toString(),
              QStringLiteral("Call Anna first\nthen Bert"));

    auto loaded = TDomainObject::New<TTestURL>(key);
    ASSERT_NE(loaded->CommentField(), nullptr);
    // The comment column holds the rich-text store's format, which IsStoredRichText recognises,
    // not the HTML.
    EXPECT_TRUE(TRichTextStore::IsStoredRichText(loaded->CommentField()->AsBytes()));
    EXPECT_TRUE(loaded->CommentHtml().contains(QStringLiteral("Anna")));
    EXPECT_EQ(loaded->CommentText(), QStringLiteral("Call Anna first\nthen Bert"));
    // The URL type has no parent column, so it has no parent field.
    EXPECT_EQ(loaded->ParentIDField(), nullptr);

    // Damaged comment data: no plain text, no crash; the store says why.
    loaded->CommentField()->SetAsBytes(TRichTextStore::Marker() + QByteArray("\0\0\0\x09garbage!!", 13));
    // On unreadable data the plain text is empty, while CommentHtml throws ERichTextError.
    EXPECT_TRUE(loaded->CommentPlainText().isEmpty());
    EXPECT_THROW(loaded->CommentHtml(), ERichTextError);
    // An empty HTML makes the comment column null, and the plain text is empty again.
    loaded->SetCommentHtml(QString());
    EXPECT_TRUE(loaded->CommentField()->IsNull());
    EXPECT_TRUE(loaded->CommentPlainText().isEmpty());
}

TEST_F(InfoObjectFileTest, CopyKeepsLinksAndClonesAttachments)
{
    auto url = TDomainObject::New<TTestURL>();
    url->SetName(QStringLiteral("Original"));
    url->Contacts().Add(42, QStringLiteral("Bert"));
    url->Folders().Add(12, QStringLiteral("Work"), true);
    url->SetAttachments(QStringLiteral("manual.pdf\r\n/tmp/link.txt\r\n?Keys=7,0"));
    url->Save();

    // Clone(false) gives an object of the same type, which the dynamic_cast checks.
    std::unique_ptr<TDomainObject> copied = url->Clone(false);
    auto *copy = dynamic_cast<TTestURL *>(copied.get());
    ASSERT_NE(copy, nullptr);
    // The links are copied by key, but the copy's folder entry is not marked default.
    EXPECT_EQ(copy->Contacts().IDs(), (QList<int>{42}));
    EXPECT_EQ(copy->Folders().IDs(), (QList<int>{12}));
    EXPECT_FALSE(copy->Folders().GetInfoFolder(0)->IsDefault());
    // Parsing the copy's text shows it is marked as a clone and keeps both entries.
    TkwAttachmentListEx list;
    list.SetAsString(copy->Attachments());
    EXPECT_TRUE(list.GetIsClone());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetExistsAttachmentKeys(), (QList<int>{7}));
    EXPECT_TRUE(copy->AttachmentFlag());

    // The name gets the prefix Copy of.
    copy->SetNameAsCopy();
    EXPECT_EQ(copy->GetName(), QStringLiteral("Copy of Original"));
}

TEST_F(InfoObjectFileTest, NewTreeRecordGetsTheDefaultOrderOfItsKey)
{
    auto task = TDomainObject::New<TTestTask>();
    EXPECT_EQ(task->ParentID(), NullID);
    // The first key set on a new record without an order gives the default order of that key,
    // three times that of key 1.
    task->SetKey(3);
    EXPECT_DOUBLE_EQ(task->Order(), 3 * 8.371160997540839E298);
    task->SetKey(4);  // no longer new: the order stays
    EXPECT_DOUBLE_EQ(task->Order(), 3 * 8.371160997540839E298);

    auto ordered = TDomainObject::New<TTestTask>();
    // An order and a parent set beforehand are kept when the key arrives.
    ordered->SetOrder(1.5);
    ordered->SetParentID(9);
    ordered->SetKey(3);
    EXPECT_EQ(ordered->Order(), 1.5);
    EXPECT_EQ(ordered->ParentID(), 9);
    // NullID as parent makes the parent column null.
    ordered->SetParentID(NullID);
    EXPECT_TRUE(ordered->ParentIDField()->IsNull());
}
