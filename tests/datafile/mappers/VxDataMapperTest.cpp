/*
 * Tests modification tracking and the default data mapper against the test data file. Folders
 * stand in as tracked records (rows of T_Folder under record type -1), with one variant that keeps
 * its modification time once it is set. The fixture maps both folder classes through the tracking
 * mapper and sets the user to 2. Info types stand in as untracked rows saved through whatever
 * mapper the registry gives. The tests cover GUIDs and stamps on new objects, creation and
 * modification times across saves, recovering the key of a save whose outcome was unknown, and the
 * mapper's need for an open file.
 */
#include "datafile/mappers/VxDataMapper.h"
#include "datafile/mappers/VxModificationTrackObjectBase.h"
#include "datafile/mappers/VxModificationTrackObjectMapperBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/DataSetUtils.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "platform/dataset/Field.h"
#include "tests/datafile/mappers/TrackTestDataFile.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace {

// Folders as modification-tracked rows of T_Folder (record type -1 of the
// deletion log).
class TTrackedFolderClass : public TVxModificationTrackObjectClass
{
public:
    using TVxModificationTrackObjectClass::TVxModificationTrackObjectClass;
    QString GetTableName() const override { return QStringLiteral("T_Folder"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Name"); }
    // The record type this class reports. The tracking base descriptor answers NullID and an empty
    // plural name, as RecordTypeAnswersComeFromTheClass checks.
    int RecordTypeID() const override { return -1; }
    QString RecordTypePluralName() const override { return QStringLiteral("Folders"); }
};

class TTrackedFolder : public TVxModificationTrackObjectBase
{
    QAB_DOMAIN_OBJECT(TTrackedFolder)
protected:
    // A new folder gets info type 1, order 0 and is not the default. Creator and modifier are then
    // set to the logged-in user, which the fixture makes user 2.
    void InitNewObject() override
    {
        TVxModificationTrackObjectBase::InitNewObject();
        SetIDFieldValue(QStringLiteral("C_InfoTypeID"), 1);
        SetIDFieldValue(QStringLiteral("C_Order"), 0);
        SetIDFieldValue(QStringLiteral("C_IsDefault"), 0);
        SetCreatorAndModifierToLoginUser();
    }
};

// Touches its modification time only when it was empty.
class TFrozenFolder : public TTrackedFolder
{
    QAB_DOMAIN_OBJECT(TFrozenFolder)
public:
    // Returning false keeps a save from moving a modification time that is already set. The test
    // shows the time is still filled when it is empty.
    bool NeedUpdateLastModificationTime() override { return false; }
};

// Rows of T_InfoType through whatever mapper the registry hands out.
class TPlainInfoTypeClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
    QString GetTableName() const override { return QStringLiteral("T_InfoType"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
};

class TPlainInfoType : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TPlainInfoType)
public:
    void SetInfoTypeGUID(const QString &AValue) { FieldByName(QStringLiteral("C_InfoTypeGUID"))->SetAsString(AValue); }
};

QAB_DEFINE_DOMAIN_CLASS_WITH(TTrackedFolder, TVxModificationTrackObjectBase, TTrackedFolderClass)
QAB_DEFINE_DOMAIN_CLASS_WITH(TFrozenFolder, TTrackedFolder, TTrackedFolderClass)
QAB_DEFINE_DOMAIN_CLASS_WITH(TPlainInfoType, TDomainObject, TPlainInfoTypeClass)

// One millisecond in days, the resolution of the local time reading.
constexpr double OneMillisecond = 1.0 / 86400000.0;

// Matches exactly 38 characters: braces around hex groups of 8-4-4-4-12 digits, in either case.
bool IsBracedGUID(const QString &AText)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(AText).hasMatch();
}

class VxModificationTrackTest : public TrackTestDataFileFixture
{
protected:
    void SetUp() override
    {
        TrackTestDataFileFixture::SetUp();
        // Both folder classes go through the tracking mapper; without this they would get whatever
        // mapper the registry gives by default.
        for (const TDomainClass *cls : {&TTrackedFolder::ClassType(), &TFrozenFolder::ClassType()})
            TMapperRegistry::RegisterMapperClass(*cls, DataMapperClassOf<TVxModificationTrackObjectMapperBase>());
        // User 2 is ALICE in the test file; the creator and modifier checks expect 2.
        File()->SetUserID(2);  // ALICE
    }

    template <class T>
    int SaveNew(const QString &AName)
    {
        // Saves a new object of type T under AName and returns the key the save gave it.
        auto folder = TDomainObject::New<T>();
        folder->SetName(AName);
        folder->Save();
        return folder->GetKey();
    }
};

} // namespace

TEST_F(VxModificationTrackTest, ANewObjectHasABracedGUIDAndSyncFlagZeroAndACopyMadeNewAnotherGUID)
{
    auto folder = TDomainObject::New<TTrackedFolder>();
    EXPECT_TRUE(folder->IsNew());
    EXPECT_TRUE(IsBracedGUID(folder->GUID())) << folder->GUID().toStdString();
    // 36 characters of GUID plus two braces.
    EXPECT_EQ(folder->GUID().size(), 38);
    EXPECT_EQ(folder->FieldByName(QStringLiteral("C_SyncFlag"))->AsInteger(), 0);
    EXPECT_EQ(folder->Creator(), 2);
    EXPECT_EQ(folder->Modifier(), 2);
    // Both times stay null until the first save.
    EXPECT_EQ(folder->CreationTime(), NullDateTime);
    EXPECT_EQ(folder->LastModificationTime(), NullDateTime);

    folder->SetName(QStringLiteral("Source"));
    folder->Save();
    // A clone carries the same GUID. Only SetAsNew gives it a new one, so a copy saved as new
    // becomes a separate record.
    std::unique_ptr<TDomainObject> copy = folder->Clone(false);
    auto *tracked = dynamic_cast<TTrackedFolder *>(copy.get());
    ASSERT_NE(tracked, nullptr);
    EXPECT_EQ(tracked->GUID(), folder->GUID());
    tracked->SetAsNew();
    EXPECT_TRUE(tracked->IsNew());
    EXPECT_TRUE(IsBracedGUID(tracked->GUID()));
    EXPECT_NE(tracked->GUID(), folder->GUID());
}

TEST_F(VxModificationTrackTest, TheFirstSaveStampsEqualTimesAndALaterSaveMovesOnlyTheModificationTime)
{
    // Readings before and after the save bracket the stamps, with one millisecond of slack on each
    // side for the clock's resolution.
    const TDateTime before = TDateTimeConv::Now();
    auto folder = TDomainObject::New<TTrackedFolder>();
    const QString guid = folder->GUID();
    folder->SetName(QStringLiteral("Projects"));
    folder->Save();
    const TDateTime after = TDateTimeConv::Now();
    const int key = folder->GetKey();
    ASSERT_NE(key, NullID);

    // The first save stamps both times from one reading, so they are exactly equal.
    EXPECT_EQ(folder->CreationTime(), folder->LastModificationTime());
    EXPECT_GE(folder->CreationTime(), before - OneMillisecond);
    EXPECT_LE(folder->CreationTime(), after + OneMillisecond);

    // What the file holds.
    auto stored = TDomainObject::New<TTrackedFolder>(key);
    ASSERT_FALSE(stored->IsNew());
    EXPECT_EQ(stored->GUID(), guid);
    EXPECT_EQ(stored->Creator(), 2);
    EXPECT_EQ(stored->Modifier(), 2);
    EXPECT_EQ(stored->FieldByName(QStringLiteral("C_SyncFlag"))->AsInteger(), 0);
    // A one-millisecond tolerance between the in-memory stamp and the value read back from the
    // file.
    EXPECT_NEAR(stored->CreationTime(), folder->CreationTime(), OneMillisecond);
    EXPECT_EQ(stored->CreationTime(), stored->LastModificationTime());

    // The pause is 30 ms and the check demands 20 of them: a first stamp at t and a save at t+30
    // ms passes t+20 ms even with some timer slack.
    QThread::msleep(30);
    const TDateTime created = stored->CreationTime();
    stored->SetName(QStringLiteral("Old projects"));
    stored->Save();

    auto reread = TDomainObject::New<TTrackedFolder>(key);
    EXPECT_EQ(reread->GetName(), QStringLiteral("Old projects"));
    EXPECT_EQ(reread->CreationTime(), created);
    EXPECT_GT(reread->LastModificationTime(), created + 20 * OneMillisecond);
    EXPECT_EQ(reread->GUID(), guid);
}

// A new record saved again with the key of a save whose outcome was unknown
// is that save's row only when the row carries its GUID: then nothing is
// written again. Another record's row under the key (the generator gave it
// again) leaves it to be saved under a new key.
TEST_F(VxModificationTrackTest, AKeptKeyIsTheRecordsOnlyUnderItsGUID)
{
    const auto folders = [this] { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Folder")).toInt(); };
    const int others = SaveNew<TTrackedFolder>(QStringLiteral("Another user's"));
    auto folder = TDomainObject::New<TTrackedFolder>();
    folder->SetName(QStringLiteral("Mine"));
    // The kept key is another user's folder, and that row carries a different GUID. The save
    // therefore inserts under a new key and leaves the other row untouched, one row more.
    folder->KeepKeyOfUnknownSave(others);
    const int count = folders();
    folder->Save();
    EXPECT_NE(folder->GetKey(), others);
    EXPECT_EQ(folders(), count + 1);
    EXPECT_EQ(TDomainObject::New<TTrackedFolder>(others)->GetName(), QStringLiteral("Another user's"));
    EXPECT_EQ(TDomainObject::New<TTrackedFolder>(folder->GetKey())->GetName(), QStringLiteral("Mine"));

    // The same record (its GUID) found under the key: stored already.
    auto again = TDomainObject::New<TTrackedFolder>();
    // Taking the first folder's GUID makes the row under the kept key this record's own.
    again->SetGUID(folder->GUID());
    again->SetName(QStringLiteral("Mine"));
    again->KeepKeyOfUnknownSave(folder->GetKey());
    // The save adopts the kept key and writes nothing, so the object is left unmodified and the
    // row count does not change.
    again->Save();
    EXPECT_EQ(again->GetKey(), folder->GetKey());
    EXPECT_FALSE(again->GetModified());
    EXPECT_EQ(folders(), count + 1);
}

TEST_F(VxModificationTrackTest, AClassThatKeepsItsModificationTimeOnlyFillsItWhenEmpty)
{
    // Stored by a first save, which fills the empty modification time; the creation time equals
    // it.
    const int key = SaveNew<TFrozenFolder>(QStringLiteral("Frozen"));
    auto folder = TDomainObject::New<TFrozenFolder>(key);
    const TDateTime modified = folder->LastModificationTime();
    EXPECT_NE(modified, NullDateTime);
    EXPECT_EQ(folder->CreationTime(), modified);

    QThread::msleep(30);
    folder->SetName(QStringLiteral("Still frozen"));
    // A later save after the pause leaves the modification time as it was, though the name
    // changes.
    folder->Save();
    auto reread = TDomainObject::New<TFrozenFolder>(key);
    EXPECT_EQ(reread->GetName(), QStringLiteral("Still frozen"));
    EXPECT_EQ(reread->LastModificationTime(), modified);

    // An emptied modification time is filled again, the creation time kept.
    reread->SetLastModificationTime(NullDateTime);
    // Fills the emptied time with the current one, later than the stored value after the pause,
    // while the creation time keeps its value.
    reread->UpdateCreationTimeAndLastModificationTime();
    EXPECT_GT(reread->LastModificationTime(), modified);
    EXPECT_EQ(reread->CreationTime(), modified);
}

TEST_F(VxModificationTrackTest, RecordTypeAnswersComeFromTheClass)
{
    auto folder = TDomainObject::New<TTrackedFolder>();
    EXPECT_EQ(folder->RecordTypeID(), -1);
    EXPECT_EQ(folder->RecordTypePluralName(), QStringLiteral("Folders"));
    // The base tracking descriptor, reached through ClassType() and cast to the tracking class to
    // ask its record type.
    const auto &base
        = dynamic_cast<const TVxModificationTrackObjectClass &>(TVxModificationTrackObjectBase::ClassType());
    EXPECT_EQ(base.RecordTypeID(), NullID);
    EXPECT_TRUE(base.RecordTypePluralName().isEmpty());
}

// --- the default mapper -------------------------------------------------------

using VxDataMapperTest = TrackTestDataFileFixture;

TEST_F(VxDataMapperTest, AClassWithoutItsOwnMapperIsSavedOnTheOpenFile)
{
    const TDataMapperClass mapperClass = TMapperRegistry::GetMapperClass(TPlainInfoType::ClassType());
    ASSERT_TRUE(mapperClass);
    std::unique_ptr<TDataMapper> mapper = mapperClass();
    ASSERT_NE(dynamic_cast<TVxDataMapper *>(mapper.get()), nullptr);
    // The default mapper's connection is the open sole file's connection.
    EXPECT_EQ(mapper->GetConnection(), File()->Conn());

    auto infoType = TDomainObject::New<TPlainInfoType>();
    // A fixed GUID so the stored value can be compared verbatim.
    infoType->SetInfoTypeGUID(QStringLiteral("{00000000-0000-0000-0000-0000000000AB}"));
    infoType->Save();
    ASSERT_NE(infoType->GetKey(), NullID);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_InfoTypeGUID FROM T_InfoType WHERE C_ID = %1").arg(infoType->GetKey()))
                  .toString(),
              QStringLiteral("{00000000-0000-0000-0000-0000000000AB}"));
}

// A record type without a GUID of its own (here the rows of T_InfoType)
// tells its row under the key of a save of unknown outcome by the values
// that save wrote (its type GUID among them): another record's row under
// the key (the generator gave it again) is left as it is, and the record is
// stored under a new key; its own row is found as it, nothing stored again.
TEST_F(VxDataMapperTest, AKeptKeyOfATypeWithoutGUIDIsTheRecordsOnlyUnderTheValuesItsSaveWrote)
{
    const QString othersGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000A1}");
    const QString mineGUID = QStringLiteral("{00000000-0000-0000-0000-0000000000A2}");
    const auto rows = [this] { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoType")).toInt(); };
    const auto guidOf = [this](int AKey) {
        return Scalar(QStringLiteral("SELECT C_InfoTypeGUID FROM T_InfoType WHERE C_ID = %1").arg(AKey)).toString();
    };
    // Builds a new info type as if a save under AKey had an unknown outcome. It keeps that key,
    // and takes its current field values as the values that save wrote.
    const auto keptUnder = [&mineGUID](int AKey) {
        auto infoType = TDomainObject::New<TPlainInfoType>();
        infoType->SetInfoTypeGUID(mineGUID);
        infoType->KeepKeyOfUnknownSave(AKey);
        infoType->KeepValuesAfterUnknownSave(TDataSetUtils::CurrentValues(infoType->DataHolder()->DataSet()));
        return infoType;
    };
    auto others = TDomainObject::New<TPlainInfoType>();
    others->SetInfoTypeGUID(othersGUID);
    others->Save();
    const int count = rows();

    // The row under others' key holds a different GUID, so it is not this record's. The record is
    // stored under a fresh key, with one row more, and others' GUID is untouched.
    auto mine = keptUnder(others->GetKey());
    mine->Save();
    EXPECT_FALSE(mine->IsNew());
    EXPECT_NE(mine->GetKey(), others->GetKey());
    EXPECT_EQ(rows(), count + 1);
    EXPECT_EQ(guidOf(others->GetKey()), othersGUID);
    EXPECT_EQ(guidOf(mine->GetKey()), mineGUID);

    // The row under mine's key now holds exactly the kept values, so it is taken as this record's
    // row: the key is adopted and nothing is written.
    auto again = keptUnder(mine->GetKey());
    again->Save();
    EXPECT_EQ(again->GetKey(), mine->GetKey());
    EXPECT_FALSE(again->GetModified());
    EXPECT_EQ(rows(), count + 1);
}

TEST_F(VxDataMapperTest, WithoutAnOpenFileTheMapperHasNoConnection)
{
    // With the file closed, the mapper has no connection to give. Even creating a new info type
    // throws EInvalidOperation.
    File()->Close();
    TVxDataMapper mapper;
    EXPECT_THROW(mapper.GetConnection(), EInvalidOperation);
    EXPECT_THROW(TDomainObject::New<TPlainInfoType>(), EInvalidOperation);
}
