// The main window's "Empty Recycle Bin" command: its question, then every
// record type's recycle bin emptied, the offered type's and the others'.
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/notes/Note.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/navigator/RecycleBinNavigatorFrame.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/ui/data/RecordsFileFixture.h"

#include <QtCore/QScopeGuard>

namespace MainFormRecycleBinTest {

// Fixture that bins records by writing their deleted flag with SQL, so the tests can fill the
// recycle bin without going through the window's delete commands.
class MainFormRecycleBinTest : public MainFormTest
{
protected:
    // Runs one statement in its own transaction on the current connection and commits it, so the
    // window's later queries and the counts in Binned see the change.
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    // Saves a contact the normal way to get its key, then sets its deleted flag directly, which
    // puts it in the recycle bin; returns that key.
    static int NewBinnedContact(const QString &AName)
    {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        contact->Save();
        Exec(QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(contact->GetKey()));
        return contact->GetKey();
    }

    // The binned rows of contacts and notes, as "contacts/notes".
    static QString Binned()
    {
        QStringList counts;
        // The fixed table order fixes the order of the result: one binned contact and no binned
        // notes reads "1/0".
        for (const char *table : {"T_Contact", "T_Note"}) {
            const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_DeletedFlag <> 0").arg(QLatin1String(table)),
                dstReader);
            // Field 0 is the single COUNT(*) column of the one row the reader returns.
            counts << QString::number(rows->Fields().Field(0)->AsInteger());
        }
        return counts.join(QLatin1Char('/'));
    }
};

// Bins one record of each of two types, so that emptying only the offered type's bin would leave
// "1/0" or "0/1" instead of "0/0".
TEST_F(MainFormRecycleBinTest, EmptyRecycleBinAsksThenEmptiesEveryType)
{
    // Every navigator kind gets a test pane, so the window shows TTestPage pages rather than real
    // record lists.
    TTestNavigators navigators;
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    NewBinnedContact(QStringLiteral("Binned contact"));
    auto note = TDomainObject::New<TNote>();
    note->SetTitle(QStringLiteral("Binned note"));
    note->Save();
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(note->GetKey()));
    // Precondition: both rows are binned before the command runs.
    ASSERT_EQ(Binned(), QStringLiteral("1/1"));
    TBarAction *command = main->alMain->ActionByName(QStringLiteral("actToolsEmptyAllDeletedInfos"));
    ASSERT_NE(command, nullptr);

    TDialogScript boxes;
    boxes.BoxAnswer = QMessageBox::No;
    command->trigger();
    // Answering No shows exactly the prompt and leaves both bins as they were.
    EXPECT_EQ(boxes.Messages, QStringList{TVxRSStore::Sole()->EmptyRecycleBinPrompt()});
    EXPECT_EQ(Binned(), QStringLiteral("1/1"));

    boxes.BoxAnswer = QMessageBox::Yes;
    command->trigger();
    EXPECT_EQ(Binned(), QStringLiteral("0/0"));
    // One message per trigger: the No answer and then the Yes answer, with no further message
    // after emptying.
    EXPECT_EQ(boxes.Messages.size(), 2) << "nothing but the two questions";
}

// The real pane in the recycle-bin group: the window shows the contacts' bin
// and the command refreshes it.
TEST_F(MainFormRecycleBinTest, TheRecycleBinGroupShowsTheOfferedTypesBinAndEmptyingRefreshesIt)
{
    // Every kind except cnkRecycleBin gets a test pane, so the recycle-bin group is served by the
    // real frame registered next.
    TTestNavigators navigators({cnkSingleInfoType, cnkMultiInfoTypes, cnkCalendars, cnkToday, cnkDiary,
                                cnkAdvancedFind});
    TRecycleBinNavigatorFrame::Register();
    TContactViewForm::Register();
    // The guard withdraws the real pane and the contact view form even when an ASSERT ends the
    // test early, so later tests in the suite get test panes again.
    const auto unregister = qScopeGuard([] {
        TNavigatorFactory::RegisterNavigatorCreator(cnkRecycleBin, {});
        TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TContact>());
    });
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    NewBinnedContact(QStringLiteral("Binned contact"));

    // Asking for the recycle bin with the contact type must select the recycle-bin group and show
    // a real contact list there.
    main->ShowWorkPage(wpkRecycleBin, InfoClassOf<TContact>()->InfoTypeID());
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlRecycleBin"));
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_NE(page, nullptr);
    // The list shows deleted records, so its one row is the binned contact.
    EXPECT_TRUE(page->IsShowDeletedInfos());
    EXPECT_EQ(page->RecordCount(), 1);
    // These start values differ from the expected ones, so the checks prove that
    // GetCurrWorkPageInfo wrote both.
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = NullID;
    main->GetCurrWorkPageInfo(kind, infoTypeID);
    EXPECT_EQ(kind, wpkRecycleBin);
    EXPECT_EQ(infoTypeID, InfoClassOf<TContact>()->InfoTypeID());

    TDialogScript boxes;
    boxes.BoxAnswer = QMessageBox::Yes;
    main->alMain->ActionByName(QStringLiteral("actToolsEmptyAllDeletedInfos"))->trigger();
    EXPECT_EQ(Binned(), QStringLiteral("0/0"));
    // The open page is refreshed by the command itself: its count drops to 0 without the page
    // being shown again.
    EXPECT_EQ(page->RecordCount(), 0);
}

} // namespace MainFormRecycleBinTest
