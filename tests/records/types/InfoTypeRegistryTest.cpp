/*
 * Checks the record type registry and the manager that matches a data file's type rows to those
 * classes. The first two tests use only the in-process registry. They show that repeating start-up
 * registration changes nothing, that classes are keyed by braced upper-case GUID text, and that a
 * class with a GUID already present replaces the earlier class in its slot. The fixture tests read
 * a new file through TInfoTypeMgr, checking keys, GUIDs, names, default folders and the cached
 * default-folder rows. The last test follows the sole file through New, Close, Open and FreeSole,
 * and watches the manager fill and empty with it.
 */
#include "records/types/InfoTypeRegistry.h"

#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/Task.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/KwUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/types/Folder.h"
#include "records/types/InfoType.h"
#include "records/types/InfoTypeMgr.h"
#include "records/notes/Note.h"
#include "records/RecordsLayer.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace {

// A GUID that no registered class uses; the tests rely only on that.
const QUuid CUnknownGUID = QUuid::fromString(QStringLiteral("{0D2C3F1E-9A57-4B7C-8E21-6C4F0A9B3D58}"));

// Callers pass only record class descriptors, which the static_cast assumes.
const TInfoObjectClass &InfoClassOf(const TDomainClass &AClass)
{
    return static_cast<const TInfoObjectClass &>(AClass);
}

// The record classes the registry lists, by name.
QStringList RegisteredClassNames()
{
    QStringList names;
    // A null entry shows as "(none)", so a gap in the registry would show up in the comparison.
    for (const TInfoObjectClass *infoClass : TInfoTypeRegistry::GetInfoTypes())
        names.append(infoClass ? infoClass->ClassName() : QStringLiteral("(none)"));
    return names;
}

// Each name's position plus one is its type key in a new file, as the manager tests check.
const QStringList CRecordClassesInIDOrder = {
    QStringLiteral("TContact"),    QStringLiteral("TEvent"),       QStringLiteral("TTask"),
    QStringLiteral("TDiary"),      QStringLiteral("TNote"),        QStringLiteral("TStickyNote"),
    QStringLiteral("TPassword"),   QStringLiteral("TSoftRegCode"), QStringLiteral("TEmailAccount"),
    QStringLiteral("TFTPAccount"), QStringLiteral("TFavoriteURL")};

// The order of registration while the program starts: the records layer's
// nine in the order of their IDs, then the calendar layer's events and tasks.
const QStringList CRecordClassesInRegistrationOrder = {
    QStringLiteral("TContact"),      QStringLiteral("TDiary"),      QStringLiteral("TNote"),
    QStringLiteral("TStickyNote"),   QStringLiteral("TPassword"),   QStringLiteral("TSoftRegCode"),
    QStringLiteral("TEmailAccount"), QStringLiteral("TFTPAccount"), QStringLiteral("TFavoriteURL"),
    QStringLiteral("TEvent"),        QStringLiteral("TTask")};

// The registered class of that name; nullptr when none is.
const TInfoObjectClass *RegisteredClass(const QString &AClassName)
{
    // Linear scan; the first exact, case-sensitive name match wins.
    for (const TInfoObjectClass *infoClass : TInfoTypeRegistry::GetInfoTypes())
        if (infoClass && infoClass->ClassName() == AClassName)
            return infoClass;
    return nullptr;
}

// The program's start-up: the records layer, then the calendar layer's types.
void RegisterRecordTypes()
{
    // The records layer comes first, as the registration-order list expects.
    RegisterRecordsLayer();
    RegisterEvents();
    RegisterTasks();
}

} // namespace

// ----------------------------------------------------------------- registry

TEST(InfoTypeRegistryTest, StartUpRegistersTheElevenTypesUnderTheirBracedUpperCaseGUIDs)
{
    RegisterRecordTypes();
    RegisterRecordTypes();  // twice changes nothing
    // The registry's list and map are still intact after this call, as the checks below show.
    UnregisterRecordsLayer();

    // Classes are listed in registration order, not key order.
    EXPECT_EQ(RegisteredClassNames(), CRecordClassesInRegistrationOrder);
    const TInfoClassMap &map = TInfoTypeRegistry::GetGUIDInfoClassMap();
    ASSERT_EQ(map.Count(), 11);
    for (int i = 0; i < map.Count(); ++i) {
        const TInfoObjectClass *infoClass = map.ClassAt(i);
        ASSERT_NE(infoClass, nullptr);
        // Each map key is the class's GUID written as braced upper-case text.
        EXPECT_EQ(map.KeyAt(i), infoClass->InfoTypeGUID().toString(QUuid::WithBraces).toUpper());
        EXPECT_EQ(TInfoTypeRegistry::GetInfoClass(infoClass->InfoTypeGUID()), infoClass);
    }
    EXPECT_EQ(TInfoTypeRegistry::GetInfoClass(CUnknownGUID), nullptr);
    // A null GUID finds nothing.
    EXPECT_EQ(TInfoTypeRegistry::GetInfoClass(QUuid()), nullptr);
    // Keys compare case-sensitively: only the key form finds a class.
    EXPECT_EQ(map.Get(map.KeyAt(4).toLower()), nullptr);
    // Index 11 is one past the last of the 11 entries.
    EXPECT_THROW(map.KeyAt(11), EArgumentOutOfRangeException);
}

TEST(InfoTypeRegistryTest, AClassWithARegisteredGUIDReplacesTheFirstInPlace)
{
    RegisterRecordTypes();
    UnregisterRecordsLayer();
    // A second descriptor of the note class under another name. It is static so it outlives the
    // registry entry that points at it.
    static const TDomainClassOf<TNote, TNoteClass> otherNote(QStringLiteral("TOtherNote"),
                                                              &TInfoObject::ClassType());
    const QUuid noteGUID = InfoClassOf(TNote::ClassType()).InfoTypeGUID();

    // Registering a class whose GUID is already present replaces the entry at that position
    // instead of appending, so the count stays 11.
    TInfoTypeRegistry::RegisterInfoType(otherNote);
    QStringList expected = CRecordClassesInRegistrationOrder;
    expected[expected.indexOf(QStringLiteral("TNote"))] = QStringLiteral("TOtherNote");
    EXPECT_EQ(RegisteredClassNames(), expected);
    EXPECT_EQ(TInfoTypeRegistry::GetInfoClass(noteGUID), &otherNote);

    // Registering the original note class again restores the list for the tests that follow.
    TInfoTypeRegistry::RegisterInfoType(InfoClassOf(TNote::ClassType()));
    EXPECT_EQ(RegisteredClassNames(), CRecordClassesInRegistrationOrder);
}

// ----------------------------------------------------------- on a data file

using InfoTypeMgrTest = RecordTypesFileTest;

TEST_F(InfoTypeMgrTest, KnowsEveryRecordTypeOfANewFileByKeyAndGUID)
{
    // The fixture has a new file open, so the manager already holds its eleven type rows.
    const TInfoTypeMgr *mgr = TInfoTypeMgr::Sole(false);
    ASSERT_NE(mgr, nullptr);
    ASSERT_EQ(mgr->Count(), 11);
    ASSERT_EQ(TInfoTypeRegistry::GetInfoTypes().size(), 11);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(CRecordClassesInIDOrder.at(i).toStdString());
        const TInfoObjectClass *infoClass = RegisteredClass(CRecordClassesInIDOrder.at(i));
        ASSERT_NE(infoClass, nullptr);
        const int id = i + 1;
        // In the order the query gives them, which is key order in a new file.
        TInfoType *type = mgr->GetInfoType(i);
        EXPECT_EQ(type->GetKey(), id);
        EXPECT_EQ(type->InfoClass(), infoClass);
        EXPECT_EQ(type->InfoTypeGUID(), infoClass->InfoTypeGUID());
        EXPECT_EQ(mgr->ItemByInfoTypeID(id), type);
        EXPECT_EQ(mgr->ItemByInfoTypeGUID(infoClass->InfoTypeGUID()), type);
        const QString guidText = infoClass->InfoTypeGUID().toString(QUuid::WithBraces);
        // Unlike the registry's map, the manager's GUID-text lookup ignores letter case.
        EXPECT_EQ(mgr->ItemByInfoTypeGUIDString(guidText.toUpper()), type);
        EXPECT_EQ(mgr->ItemByInfoTypeGUIDString(guidText.toLower()), type);
        EXPECT_EQ(mgr->GetInfoClass(id), infoClass);
        // The record base asks the manager.
        EXPECT_EQ(infoClass->InfoTypeID(), id);
        EXPECT_EQ(infoClass->RecordTypeID(), id);
    }
}

TEST_F(InfoTypeMgrTest, TheRecordTypeIconListShowsEveryTypeOfTheFile)
{
    TImageComboBoxProperties items;
    // The stale item shows that filling clears the list first: the count is 11, not 12.
    items.Add(QStringLiteral("old"), 99);
    TVxUtils::FillInfoTypeIconList(items);
    ASSERT_EQ(items.Count(), 11);
    for (int i = 0; i < 11; ++i) {
        const TInfoObjectClass *infoClass = RegisteredClass(CRecordClassesInIDOrder.at(i));
        ASSERT_NE(infoClass, nullptr);
        EXPECT_EQ(items.Item(i).Description, infoClass->InfoTypeName());
        // Each item carries the type key as its value and the type name as its text.
        EXPECT_EQ(items.Item(i).Value.toInt(), i + 1);
        EXPECT_EQ(items.Item(i).ImageIndex, infoClass->ImageIndex());
    }
    // The first item, contacts, uses the contact image.
    EXPECT_EQ(items.Item(0).ImageIndex, TImagesStore::ImageIndexOfContact());
}

TEST_F(InfoTypeMgrTest, UnknownKeysGUIDsAndNamesGiveNothing)
{
    const TInfoTypeMgr *mgr = TInfoTypeMgr::Sole(false);
    ASSERT_NE(mgr, nullptr);
    // Keys 0, -1 and anything past 11 find nothing, while GetInfoType, indexed from 0, throws
    // instead.
    EXPECT_EQ(mgr->ItemByInfoTypeID(0), nullptr);
    EXPECT_EQ(mgr->ItemByInfoTypeID(12), nullptr);
    EXPECT_EQ(mgr->ItemByInfoTypeID(-1), nullptr);
    EXPECT_EQ(mgr->GetInfoClass(12), nullptr);
    EXPECT_EQ(mgr->ItemByInfoTypeGUID(CUnknownGUID), nullptr);
    EXPECT_EQ(mgr->ItemByInfoTypeGUIDString(QString()), nullptr);
    // Text without braces finds no type, even with the same digits as a GUID the file holds.
    EXPECT_EQ(mgr->ItemByInfoTypeGUIDString(QStringLiteral("F0E23D57-9C71-416C-ACF2-188CD6A1F961")), nullptr);
    EXPECT_THROW(mgr->GetInfoType(11), EArgumentOutOfRangeException);
    EXPECT_THROW(mgr->GetInfoType(-1), EArgumentOutOfRangeException);

    // Names match ignoring case, and an unknown name leaves nullptr in its slot, so the result has
    // one entry per name, in input order.
    const QList<const TInfoObjectClass *> classes =
        mgr->GetInfoClasses({QStringLiteral("tnote"), QStringLiteral("TCONTACT"), QStringLiteral("TNoSuchInfo"),
                             QStringLiteral("TTask")});
    ASSERT_EQ(classes.size(), 4);
    EXPECT_EQ(classes.at(0), &TNote::ClassType());
    EXPECT_EQ(classes.at(1), &TContact::ClassType());
    EXPECT_EQ(classes.at(2), nullptr);
    EXPECT_EQ(classes.at(3), &TTask::ClassType());
    EXPECT_TRUE(mgr->GetInfoClasses({}).isEmpty());
}

TEST_F(InfoTypeMgrTest, EveryTypeHasItsDefaultFolderShownAsDefaultGroup)
{
    const TInfoTypeMgr *mgr = TInfoTypeMgr::Sole(false);
    ASSERT_NE(mgr, nullptr);
    for (int id = 1; id <= 11; ++id) {
        SCOPED_TRACE(id);
        const TDefaultFolderInfo folder = mgr->GetDefaultFolder(id);
        EXPECT_EQ(folder.ID, id);  // a new file numbers them as the types
        EXPECT_EQ(folder.Name, QStringLiteral("Default Group"));
        EXPECT_EQ(mgr->GetDefaultFolderID(id), id);
        EXPECT_EQ(mgr->GetDefaultFolderName(id), QStringLiteral("Default Group"));
    }
    // The static form takes the class and gives the same default name.
    EXPECT_EQ(TInfoTypeMgr::GetDefaultFolderName(InfoClassOf(TNote::ClassType())), QStringLiteral("Default Group"));
    // With no type 12, the result is NullID and an empty name rather than an exception.
    const TDefaultFolderInfo none = mgr->GetDefaultFolder(12);
    EXPECT_EQ(none.ID, NullID);
    EXPECT_TRUE(none.Name.isEmpty());
    EXPECT_TRUE(mgr->GetDefaultFolderName(12).isEmpty());
}

TEST_F(InfoTypeMgrTest, RenamingARootFolderUpdatesTheCachedRowOfItsTypeWithoutWritingIt)
{
    TInfoTypeMgr *mgr = TInfoTypeMgr::Sole(false);
    ASSERT_NE(mgr, nullptr);
    // DefaultFolders holds a cached data set with one default-folder row per type, located by
    // C_InfoTypeID.
    ASSERT_TRUE(mgr->DefaultFolders());
    TDataSet *rows = mgr->DefaultFolders()->DataSet();
    // Moves the cache's cursor to the type's row and reads its cached name; the EXPECT flags a
    // missing row.
    auto cachedName = [rows](int AInfoTypeID) {
        EXPECT_TRUE(rows->Locate(QStringLiteral("C_InfoTypeID"), Variant(AInfoTypeID)));
        return rows->FieldByName(QStringLiteral("C_Name"))->AsString();
    };
    ASSERT_TRUE(cachedName(5).isEmpty());

    // A root folder of notes and a folder beneath it.
    std::unique_ptr<TFolder> root = TDomainObject::New<TFolder>();
    root->SetInfoTypeID(5);
    root->SetName(QStringLiteral("Archive"));
    root->Save();  // an insert: not followed
    EXPECT_TRUE(cachedName(5).isEmpty());
    std::unique_ptr<TFolder> sub = TDomainObject::New<TFolder>();
    sub->SetInfoTypeID(5);
    sub->SetParentID(root->GetKey());
    sub->SetName(QStringLiteral("Old"));
    sub->Save();

    // Renaming a sub-folder leaves the cache alone; only root folders are followed.
    sub->SetName(QStringLiteral("Older"));
    sub->Save();
    EXPECT_TRUE(cachedName(5).isEmpty());

    root->SetName(QStringLiteral("Projects"));
    root->Save();
    // Renaming a root folder of type 5 puts its name into type 5's cached row, and type 4's row is
    // left unchanged.
    EXPECT_EQ(cachedName(5), QStringLiteral("Projects"));
    EXPECT_TRUE(cachedName(4).isEmpty());
    // Only the cache changed: the default folder's row keeps its name.
    const IDataSetSourcePtr stored = TVxDBFileBase::Sole()->Conn()->ExecuteQuery(
        QStringLiteral("SELECT C_Name FROM T_Folder WHERE C_ID = 5"), dstReader);
    ASSERT_FALSE(stored->Eof());
    EXPECT_TRUE(stored->FieldByName(QStringLiteral("C_Name"))->IsNull());
    // The shown default name does not come from the cache.
    EXPECT_EQ(mgr->GetDefaultFolder(5).Name, QStringLiteral("Default Group"));
}

TEST_F(InfoTypeMgrTest, ARecordTypeRowFollowsItsGUIDColumn)
{
    // A new type row has no GUID set, so it maps to no class.
    std::unique_ptr<TInfoType> type = TDomainObject::New<TInfoType>();
    EXPECT_EQ(type->InfoClass(), nullptr);

    // Setting the GUID stores it in the column as braced upper-case text.
    type->SetInfoTypeGUID(InfoClassOf(TTask::ClassType()).InfoTypeGUID());
    EXPECT_EQ(type->InfoClass(), &TTask::ClassType());
    EXPECT_EQ(type->FieldByName(QStringLiteral("C_InfoTypeGUID"))->AsString(),
              QStringLiteral("{47666590-780C-470F-B438-15A3C1AA6DCD}"));

    // Written as text in another spelling, the column still names the note.
    type->FieldByName(QStringLiteral("C_InfoTypeGUID"))
        ->SetAsString(QStringLiteral("{f0e23d57-9c71-416c-acf2-188cd6a1f961}"));
    // Writing the column directly also changes the class, and lower-case text still matches.
    EXPECT_EQ(type->InfoClass(), &TNote::ClassType());
    EXPECT_EQ(type->InfoTypeGUID(), InfoClassOf(TNote::ClassType()).InfoTypeGUID());

    type->FieldByName(QStringLiteral("C_InfoTypeGUID"))->SetAsString(QStringLiteral("no GUID"));
    EXPECT_EQ(type->InfoClass(), nullptr);
    // Text that is not a GUID maps to no class. InfoTypeGUID throws, while TryGetInfoTypeGUID
    // returns false and leaves its argument unchanged.
    EXPECT_THROW(type->InfoTypeGUID(), EConvertError);
    QUuid guid = CUnknownGUID;
    EXPECT_FALSE(type->TryGetInfoTypeGUID(guid));
    EXPECT_EQ(guid, CUnknownGUID);

    // A well-formed GUID that no class uses also gives nullptr.
    type->SetInfoTypeGUID(CUnknownGUID);
    EXPECT_EQ(type->InfoClass(), nullptr);
}

// --------------------------------------------------- following the sole file

TEST(InfoTypeMgrFileTest, FilledWhileTheSoleFileIsOpenAndEmptyOtherwise)
{
    // Uses the same start-up as the folder tests but no fixture, so the manager can be seen before
    // any file exists.
    TFirebirdTestSupport::PrepareEngine();
    RegisterDataFileLayer();
    RegisterRecordTypes();
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    TVxDBFileBase::InstallCurrConnectionProvider();
    TInfoTypeMgr *mgr = TInfoTypeMgr::Sole(false);
    ASSERT_NE(mgr, nullptr);
    // With no file open there are no types, and default-folder lookups give NullID.
    EXPECT_EQ(mgr->Count(), 0);
    EXPECT_EQ(mgr->GetDefaultFolderID(4), NullID);

    const QString path = TFirebirdTestSupport::NewFileName(QStringLiteral("infotypes"));
    TVxDBFileBase::Sole()->New(path, QString());
    EXPECT_EQ(mgr->Count(), 11);
    EXPECT_EQ(mgr->GetDefaultFolderID(4), 4);
    // Now that a file is open, the note class's key comes from it.
    EXPECT_EQ(InfoClassOf(TNote::ClassType()).InfoTypeID(), 5);

    // Another file object's calls change nothing.
    std::unique_ptr<TVxDBFileBase> other = TVxDBFileBase::NewOfSoleClass();
    // Close and open calls from a file other than the sole one leave the manager unchanged.
    mgr->DBFileClosed(other.get());
    EXPECT_EQ(mgr->Count(), 11);

    // Closing the sole file empties the manager and drops the cached default folders.
    TVxDBFileBase::Sole()->Close();
    EXPECT_EQ(mgr->Count(), 0);
    EXPECT_EQ(mgr->GetDefaultFolderID(4), NullID);
    EXPECT_FALSE(mgr->DefaultFolders());
    mgr->DBFileOpened(other.get());
    EXPECT_EQ(mgr->Count(), 0);

    // Reopening the same path fills the manager again from the stored rows.
    TVxDBFileBase::Sole()->Open(path, QString());
    EXPECT_EQ(mgr->Count(), 11);
    EXPECT_EQ(mgr->GetInfoClass(5), &TNote::ClassType());

    // Freeing the sole file empties the manager just as closing does. The test then undoes its
    // registrations and deletes the file.
    TVxDBFileBase::FreeSole();
    EXPECT_EQ(mgr->Count(), 0);
    UnregisterRecordsLayer();
    SetCurrConnectionProvider({});
    QFile::remove(path);
}
