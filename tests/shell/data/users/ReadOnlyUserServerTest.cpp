// A user who may only read, on a file of the private test server, with the
// grants user administration gives him: the program still opens the file
// for him and keeps what is his own (options, view layouts, reminders,
// sticky-note window bounds), while the server refuses his writes to
// records.
#include "calendar/events/EventsRegistration.h"
#include "calendar/reminders/Reminder.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/DataFileLayer.h"
#include "persistence/connection/CurrConnection.h"
#include "records/contacts/Contact.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteMapper.h"
#include "records/RecordsLayer.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/InfoClassOf.h"
#include "shell/customize/ViewSetting.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "ui/KwUiLayer.h"

namespace ReadOnlyUserServerTest {

// Basic, export and print: no change of records.
constexpr quint32 CReadOnlyRights = 0x601;
constexpr int CRob = 3;
constexpr int CNote = 301;
constexpr int CReminder = 401;
constexpr int CContact = 501;

class ReadOnlyUserServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::InstallCurrConnectionProvider();
        AddServerUser(CRob, QStringLiteral("rob"), false, CReadOnlyRights);
        AdminExec(QStringLiteral("INSERT INTO T_StickyNote (C_ID, C_Private, C_CreationTime, C_LastModificationTime, "
                                 "C_GUID, C_DeletedFlag, C_AttachmentFlag, C_Priority, C_ShowOnDesktop, C_Content) "
                                 "VALUES (%1, 0, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                                 "'{00000000-0000-0000-0006-000000000301}', 0, 0, 2, 1, 'Shared note')")
                      .arg(CNote));
        AdminExec(QStringLiteral("INSERT INTO T_Reminder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, "
                                 "C_UserID, C_InfoTypeID, C_InfoID, C_Subject, C_AllDayFlag, C_DueTime, C_RemindTime) "
                                 "VALUES (%1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                                 "'{00000000-0000-0000-0003-000000000401}', %2, 2, 999, 'Call back', 0, "
                                 "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)")
                      .arg(CReminder)
                      .arg(CRob));
        AdminExec(QStringLiteral("INSERT INTO T_Contact (C_ID, C_FullName, C_Company, C_Private, C_CreationTime, "
                                 "C_LastModificationTime, C_GUID, C_DeletedFlag, C_AttachmentFlag, C_PhotoFlag, "
                                 "C_Priority, C_FullNameOrder, C_TitleOrder, C_Gender, C_BirthdayCalendarID, "
                                 "C_RemindBirthday, C_AnniversaryCalendarID, C_RemindAnniversary, "
                                 "C_MailingAddressType) VALUES (%1, 'Contact', 'Old Co', 0, CURRENT_TIMESTAMP, "
                                 "CURRENT_TIMESTAMP, '{00000000-0000-0000-0001-000000000501}', 0, 0, 0, 2, 0, 0, 0, "
                                 "1, 0, 1, 0, 0)")
                      .arg(CContact));
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TkwUiLayer::Stop();
        }
        ServerUsersTest::TearDown();
    }

    QVariant AdminScalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = FAdmin->ExecuteReader(ASQL);
        return rows->Eof() ? QVariant() : rows->Fields().Field(0)->AsVariant();
    }
};

TEST_F(ReadOnlyUserServerTest, TheProgramKeepsHisOwnRowsWhileTheServerRefusesRecordWrites)
{
    // The file opens for him; his options row is made on the way.
    TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("rob"),
                                           Password(QStringLiteral("rob")), CFilePassword);
    ASSERT_TRUE(TFileOptions::Sole()->HasRow());
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetHideOtherUsersPrivateData(true);
    EXPECT_TRUE(TFileOptions::Sole()->Save());

    std::unique_ptr<TViewSetting> view =
        TViewSetting::Create(InfoClassOf<TContact>()->InfoTypeID(), vstAllInfos, NullID, false);
    view->GeneralViewSettingObj().CommentWidthPercent = 33;
    view->Save();
    EXPECT_EQ(view->UserID(), CRob);

    {
        std::unique_ptr<TStickyNote> note = TDomainObject::New<TStickyNote>(CNote);
        ASSERT_FALSE(note->IsNew());
        note->FormBoundsObj()->SetLeft(123);
        note->FormBoundsObj()->SetTop(45);
        TStickyNoteMapper::SaveFormBounds(note.get());
    }

    TReminder::Dismiss(CReminder);

    // A record of his own connection is refused by the server.
    TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
    conn->BeginTrans();
    try {
        conn->ExecuteNonQuery(QStringLiteral("UPDATE V_Contact SET C_Company = 'Changed' WHERE C_ID = %1").arg(CContact));
        ADD_FAILURE() << "the server let a read-only user change a record";
    } catch (const std::exception &AError) {
        EXPECT_TRUE(TkwFIBConnection::IsNoPrivilegeError(AError)) << AError.what();
    }
    if (conn->InTransaction())
        conn->RollbackTrans();
    TVxDBFileBase::FreeSole();

    // What the administrator finds.
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT COUNT(*) FROM T_FileOptions WHERE C_UserID = %1").arg(CRob)).toInt(), 1);
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT COUNT(*) FROM T_ViewSetting WHERE C_UserID = %1").arg(CRob)).toInt(), 1);
    EXPECT_TRUE(AdminScalar(QStringLiteral("SELECT C_FormBounds FROM T_UserStickyNote WHERE C_StickyNoteID = %1 "
                                           "AND C_UserID = %2")
                                .arg(CNote)
                                .arg(CRob))
                    .toString()
                    .contains(QStringLiteral("123")));
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT COUNT(*) FROM T_Reminder WHERE C_ID = %1").arg(CReminder)).toInt(), 0);
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_Company FROM T_Contact WHERE C_ID = %1").arg(CContact)).toString(),
              QStringLiteral("Old Co"));

    // Opened again, his options and layout are there.
    TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("rob"),
                                           Password(QStringLiteral("rob")), CFilePassword);
    EXPECT_TRUE(TFileOptions::Sole()->GeneralFileOptionsObj()->HideOtherUsersPrivateData());
    EXPECT_EQ(TViewSetting::Create(InfoClassOf<TContact>()->InfoTypeID(), vstAllInfos, NullID, false)
                  ->GeneralViewSettingObj()
                  .CommentWidthPercent,
              33);
}

} // namespace ReadOnlyUserServerTest
