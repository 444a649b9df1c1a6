// The main window's "Empty Recycle Bin" command: its question, then every
// record type's recycle bin emptied, the offered type's and the others'.
#include "foundation/VxRSStore.h"
#include "persistence/KwConnectionBase.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/Note.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/ui/data/RecordsFileFixture.h"

namespace MainFormRecycleBinTest {

class MainFormRecycleBinTest : public MainFormTest
{
protected:
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    // The binned rows of contacts and notes, as "contacts/notes".
    static QString Binned()
    {
        QStringList counts;
        for (const char *table : {"T_Contact", "T_Note"}) {
            const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_DeletedFlag <> 0").arg(QLatin1String(table)),
                dstReader);
            counts << QString::number(rows->Fields().Field(0)->AsInteger());
        }
        return counts.join(QLatin1Char('/'));
    }
};

TEST_F(MainFormRecycleBinTest, EmptyRecycleBinAsksThenEmptiesEveryType)
{
    TTestNavigators navigators;
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Binned contact"));
    contact->Save();
    auto note = TDomainObject::New<TNote>();
    note->SetTitle(QStringLiteral("Binned note"));
    note->Save();
    Exec(QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(contact->GetKey()));
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(note->GetKey()));
    ASSERT_EQ(Binned(), QStringLiteral("1/1"));
    TBarAction *command = main->alMain->ActionByName(QStringLiteral("actToolsEmptyAllDeletedInfos"));
    ASSERT_NE(command, nullptr);

    TDialogScript boxes;
    boxes.BoxAnswer = QMessageBox::No;
    command->trigger();
    EXPECT_EQ(boxes.Messages, QStringList{TVxRSStore::Sole()->EmptyRecycleBinPrompt()});
    EXPECT_EQ(Binned(), QStringLiteral("1/1"));

    boxes.BoxAnswer = QMessageBox::Yes;
    command->trigger();
    EXPECT_EQ(Binned(), QStringLiteral("0/0"));
    EXPECT_EQ(boxes.Messages.size(), 2) << "nothing but the two questions";
}

} // namespace MainFormRecycleBinTest
