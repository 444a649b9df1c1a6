/*
 * Checks the options row of the file's user held by TFileOptions::Sole. It covers loading the
 * administrator's row of a new file and dropping it on close, writing changes made through the
 * option objects on Save and on close, creating a row with default layouts for a user who has
 * none, and reporting a failed save. The fixture's Scalar, Exec, Reopen and FFile reach the stored
 * T_FileOptions row directly, so each test compares the objects with what the database holds.
 * TMessageBoxLog records the messages shown to the user.
 */
#include "datafile/services/GlobalSearchServices.h"
#include "records/users/FileOptions.h"
#include "records/notes/Note.h"
#include "tests/records/MessageBoxLog.h"
#include "tests/records/RecordsFileFixture.h"

#include <gtest/gtest.h>

namespace {

class FileOptionsTest : public RecordsFileFixture
{
protected:
    // Reads one column of user 1's row as text; in these tests user 1 is the administrator of the
    // new file.
    QString Stored(const QString &AColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_FileOptions WHERE C_UserID = 1").arg(AColumn)).toString();
    }
    TFileOptions *Options() const { return TFileOptions::Sole(); }
};

TEST_F(FileOptionsTest, TheAdministratorsRowOfANewFileIsLoaded)
{
    ASSERT_TRUE(Options()->HasRow());
    EXPECT_TRUE(Options()->GeneralFileOptions().isEmpty());
    EXPECT_EQ(Options()->GeneralFileOptionsObj()->CalendarViewKind(), cvkMonth);
    // The administrator may do everything: the stored mode counts.
    EXPECT_EQ(Options()->GeneralFileOptionsObj()->InfoViewMode(), ivmEdit);
    EXPECT_EQ(Options()->GlobalSearchResultGridViewSettingObj()->StretchColumnName(), QString());
    // The row goes with the file.
    File()->Close(nullptr, false, false);
    EXPECT_FALSE(Options()->HasRow());
    EXPECT_TRUE(Options()->GeneralFileOptions().isEmpty());
    EXPECT_TRUE(Options()->GeneralFileOptionsObj()->AutoCopyAttachFiles());
}

TEST_F(FileOptionsTest, ChangesOfTheObjectsAreWrittenByASaveAndByTheClose)
{
    TGeneralFileOptions *general = Options()->GeneralFileOptionsObj();
    general->SetAttachFilePath(QStringLiteral("/data/Files"));
    general->SetInfoViewLastSelectedFolderID(TNote::ClassType(), 42);
    ASSERT_TRUE(Options()->Save());
    // The path is stored as a quoted attribute value inside the options text.
    EXPECT_TRUE(Stored(QStringLiteral("C_GeneralFileOptions")).contains(QStringLiteral("\"/data/Files\"")));

    // A change of letter case only is a change.
    general->SetAttachFilePath(QStringLiteral("/data/files"));
    Options()->CalendarTaskPaneGridViewSettingObj()->AddColumn(QStringLiteral("C_Subject"), 200, true, false);
    Options()->SetGlobalSearchResultGridViewSetting(QStringLiteral("<TGridViewSetting CardWidth=\"321\"/>"));
    EXPECT_EQ(Options()->GlobalSearchResultGridViewSettingObj()->CardWidth(), 321);
    // No Save follows the changes above, so they reach storage only through the close that Reopen
    // performs; every value below is read back from the file.
    Reopen();
    EXPECT_TRUE(Stored(QStringLiteral("C_GeneralFileOptions")).contains(QStringLiteral("\"/data/files\"")));
    EXPECT_EQ(Options()->GeneralFileOptionsObj()->AttachFilePath(), QStringLiteral("/data/files"));
    EXPECT_EQ(Options()->GeneralFileOptionsObj()->GetInfoViewLastSelectedFolderID(TNote::ClassType()), 42);
    // The column lookup ignores letter case: C_SUBJECT finds the C_Subject added above.
    EXPECT_NE(Options()->CalendarTaskPaneGridViewSettingObj()->FindColumn(QStringLiteral("C_SUBJECT")), nullptr);
    EXPECT_EQ(Options()->GlobalSearchResultGridViewSettingObj()->CardWidth(), 321);
}

TEST_F(FileOptionsTest, AUserWithoutARowGetsOneWithTheDefaultLayouts)
{
    // The provider supplies the layout text that a newly made row takes; it is cleared after the
    // open so that later tests see no provider.
    TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider(
        [] { return QStringLiteral("<TGridViewSetting GridViewType=\"2\"/>"); });
    Options()->GeneralFileOptionsObj()->SetDayViewTimeScale(15);
    File()->Close(nullptr, false, false);
    {
        // A second file object on the same path deletes every options row while the fixture's file
        // is closed.
        TVx5FirebirdDBFile other;
        other.Open(FFile, QString());
        other.Conn()->BeginTrans();
        other.Conn()->ExecuteNonQuery(QStringLiteral("DELETE FROM T_FileOptions"));
        other.Conn()->CommitTrans();
        other.Close(nullptr, false, false);
    }
    // On opening, no row is found for the user, so one is made.
    File()->Open(FFile, QString());
    TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider({});
    ASSERT_TRUE(Options()->HasRow());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_FileOptions WHERE C_UserID = 1")).toInt(), 1);
    // The new row's general options stay NULL, so the day view scale reads as the default 30, not
    // the 15 set before closing.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_GeneralFileOptions FROM T_FileOptions")).isNull());
    EXPECT_EQ(Stored(QStringLiteral("C_GlobalSearchResultGVSetting")), QStringLiteral("<TGridViewSetting GridViewType=\"2\"/>"));
    EXPECT_EQ(Options()->GlobalSearchResultGridViewSettingObj()->GridViewType(), gvtCard);
    EXPECT_EQ(Options()->GeneralFileOptionsObj()->DayViewTimeScale(), 30);
}

TEST_F(FileOptionsTest, AFailedSaveIsNotReportedAsKept)
{
    TMessageBoxLog messages;
    Options()->GeneralFileOptionsObj()->SetShowDaysInToday(3);
    Exec(QStringLiteral("DELETE FROM T_FileOptions"));
    // The row is gone, so Save fails and shows the message once.
    EXPECT_FALSE(Options()->Save());
    // The user is told which file's settings were not saved.
    EXPECT_EQ(TMessageBoxLog::Count(QStringLiteral("The settings kept in the file '%1' cannot be saved").arg(FFile)), 1);
    // Still to be written: a later save that can write it does.
    Exec(QStringLiteral("INSERT INTO T_FileOptions (C_ID, C_UserID) VALUES (1, 1)"));
    // The failed change stayed pending, so this save writes ShowDaysInToday 3.
    ASSERT_TRUE(Options()->Save());
    EXPECT_TRUE(Stored(QStringLiteral("C_GeneralFileOptions")).contains(QStringLiteral("ShowDaysInToday=\"3\"")));
    // Nothing changed since: nothing to write.
    Exec(QStringLiteral("UPDATE T_FileOptions SET C_CalendarTaskPaneGVSetting = 'other'"));
    // With no pending change, Save succeeds without overwriting the column that was changed
    // directly in the database.
    EXPECT_TRUE(Options()->Save());
    EXPECT_EQ(Stored(QStringLiteral("C_CalendarTaskPaneGVSetting")), QStringLiteral("other"));
    // The close path never raises, also when the row is gone, and only logs.
    Options()->GeneralFileOptionsObj()->SetShowDaysInToday(5);
    Exec(QStringLiteral("DELETE FROM T_FileOptions"));
    EXPECT_NO_THROW(File()->Close(nullptr, false, false));
    // Only the message from the earlier failure was shown; the failing close adds none.
    EXPECT_EQ(TMessageBoxLog::Texts().size(), 1);
}

} // namespace
