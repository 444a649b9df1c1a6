// A standard user of a shared file on the private test server imports
// contacts: everything the import writes goes through the views and grants
// such a user has.
#include "calendar/CalendarLayer.h"
#include "datafile/DataFileLayer.h"
#include "persistence/connection/CurrConnection.h"
#include "records/contacts/Contact.h"
#include "records/types/InfoTypeMgr.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tools/import/CSVFileReader.h"
#include "tools/import/ImportFieldBaseMatchRule.h"
#include "tools/import/ImportInfoHelpers.h"
#include "tools/import/ImportOriginalDataParser.h"
#include "tools/import/ImportTableDataFieldMapping.h"
#include "tools/import/Importer.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ID under which the fixture adds and logs in the importing user; the test checks the login, each
// created row's creator and the private reminder's owner against it.
constexpr int CImportingUser = 2;

// Fixture that logs in as a standard server user before each test and reads the results back
// through FAdmin rather than through that user's connection.
class ImporterServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        // When the base fixture has skipped the test, nothing is registered or connected here,
        // which is why TearDown repeats the same check.
        if (IsSkipped())
            return;
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterCalendarLayer();
        RegisterImportInfoHelpers();
        // Installed before connecting; TearDown clears it again with an empty provider.
        TVxDBFileBase::InstallCurrConnectionProvider();
        AddServerUser(CImportingUser, QStringLiteral("bea"), false);
        // Logs in to FFile on the local server as bea, so every import in the tests runs under
        // CImportingUser.
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("bea"),
                                               Password(QStringLiteral("bea")), CFilePassword);
    }

    void TearDown() override
    {
        // Frees the file singleton before unregistering the layers it used, and only when SetUp
        // got past the skip check.
        if (!IsSkipped()) {
            TVxDBFileBase::FreeSole();
            UnregisterImportInfoHelpers();
            UnregisterCalendarLayer();
            UnregisterRecordsLayer();
            SetCurrConnectionProvider({});
        }
        ServerUsersTest::TearDown();
    }

    // Writes the CSV text to a file in FDir, replacing any earlier one, reads its header as the
    // column list and maps Name, Birthday and Remind onto contact fields by caption; rows go into
    // the contact type's default folder, private when APrivate is set.
    TImportResult ImportContacts(const QString &ACSV, bool APrivate)
    {
        const QString file = FDir.filePath(QStringLiteral("contacts.csv"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(ACSV.toUtf8());
        out.close();
        auto reader = std::make_shared<TCSVFileReader>(file);
        QStringList columns;
        for (int i = 0; i < reader->GetFieldCount(); ++i)
            columns.append(reader->GetFieldName(i));
        const TFieldNameDisplayNamePairDynArray fields = {
            {QStringLiteral("C_FullName"), QStringLiteral("Name")},
            {QStringLiteral("C_Birthday"), QStringLiteral("Birthday")},
            {QStringLiteral("C_RemindBirthday"), QStringLiteral("Remind")}};
        auto mapping =
            std::make_shared<TImportTableDataFieldMapping>(columns, fields, std::make_shared<TImportFieldBaseMatchRule>());
        const auto &contactClass = static_cast<const TInfoObjectClass &>(TContact::ClassType());
        return TImporter::Execute(mapping, reader, std::make_shared<TImportOriginalDataParser>(contactClass.GetTableName()),
                                  contactClass.InfoTypeID(),
                                  TInfoTypeMgr::Sole()->GetDefaultFolder(contactClass.InfoTypeID()).ID, APrivate, {});
    }

    // Returns the first column of the first row from the administrator's connection, or a null
    // Variant when no row comes back, which toInt turns into 0, so the ASSERT_GT checks catch a
    // missing row.
    Variant AdminScalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = FAdmin->ExecuteReader(ASQL);
        return rows->Eof() ? Variant() : rows->Fields().Field(0)->Value();
    }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(ImporterServerTest, AStandardUserImportsContactsWithBirthdayRemindersPrivateAndShared)
{
    // Precondition: the import must run as the user SetUp logged in, not as the administrator.
    ASSERT_EQ(TVxDBFileBase::Sole()->UserID(), CImportingUser);
    // Each pass imports a differently named contact, so the name lookup finds only that pass's
    // row, although nothing is deleted between the passes.
    for (const bool isPrivate : {false, true}) {
        const QString name = isPrivate ? QStringLiteral("Private Pat") : QStringLiteral("Shared Sam");
        const TImportResult result =
            ImportContacts(QStringLiteral("Name,Birthday,Remind\n%1,1980-05-17,Yes\n").arg(name), isPrivate);
        EXPECT_EQ(result.ImportedCount, 1) << isPrivate;
        EXPECT_EQ(result.FailedCount, 0) << isPrivate;

        const int contactID =
            AdminScalar(QStringLiteral("SELECT C_ID FROM T_Contact WHERE C_FullName = '%1'").arg(name)).toInt();
        ASSERT_GT(contactID, 0) << isPrivate;
        EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_Private FROM T_Contact WHERE C_ID = %1").arg(contactID)).toInt(),
                  isPrivate ? 1 : 0);
        EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_Creator FROM T_Contact WHERE C_ID = %1").arg(contactID)).toInt(),
                  CImportingUser);
        EXPECT_EQ(AdminScalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = 1 AND C_InfoID = %1")
                                  .arg(contactID))
                      .toInt(),
                  1);
        // The birthday event is found through its contact link; a missing link gives 0, and the
        // ASSERT_GT below stops the test.
        const int eventID = AdminScalar(QStringLiteral("SELECT C_EventID FROM T_ContactEvent WHERE C_ContactID = %1 AND "
                                                       "C_AnniversaryType = 1")
                                            .arg(contactID))
                                .toInt();
        ASSERT_GT(eventID, 0) << isPrivate;
        EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_Private FROM T_Event WHERE C_ID = %1").arg(eventID)).toInt(),
                  isPrivate ? 1 : 0);
        // The administrator and the importing user are active: a shared
        // birthday reminds both, a private one its owner.
        EXPECT_EQ(AdminScalar(QStringLiteral("SELECT COUNT(*) FROM T_Reminder WHERE C_InfoID = %1").arg(eventID))
                      .toInt(),
                  isPrivate ? 1 : 2);
        // With a single reminder row for a private birthday, its owner must be the importing user.
        if (isPrivate)
            EXPECT_EQ(
                AdminScalar(QStringLiteral("SELECT C_UserID FROM T_Reminder WHERE C_InfoID = %1").arg(eventID)).toInt(),
                CImportingUser);
    }
}
