/*
 * Checks the file-wide options of a local data file. It covers the general options text, with its
 * defaults and parsing, and the sole options object's row, which is read again before each change,
 * saved as whole columns, and kept in step with the open file. A fixture opens a new
 * password-protected current-format file as the sole file. Helpers read a column straight from the
 * table, and they also write one behind the object's back in a committed transaction, standing in
 * for another client. Most tests compare what the object returns with what the table stores.
 */
#include "datafile/DataFileLayer.h"
#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "foundation/options/Options.h"
#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlElement.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/records/MessageBoxLog.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

TEST(GlobalGeneralFileOptionsTest, ANewFileGetsTheMessengerTitlesAndCustomFieldNames)
{
    // Built with no text, the options take messenger titles 1 to 4 from the program options and
    // name custom fields 1 to 8 Custom 1 to Custom 8.
    TGlobalGeneralFileOptions options;
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(options.IMTitle(i), TOptions::Sole()->GetIMTitle(i)) << i;
    // Guards the comparison above against both sides being empty.
    EXPECT_FALSE(options.IMTitle(1).isEmpty());
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(options.ContactCustomFieldName(i), QStringLiteral("Custom %1").arg(i)) << i;
    EXPECT_FALSE(options.IsPureFirebirdFile());
    EXPECT_TRUE(options.HiddenGroupIDs().isEmpty());
    // AsString serializes the options as one XML element with this name.
    EXPECT_TRUE(options.AsString().startsWith(QStringLiteral("<TGlobalGeneralFileOptions ")));
}

TEST(GlobalGeneralFileOptionsTest, AnEmptyFirstMessengerTitleTakesAllFourFromTheOptions)
{
    // The text gives IM2Title but no IM1Title; an empty first title makes all four come from the
    // program options, so Signal is dropped.
    TGlobalGeneralFileOptions options(QStringLiteral(
        "<TGlobalGeneralFileOptions IM2Title=\"Signal\" ContactCustomField1Name=\"Shoe size\" "
        "ContactCustomField2Name=\"Pet\" IsPureFirebirdFile=\"1\" T=\"stamp\" P=\"digest\"/>"));
    EXPECT_EQ(options.IMTitle(2), TOptions::Sole()->GetIMTitle(2));
    EXPECT_EQ(options.IMTitle(1), TOptions::Sole()->GetIMTitle(1));
    // The custom names were given: kept, the missing ones stay empty.
    EXPECT_EQ(options.ContactCustomFieldName(1), QStringLiteral("Shoe size"));
    EXPECT_EQ(options.ContactCustomFieldName(2), QStringLiteral("Pet"));
    // Unlike a new file's defaults, a parsed text leaves unnamed custom fields empty instead of
    // naming them Custom N.
    EXPECT_TRUE(options.ContactCustomFieldName(3).isEmpty());
    EXPECT_TRUE(options.IsPureFirebirdFile());
    // The password record is carried as it was.
    EXPECT_EQ(options.T(), QStringLiteral("stamp"));
    EXPECT_EQ(options.P(), QStringLiteral("digest"));
    // T and P are written back on serialization, not only read.
    const QString text = options.AsString();
    EXPECT_TRUE(text.contains(QStringLiteral("T=\"stamp\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("P=\"digest\""))) << text.toStdString();
}

// A new current-format file with a password, open as the sole file, with the
// data-file layer registered (so the shared settings row is kept).
class GlobalFileOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterDataFileLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        FFile = NewCurrentFormatFile(QStringLiteral("global"), CPassword);
        // Opening as the sole file loads the row into the sole options object, which the tests use
        // through FOptions.
        TVxDBFileBase::Sole()->Open(FFile, CPassword);
        FOptions = TGlobalFileOptions::Sole();
    }

    void TearDown() override
    {
        TVxDBFileBase::FreeSole();
        QFile::remove(FFile);
    }

    TkwConnectionBase *Conn() const { return TVxDBFileBase::Sole()->Conn(); }
    QString Stored(const QString &AColumn) const
    {
        IDataSetSourcePtr row = Conn()->ExecuteReader(QStringLiteral("SELECT %1 FROM T_GlobalFileOptions").arg(AColumn));
        return row->Fields().Field(0)->AsString();
    }
    // Another client's write, behind this one's back.
    void StoreBehind(const QString &AColumn, const QString &AValue)
    {
        // Each write commits in its own transaction, so the options object's next read sees it;
        // StrToSQL turns the value into an SQL string literal.
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(
            QStringLiteral("UPDATE T_GlobalFileOptions SET %1 = %2").arg(AColumn, Conn()->StrToSQL(AValue)));
        Conn()->CommitTrans();
    }

    const QString CPassword = QStringLiteral("secret");
    QString FFile;
    TGlobalFileOptions *FOptions = nullptr;
};

TEST_F(GlobalFileOptionsTest, CategoriesAreReadAgainBeforeAChangeAndSavedAsAWholeColumn)
{
    ASSERT_TRUE(FOptions->HasRow());
    EXPECT_TRUE(FOptions->CategoryArray().isEmpty());
    // The other client's Work,Home is what ModifyCategories finds when it reads the column again.
    StoreBehind(QStringLiteral("C_Categories"), QStringLiteral("Work,Home"));
    // Worked through: the list read again is Work,Home; Home is removed, Family is appended, and
    // the second Work is dropped as already present, which gives Work,Family.
    FOptions->ModifyCategories({QStringLiteral("Family"), QStringLiteral("Work")}, {QStringLiteral("Home")});
    EXPECT_EQ(FOptions->Categories(), QStringLiteral("Work,Family"));
    EXPECT_EQ(Stored(QStringLiteral("C_Categories")), QStringLiteral("Work,Home"));   // the caller saves
    EXPECT_TRUE(FOptions->Save(false));
    EXPECT_EQ(Stored(QStringLiteral("C_Categories")), QStringLiteral("Work,Family"));

    // A change not yet saved survives reading the row again; a repeat is dropped.
    FOptions->SetCategoryArray({QStringLiteral("Work"), QStringLiteral("Work"), QStringLiteral("Trips")});
    // An empty change still reads the row again; the pending list wins over the stored one and
    // loses its repeat.
    FOptions->ModifyCategories({}, {});
    EXPECT_EQ(FOptions->CategoryArray(), (QStringList{QStringLiteral("Work"), QStringLiteral("Trips")}));
    // The close saves what is pending.
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    // Once closed, the object has no row and reports empty categories, so the values after
    // reopening come from the file.
    EXPECT_FALSE(FOptions->HasRow());
    EXPECT_TRUE(FOptions->Categories().isEmpty());
    TVxDBFileBase::Sole()->Open(FFile, CPassword);
    EXPECT_EQ(FOptions->Categories(), QStringLiteral("Work,Trips"));
}

TEST_F(GlobalFileOptionsTest, ThePasswordRecordOfTheFileIsCarriedThroughChanges)
{
    // The data file wrote T and P when it opened with its password.
    EXPECT_FALSE(FOptions->GeneralFileOptionsObj()->P().isEmpty());
    const QString t = FOptions->GeneralFileOptionsObj()->T();
    const QString p = FOptions->GeneralFileOptionsObj()->P();

    // SetGroupHidden writes the general column at once, so the stored XML can be checked without a
    // Save.
    ASSERT_TRUE(TGlobalFileOptions::SetGroupHidden(7, true));
    TXmlDocument doc;
    // Parsed as XML rather than compared as text, so the order of attributes does not matter.
    doc.LoadFromText(Stored(QStringLiteral("C_GeneralFileOptions")));
    EXPECT_EQ(*doc.DocumentElement()->FindAttribute(QStringLiteral("HiddenGroupIDs")), QStringLiteral("7"));
    EXPECT_EQ(*doc.DocumentElement()->FindAttribute(QStringLiteral("T")), t);
    EXPECT_EQ(*doc.DocumentElement()->FindAttribute(QStringLiteral("P")), p);
    EXPECT_TRUE(TGlobalFileOptions::GroupIsHidden(7));
    EXPECT_FALSE(TGlobalFileOptions::GroupIsHidden(8));
}

TEST_F(GlobalFileOptionsTest, HidingAHiddenGroupWritesNothing)
{
    ASSERT_TRUE(TGlobalFileOptions::SetGroupHidden(3, true));
    ASSERT_TRUE(TGlobalFileOptions::SetGroupHidden(9, true));
    // IDs are kept in the order they were hidden.
    EXPECT_EQ(FOptions->HiddenGroupIDArray(), (QStringList{QStringLiteral("3"), QStringLiteral("9")}));
    // Another client's text, which a save would write anew: it stays as it is.
    const QString behind = QStringLiteral("<TGlobalGeneralFileOptions HiddenGroupIDs=\"3,9\" Extra=\"kept\"/>");
    StoreBehind(QStringLiteral("C_GeneralFileOptions"), behind);
    // Hiding an ID that is already hidden leaves the stored text untouched, the Extra attribute
    // included.
    ASSERT_TRUE(TGlobalFileOptions::SetGroupHidden(9, true));
    EXPECT_EQ(Stored(QStringLiteral("C_GeneralFileOptions")), behind);

    // Unhiding removes just that ID from the list.
    ASSERT_TRUE(TGlobalFileOptions::SetGroupHidden(3, false));
    EXPECT_EQ(FOptions->HiddenGroupIDArray(), QStringList{QStringLiteral("9")});
    EXPECT_FALSE(TGlobalFileOptions::GroupIsHidden(3));
}

TEST_F(GlobalFileOptionsTest, PerUserListsKeepTheirValuesWhateverTheyHold)
{
    // A user with no entry reads as 0.
    EXPECT_EQ(TGlobalFileOptions::GetUserRights(2), 0u);
    // 0x1127 is 4391 in decimal, so the later SetUserRights(2, 4391) stores the same value again.
    ASSERT_TRUE(TGlobalFileOptions::SetUserRights(2, 0x1127u));
    // The full 32-bit unsigned range must survive the text form.
    ASSERT_TRUE(TGlobalFileOptions::SetUserRights(12, 0xFFFFFFFFu));
    // The comma, double quotes and ampersand check that the per-user list's text form keeps such
    // characters; the reads below prove they round-trip.
    ASSERT_TRUE(TGlobalFileOptions::SetUserDepartment(2, QStringLiteral("R&D, \"Labs\" West")));
    ASSERT_TRUE(TGlobalFileOptions::SetUserJobTitle(12, QStringLiteral("Chief")));
    ASSERT_TRUE(TGlobalFileOptions::SetUserRights(2, 4391u));
    EXPECT_EQ(TGlobalFileOptions::GetUserRights(2), 4391u);
    EXPECT_EQ(TGlobalFileOptions::GetUserRights(12), 0xFFFFFFFFu);
    EXPECT_EQ(TGlobalFileOptions::GetUserRights(1), 0u);
    EXPECT_EQ(TGlobalFileOptions::GetUserDepartment(2), QStringLiteral("R&D, \"Labs\" West"));
    EXPECT_EQ(TGlobalFileOptions::GetUserJobTitle(12), QStringLiteral("Chief"));
    // Each list is kept per user: user 2 has a department but no job title.
    EXPECT_EQ(TGlobalFileOptions::GetUserJobTitle(2), QString());

    // Stored, and read back from the file.
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    TVxDBFileBase::Sole()->Open(FFile, CPassword);
    EXPECT_EQ(TGlobalFileOptions::GetUserRights(2), 4391u);
    EXPECT_EQ(TGlobalFileOptions::GetUserDepartment(2), QStringLiteral("R&D, \"Labs\" West"));

    // A value that is no number reads as 0.
    StoreBehind(QStringLiteral("C_GeneralFileOptions"), QStringLiteral("<TGlobalGeneralFileOptions UserRights=\"2=x\"/>"));
    FOptions->GeneralFileOptions();   // read again
    EXPECT_EQ(TGlobalFileOptions::GetUserRights(2), 0u);
}

TEST_F(GlobalFileOptionsTest, APlainFirebirdFileIsSoMarkedForClosing)
{
    // Services reports the flag from the sole options object's general options; it is false for a
    // new file.
    EXPECT_FALSE(TVxDBFileBase::Services().IsPureFirebirdFile(TVxDBFileBase::Sole()));
    FOptions->GeneralFileOptionsObj()->SetIsPureFirebirdFile(true);
    // True before any save, so the check reads memory, not the table.
    EXPECT_TRUE(TVxDBFileBase::Services().IsPureFirebirdFile(TVxDBFileBase::Sole()));
    TVx5FirebirdDBFile other;
    // A file object that is not the sole file reports false.
    EXPECT_FALSE(TVxDBFileBase::Services().IsPureFirebirdFile(&other));
    // Save(true) includes the general column, so the flag reaches the table.
    ASSERT_TRUE(FOptions->Save(true));
    EXPECT_TRUE(Stored(QStringLiteral("C_GeneralFileOptions")).contains(QStringLiteral("IsPureFirebirdFile=\"1\"")));
}

TEST_F(GlobalFileOptionsTest, MarkingAPlainFirebirdFileIsStoredAtOnce)
{
    IVxDBFileServices &services = TVxDBFileBase::Services();
    // Unlike setting the flag on the general options object, the service writes the column at
    // once.
    services.SetIsPureFirebirdFile(TVxDBFileBase::Sole(), true);
    EXPECT_TRUE(TGlobalFileOptions::IsPureFirebirdFile());
    EXPECT_TRUE(Stored(QStringLiteral("C_GeneralFileOptions")).contains(QStringLiteral("IsPureFirebirdFile=\"1\"")));

    // Already so: another client's text stays as it is.
    const QString behind = QStringLiteral("<TGlobalGeneralFileOptions IsPureFirebirdFile=\"1\" Extra=\"kept\"/>");
    StoreBehind(QStringLiteral("C_GeneralFileOptions"), behind);
    // Setting the value the flag already has writes nothing, so the other client's Extra attribute
    // stays.
    services.SetIsPureFirebirdFile(TVxDBFileBase::Sole(), true);
    EXPECT_EQ(Stored(QStringLiteral("C_GeneralFileOptions")), behind);

    // Only the open file's settings are the file-wide ones.
    TVx5FirebirdDBFile other;
    // A file that is not the sole file does not own the file-wide row, so nothing stored changes.
    services.SetIsPureFirebirdFile(&other, false);
    EXPECT_EQ(Stored(QStringLiteral("C_GeneralFileOptions")), behind);

    // Cleared and stored, then reopened to show that the false value comes from the file.
    services.SetIsPureFirebirdFile(TVxDBFileBase::Sole(), false);
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    TVxDBFileBase::Sole()->Open(FFile, CPassword);
    EXPECT_FALSE(services.IsPureFirebirdFile(TVxDBFileBase::Sole()));
}

TEST_F(GlobalFileOptionsTest, AFailedSaveAnswersFalseAndKeepsTheChange)
{
    // A pending categories change that the failed save must not lose.
    FOptions->ModifyCategories({QStringLiteral("Family")}, {});
    Conn()->BeginTrans();
    Conn()->ExecuteNonQuery(QStringLiteral("DELETE FROM T_GlobalFileOptions"));
    Conn()->CommitTrans();
    // Counts the message boxes shown while it lives; exactly one with the given text is expected
    // from the failed save.
    TMessageBoxLog messages;
    EXPECT_FALSE(FOptions->Save(false));   // the row is gone
    EXPECT_EQ(TMessageBoxLog::Count(QStringLiteral("cannot be saved")), 1);
    Conn()->BeginTrans();
    // A fresh row holding Work; the save that follows writes the whole pending column without
    // merging, so Family alone is stored.
    Conn()->ExecuteNonQuery(QStringLiteral("INSERT INTO T_GlobalFileOptions (C_ID, C_Categories) VALUES (1, 'Work')"));
    Conn()->CommitTrans();
    EXPECT_TRUE(FOptions->Save(false));
    EXPECT_EQ(Stored(QStringLiteral("C_Categories")), QStringLiteral("Family"));
}

} // namespace
