// The conversion of a data file of the previous Firebird format into the
// current one, end to end on real files: a previous-format file made by the
// program's own creator, filled with rows of every kind, converted and read
// back row by row.
#include "converters/ConvertersLayer.h"
#include "converters/Vx3FirebirdDBFileUpgrader.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "tests/converters/Vx3FileTestSupport.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <new>

namespace Vx3FirebirdDBFileUpgraderTest
{
using namespace Vx3FileTestSupport;

// What the dialog is told.
class TRecordingReporter : public IDBFileUpgradeProgressReporter
{
public:
    void SetItemState(int AItemIndex, const QString &AState) override { States << qMakePair(AItemIndex, AState); }
    void SetProgress(const QString &, int APosition) override { Positions << APosition; }
    void UpgradeCompleted() override { ++Completed; }
    void UpgradeFailed() override { ++Failed; }
    bool GetIsPureFirebirdFile() override { return false; }

    QList<QPair<int, QString>> States;
    QList<int> Positions;
    int Completed = 0;
    int Failed = 0;
};

class Vx3Conversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestCalendars();
        RegisterConvertersLayer();
        FSource = EmptyPreviousFormatFile();
        FTarget = QFileInfo(FSource).path() + u'/' + QFileInfo(FSource).completeBaseName() + QStringLiteral(".vktw");
    }

    TCreateVxDBFileProc Opener() const
    {
        const QString source = FSource;
        return [source]() -> std::unique_ptr<TVxDBFileBase> {
            auto file = std::make_unique<TVxFirebirdDBFile>();
            file->Open(source, CPassword);
            return file;
        };
    }

    std::unique_ptr<TVx3FirebirdDBFileUpgrader> NewUpgrader(TRecordingReporter &AReporter)
    {
        auto upgrader = std::make_unique<TVx3FirebirdDBFileUpgrader>(Opener(), FSource, FTarget);
        upgrader->SetProgressReporter(&AReporter);
        return upgrader;
    }

    QString FSource;
    QString FTarget;
};

TEST_F(Vx3Conversion, EveryKindOfRowArrivesInAFileTheCurrentFormatOpens)
{
    FillPreviousFormatFile(FSource, 3);
    TRecordingReporter reporter;
    auto upgrader = NewUpgrader(reporter);
    upgrader->StartUpgrade();
    EXPECT_EQ(reporter.Completed, 1);
    EXPECT_EQ(reporter.Failed, 0);
    EXPECT_TRUE(upgrader->GetLeftOutRows().isEmpty()) << upgrader->GetLeftOutRows().join(u';').toStdString();
    // Only the contacts item is reported.
    for (const auto &state : reporter.States)
        EXPECT_EQ(state.first, 0);
    upgrader.reset();

    // The original file keeps everything it had.
    {
        TVxFirebirdDBFile original;
        original.Open(FSource, CPassword);
        EXPECT_EQ(Count(original.Conn(), QStringLiteral("T_Contact")), 3);
        EXPECT_EQ(Count(original.Conn(), QStringLiteral("T_User")), 2);
        EXPECT_EQ(Text(original.Conn(), QStringLiteral("SELECT C_Content FROM T_Task WHERE C_ID = 1")),
                  QStringLiteral("Buy milk"));
        original.Close(nullptr, false, false);
    }

    TVx5FirebirdDBFile target;
    ASSERT_NO_THROW(target.Open(FTarget, CPassword));  // the current format's checks pass
    TkwConnectionBase *c = target.Conn();

    // Users: the administrator is the new file's own; user 2 keeps its key,
    // its long name is shortened, its settings come from the shared row.
    EXPECT_EQ(Count(c, QStringLiteral("T_User")), 2);
    const QString name = Text(c, QStringLiteral("SELECT C_Name FROM T_User WHERE C_ID = 2"));
    EXPECT_EQ(name.size(), 64);
    EXPECT_TRUE(name.startsWith(CLongUserName.left(31) + u'-'));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Department FROM T_User WHERE C_ID = 2")), QStringLiteral("Sales"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Rights FROM T_User WHERE C_ID = 2")), QStringLiteral("4391"));

    // Folders: the hidden one arrives invisible; the default contact folder
    // carries the contact type's GUID.
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Visible FROM T_Folder WHERE C_ID = 20")), QStringLiteral("0"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Visible FROM T_Folder WHERE C_ID = 21")), QStringLiteral("1"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_GUID FROM T_Folder WHERE C_ID = 1")).toUpper(),
              QString::fromLatin1(TVx5FirebirdDBFile::InfoTypeRows()[0].InfoTypeGUID).toUpper());
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_ParentID FROM T_Folder WHERE C_ID = 21")), QStringLiteral("20"));

    // Contacts: phones packed, renamed columns, calendars mapped.
    EXPECT_EQ(Count(c, QStringLiteral("T_Contact")), 3);
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_HomePhone FROM T_Contact WHERE C_ID = 1")), QString(64, u'7'));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_HomePhone2 FROM T_Contact WHERE C_ID = 1")),
              QStringLiteral("777777 Fax: 123"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_HomeFax FROM T_Contact WHERE C_ID = 1")), QString());
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_JobTitle FROM T_Contact WHERE C_ID = 1")), QStringLiteral("Engineer"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Supervisor FROM T_Contact WHERE C_ID = 1")), QStringLiteral("Boss"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_BirthdayCalendarID FROM T_Contact WHERE C_ID = 1")), QStringLiteral("2"));
    EXPECT_FALSE(Text(c, QStringLiteral("SELECT C_GUID FROM T_Contact WHERE C_ID = 2")).isEmpty());
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_PhotoType FROM T_ContactPhoto WHERE C_ID = 1")), QStringLiteral("0"));

    // Tasks, events and what hangs on them.
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Subject FROM T_Task WHERE C_ID = 1")), QStringLiteral("Buy milk"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Location FROM T_Task WHERE C_ID = 1")), QStringLiteral("Shop"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_AssignedTo FROM T_Task WHERE C_ID = 1")), QStringLiteral("2"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_ParentID FROM T_Task WHERE C_ID = 2")), QStringLiteral("1"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Subject FROM T_Event WHERE C_ID = 1")), QStringLiteral("Party"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_CalendarID FROM T_Event WHERE C_ID = 1")), QStringLiteral("2"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_UseOwnSubject FROM T_EventItem WHERE C_ID = 1")), QStringLiteral("1"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Subject FROM T_EventItem WHERE C_ID = 1")), QStringLiteral("Moved party"));
    EXPECT_EQ(Count(c, QStringLiteral("T_ContactEvent")), 1);
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Subject FROM T_Reminder WHERE C_ID = 1")), QStringLiteral("Party soon"));
    for (const char *table : {"T_Diary", "T_StickyNote", "T_UserStickyNote", "T_Note", "T_InfoFolder",
                              "T_InfoContact", "T_Attachment", "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount",
                              "T_FavoriteURL"})
        EXPECT_EQ(Count(c, QString::fromLatin1(table)), 1) << table;
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Data FROM T_Attachment WHERE C_ID = 1")), QStringLiteral("attached bytes"));

    // Secrets: re-enciphered in the current text form; one that the password
    // does not decipher is kept as it was stored.
    QString plain;
    EXPECT_TRUE(TPasswordDataSetConverter::TryDecryptText(
        Text(c, QStringLiteral("SELECT C_Password FROM T_Password WHERE C_ID = 1")), CPassword, true, plain));
    EXPECT_EQ(plain, QStringLiteral("pa$$wörd"));
    EXPECT_TRUE(TPasswordDataSetConverter::TryDecryptText(
        Text(c, QStringLiteral("SELECT C_OutgoingPassword FROM T_EmailAccount WHERE C_ID = 1")), CPassword, true, plain));
    EXPECT_EQ(plain, QStringLiteral("pa$$wörd"));
    EXPECT_EQ(Text(c, QStringLiteral("SELECT C_Password FROM T_Password WHERE C_ID = 2")),
              TVxFirebirdDBFile::EncryptSecret(QStringLiteral("x"), QStringLiteral("other"), false));

    // Generators follow the copied keys.
    EXPECT_EQ(target.NextGeneratorValue(c, QStringLiteral("T_Folder"), 0), 22);
    EXPECT_EQ(target.NextGeneratorValue(c, QStringLiteral("T_Contact"), 0), 4);
    target.Close(nullptr, false, false);
}

TEST_F(Vx3Conversion, ReadsInSlicesAndStartsOverOneRowAtATimeWhenMemoryRunsOut)
{
    FillPreviousFormatFile(FSource, 250);
    TRecordingReporter reporter;
    auto upgrader = NewUpgrader(reporter);
    QList<int> slices;
    upgrader->SetSliceObserver([&](const QString &ATable, int ARows) {
        if (ATable == QLatin1String("T_Contact"))
            slices << ARows;
    });
    int contactRows = 0;
    upgrader->SetRowProbe([&](const QString &ATable, int ASliceSize) {
        // The first run runs out of memory at the 150th contact.
        if (ATable == QLatin1String("T_Contact") && ASliceSize > 1 && ++contactRows == 150)
            throw std::bad_alloc();
    });
    upgrader->StartUpgrade();
    EXPECT_EQ(upgrader->MaxRecordCountsInCache(), 1);
    EXPECT_EQ(reporter.Failed, 0);
    EXPECT_EQ(reporter.Completed, 1);
    // The first run had read one full slice when it failed; the second ran
    // in 250 slices of one row and an empty one.
    ASSERT_GE(slices.size(), 251);
    EXPECT_EQ(slices.first(), 100);
    EXPECT_EQ(slices.mid(1, 250), QList<int>(250, 1));
    upgrader.reset();

    TVx5FirebirdDBFile target;
    target.Open(FTarget, CPassword);
    EXPECT_EQ(Count(target.Conn(), QStringLiteral("T_Contact")), 250);
    EXPECT_EQ(Text(target.Conn(), QStringLiteral("SELECT Max(C_ID) FROM T_Contact")), QStringLiteral("250"));
    target.Close(nullptr, false, false);
}

TEST_F(Vx3Conversion, SlicesOfAHundredRowsInKeyOrder)
{
    FillPreviousFormatFile(FSource, 250);
    TRecordingReporter reporter;
    auto upgrader = NewUpgrader(reporter);
    QList<int> slices;
    upgrader->SetSliceObserver([&](const QString &ATable, int ARows) {
        if (ATable == QLatin1String("T_Contact"))
            slices << ARows;
    });
    upgrader->StartUpgrade();
    EXPECT_EQ(slices, (QList<int>{100, 100, 50}));
    EXPECT_EQ(reporter.Completed, 1);
}

// The rows of a table are copied in one transaction, not committed one by
// one (each commit flushes the file to disk): the new file has seen far fewer
// transactions than rows.
TEST_F(Vx3Conversion, CopiesTheRowsOfATableInOneTransaction)
{
    constexpr int CContacts = 300;
    FillPreviousFormatFile(FSource, CContacts);
    TRecordingReporter reporter;
    NewUpgrader(reporter)->StartUpgrade();
    ASSERT_EQ(reporter.Completed, 1);
    TVx5FirebirdDBFile target;
    target.Open(FTarget, CPassword);
    EXPECT_EQ(Count(target.Conn(), QStringLiteral("T_Contact")), CContacts);
    const int transactions =
        Text(target.Conn(), QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toInt();
    EXPECT_GT(transactions, 0);
    EXPECT_LT(transactions, CContacts / 2);
    target.Close(nullptr, false, false);
}

// An original without its shared settings row (which opens with any
// password) converts into a file that has one and opens the same way; the
// current format refuses a file without the row.
TEST_F(Vx3Conversion, AnOriginalWithoutItsSettingsRowConvertsIntoAFileThatOpens)
{
    FillPreviousFormatFile(FSource, 1);
    {
        TVxFirebirdDBFile dbFile;
        dbFile.Open(FSource, CPassword);
        dynamic_cast<TkwFIBConnection *>(dbFile.Conn())->SetAutoCommit();
        dbFile.Conn()->ExecuteNonQuery(QStringLiteral("DELETE FROM T_GlobalFileOptions"));
        dbFile.Close(nullptr, false, false);
    }
    TRecordingReporter reporter;
    NewUpgrader(reporter)->StartUpgrade();
    ASSERT_EQ(reporter.Completed, 1);
    TVx5FirebirdDBFile target;
    ASSERT_NO_THROW(target.Open(FTarget, CPassword));
    EXPECT_EQ(Count(target.Conn(), QStringLiteral("T_GlobalFileOptions")), 1);
    EXPECT_EQ(Count(target.Conn(), QStringLiteral("T_Contact")), 1);
    target.Close(nullptr, false, false);
}

TEST_F(Vx3Conversion, ARowThatCannotBeWrittenIsListedAndTheRestArrives)
{
    FillPreviousFormatFile(FSource, 1);
    {
        // A record type the current format does not know: its attachment
        // has nowhere to go.
        TVxFirebirdDBFile dbFile;
        dbFile.Open(FSource, CPassword);
        dynamic_cast<TkwFIBConnection *>(dbFile.Conn())->SetAutoCommit();
        InsertRow(dbFile.Conn(), QStringLiteral("T_InfoType"), {{"C_ID", 12}, {"C_InfoTypeGUID", QStringLiteral("{00000000-0000-0000-0000-00000000000C}")}});
        InsertRow(dbFile.Conn(), QStringLiteral("T_Attachment"), {{"C_ID", 7}, {"C_InfoTypeID", 12}, {"C_InfoID", 1}});
        dbFile.Close(nullptr, false, false);
    }
    TRecordingReporter reporter;
    auto upgrader = NewUpgrader(reporter);
    upgrader->StartUpgrade();
    EXPECT_EQ(reporter.Completed, 1);
    EXPECT_EQ(upgrader->GetLeftOutRows(), QStringList{QStringLiteral("T_Attachment 7")});
    upgrader.reset();
    TVx5FirebirdDBFile target;
    target.Open(FTarget, CPassword);
    EXPECT_EQ(Count(target.Conn(), QStringLiteral("T_Attachment")), 1);
    target.Close(nullptr, false, false);
}

TEST_F(Vx3Conversion, CancelOrAnUnopenableOriginalLeavesNoNewFile)
{
    FillPreviousFormatFile(FSource, 1);
    {
        TRecordingReporter reporter;
        auto upgrader = NewUpgrader(reporter);
        upgrader->Cancel();
        EXPECT_THROW(upgrader->StartUpgrade(), EAbort);
        EXPECT_EQ(reporter.Failed, 1);
        EXPECT_EQ(reporter.Completed, 0);
    }
    EXPECT_FALSE(QFileInfo::exists(FTarget));
    {
        TRecordingReporter reporter;
        TVx3FirebirdDBFileUpgrader upgrader([]() -> std::unique_ptr<TVxDBFileBase> { return nullptr; }, FSource, FTarget);
        upgrader.SetProgressReporter(&reporter);
        EXPECT_NO_THROW(upgrader.StartUpgrade());
        EXPECT_EQ(reporter.Failed, 1);
    }
    EXPECT_FALSE(QFileInfo::exists(FTarget));
}

TEST_F(Vx3Conversion, TheCurrentFormatAsksTheRegisteredConverter)
{
    const IDBFileUpgraderPtr converter = TVx5FirebirdDBFile().UpgradeFromFileOfPreviousVer(Opener(), FSource, FTarget);
    ASSERT_TRUE(converter);
    EXPECT_FALSE(converter->CanSetIsPureFirebirdFile());
    EXPECT_EQ(converter->GetUpgradeItemTypes().size(), 11);
    EXPECT_TRUE(converter->IsUpgradeItemVisible(0));
    EXPECT_FALSE(converter->IsUpgradeItemVisible(1));
    EXPECT_FALSE(QFileInfo::exists(FTarget));  // nothing runs before StartUpgrade
}
} // namespace Vx3FirebirdDBFileUpgraderTest
