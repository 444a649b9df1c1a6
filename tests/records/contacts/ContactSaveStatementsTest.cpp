// The statements a contact's save runs: what the save already knows is not
// read again, and every statement it runs stays prepared for the next save.
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactGateway.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"
#include "records/notes/Note.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <memory>

namespace {

// The statements run while it lives, each as "prepared: SQL" or "run: SQL".
class TStatementLog
{
public:
    explicit TStatementLog(TFIBDatabase *ADatabase) : FDatabase(ADatabase)
    {
        FDatabase->SetStatementTrace([this](const QString &ASQL, TFIBDatabase::TStatementEvent AEvent) {
            Lines.append((AEvent == TFIBDatabase::TStatementEvent::sePrepared ? QStringLiteral("prepared: ")
                                                                              : QStringLiteral("run: "))
                         + ASQL);
        });
    }
    ~TStatementLog() { FDatabase->SetStatementTrace({}); }
    TStatementLog(const TStatementLog &) = delete;
    TStatementLog &operator=(const TStatementLog &) = delete;

    QStringList Prepared() const { return Lines.filter(QStringLiteral("prepared: ")); }
    // The first three words of each statement run, joined by " | "
    // ("INSERT INTO V_InfoFolder | ...").
    std::string Runs() const
    {
        QStringList runs;
        for (const QString &line : Lines)
            if (line.startsWith(QStringLiteral("run: ")))
                runs.append(line.mid(5).section(u' ', 0, 2));
        return runs.join(QStringLiteral(" | ")).toStdString();
    }

    QStringList Lines;

private:
    TFIBDatabase *FDatabase;
};

} // namespace

class ContactSaveStatementsTest : public RecordTypesFileTest
{
protected:
    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }
    static TFIBDatabase *Database() { return dynamic_cast<TkwFIBConnection *>(Conn())->Database(); }

    static int Count(const QString &ASQL)
    {
        return Conn()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM ") + ASQL, dstReader)->Fields().Field(0)->AsInteger();
    }

    // A new contact filed in the contacts' default folder, as the editor
    // makes it.
    static std::unique_ptr<TContact> NewFiledContact(const QString &AName)
    {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        Refile(*contact);
        return contact;
    }
    static void Refile(TContact &AContact)
    {
        AContact.Folders().Clear();
        AContact.Folders().Add(TInfoTypeMgr::Sole()->GetDefaultFolderID(AContact.InfoTypeID()));
        AContact.Folders().SetModified(true);
    }
    // Checked and saved as the editor saves it.
    static void Save(TContact &AContact)
    {
        // The modification time moves on, as between two saves a person
        // makes: within one tick of the clock it would read the same and
        // the row would have other columns to write.
        while (TDateTimeConv::Now() == AContact.LastModificationTime())
            QThread::usleep(200);
        AContact.CheckForSave();
        AContact.Save();
    }
    static int FolderLinks(const TContact &AContact)
    {
        return Count(QStringLiteral("V_InfoFolder WHERE C_InfoID = %1 AND C_InfoTypeID = %2")
                         .arg(AContact.GetKey())
                         .arg(AContact.InfoTypeID()));
    }
};

TEST_F(ContactSaveStatementsTest, TheSecondSaveOfAContactPreparesNoStatement)
{
    // The first contact's saves: new, changed, moved to its folder again.
    std::unique_ptr<TContact> first = NewFiledContact(QStringLiteral("First Saved"));
    Save(*first);
    first->SetMobile(QStringLiteral("555 0101"));
    Save(*first);
    Refile(*first);
    Save(*first);

    // The second's saves prepare nothing.
    std::unique_ptr<TContact> second = NewFiledContact(QStringLiteral("Second Saved"));
    TStatementLog log(Database());
    Save(*second);
    // The key, the row and its folder link: the new row has no links to replace.
    EXPECT_EQ(log.Runs(), "SELECT GEN_ID(G_Contact_ID, 1) | INSERT INTO V_CONTACT | INSERT INTO V_InfoFolder");
    log.Lines.clear();
    second->SetMobile(QStringLiteral("555 0102"));
    Save(*second);
    // The row alone: its attachments text is known to be unchanged.
    EXPECT_EQ(log.Runs(), "UPDATE V_CONTACT SET");
    Refile(*second);
    log.Lines.clear();
    Save(*second);
    // The row (its folder names) and its links, which are replaced.
    EXPECT_EQ(log.Runs(), "UPDATE V_CONTACT SET | DELETE FROM V_InfoFolder | INSERT INTO V_InfoFolder");
    EXPECT_TRUE(log.Prepared().isEmpty()) << log.Prepared().join(u'\n').toStdString();

    // What was stored.
    EXPECT_EQ(FolderLinks(*first), 1);
    EXPECT_EQ(FolderLinks(*second), 1);
    EXPECT_EQ(Conn()
                  ->ExecuteQuery(QStringLiteral("SELECT C_Mobile FROM V_Contact WHERE C_ID = %1").arg(second->GetKey()),
                                 dstReader)
                  ->Fields()
                  .Field(0)
                  ->AsString(),
              QStringLiteral("555 0102"));
}

// A record's links written with parameters store the same rows as before:
// contacts and folders, a list emptied, links of another record untouched.
TEST_F(ContactSaveStatementsTest, LinkRowsOfNewAndStoredRecords)
{
    std::unique_ptr<TContact> ann = NewFiledContact(QStringLiteral("Ann Links"));
    Save(*ann);
    std::unique_ptr<TContact> bob = NewFiledContact(QStringLiteral("Bob Links"));
    Save(*bob);
    auto links = [](const TNote &ANote, const QString &AView, const QString &AColumn) {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM %2 WHERE C_InfoTypeID = %3 AND C_InfoID = %4 ORDER BY 1")
                .arg(AColumn, AView)
                .arg(ANote.InfoTypeID())
                .arg(ANote.GetKey()),
            dstReader);
        QList<int> keys;
        for (; !rows->Eof(); rows->Next())
            keys.append(rows->Fields().Field(0)->AsInteger());
        return keys;
    };
    std::unique_ptr<TNote> note = TDomainObject::New<TNote>();
    note->SetName(QStringLiteral("Linked"));
    note->Contacts().Add(ann->GetKey(), ann->GetFullName());
    note->Contacts().Add(bob->GetKey(), bob->GetFullName());
    note->Save();
    std::unique_ptr<TNote> other = TDomainObject::New<TNote>();
    other->SetName(QStringLiteral("Other"));
    other->Contacts().Add(ann->GetKey(), ann->GetFullName());
    other->Save();
    EXPECT_EQ(links(*note, QStringLiteral("V_InfoContact"), QStringLiteral("C_ContactID")),
              QList<int>({ann->GetKey(), bob->GetKey()}));

    note->Contacts().Clear();
    note->Contacts().Add(bob->GetKey(), bob->GetFullName());
    note->Save();
    EXPECT_EQ(links(*note, QStringLiteral("V_InfoContact"), QStringLiteral("C_ContactID")), QList<int>({bob->GetKey()}));
    note->Contacts().Clear();
    note->Save();
    EXPECT_TRUE(links(*note, QStringLiteral("V_InfoContact"), QStringLiteral("C_ContactID")).isEmpty());
    EXPECT_EQ(links(*other, QStringLiteral("V_InfoContact"), QStringLiteral("C_ContactID")), QList<int>({ann->GetKey()}));
}

// Every reader of a record's linked contacts runs one text whatever the
// record: opening one record after another prepares nothing, and a kept
// result reads its own record's links again when it is refreshed.
TEST_F(ContactSaveStatementsTest, LinkedContactsOfEveryRecordShareOnePreparedStatement)
{
    std::unique_ptr<TContact> ann = NewFiledContact(QStringLiteral("Ann Read"));
    Save(*ann);
    std::unique_ptr<TContact> bob = NewFiledContact(QStringLiteral("Bob Read"));
    Save(*bob);
    std::unique_ptr<TContact> cid = NewFiledContact(QStringLiteral("Cid Read"));
    Save(*cid);
    const auto newNote = [](const QString &AName, const QList<const TContact *> &AContacts) {
        std::unique_ptr<TNote> note = TDomainObject::New<TNote>();
        note->SetName(AName);
        for (const TContact *contact : AContacts)
            note->Contacts().Add(contact->GetKey(), contact->GetFullName());
        note->Save();
        return note->GetKey();
    };
    const int first = newNote(QStringLiteral("First Read"), {bob.get(), ann.get()});
    const int second = newNote(QStringLiteral("Second Read"), {cid.get()});
    const int third = newNote(QStringLiteral("Third Read"), {});
    const int noteType = static_cast<const TInfoObjectClass &>(TNote::ClassType()).InfoTypeID();
    const auto names = [](const IDataSetSourcePtr &ARows) {
        QStringList result;
        for (ARows->First(); !ARows->Eof(); ARows->Next())
            result.append(ARows->FieldByName(u"C_FullName")->AsString());
        return result;
    };
    // Once for the connection.
    EXPECT_EQ(TDomainObject::New<TNote>(first)->Contacts().NameArray(),
              QStringList({QStringLiteral("Ann Read"), QStringLiteral("Bob Read")}));

    TStatementLog log(Database());
    // The record's own list, the gateway and the default look-up.
    EXPECT_EQ(TDomainObject::New<TNote>(second)->Contacts().NameArray(), QStringList({QStringLiteral("Cid Read")}));
    EXPECT_TRUE(TDomainObject::New<TNote>(third)->Contacts().NameArray().isEmpty());
    EXPECT_EQ(names(TContactGateway::FindByInfoID(noteType, first, dstReader)),
              QStringList({QStringLiteral("Ann Read"), QStringLiteral("Bob Read")}));
    EXPECT_EQ(names(TDefaultContactLookup().FindByInfoID(noteType, second, dstOffline)),
              QStringList({QStringLiteral("Cid Read")}));
    const QStringList linkReads = log.Lines.filter(QStringLiteral("V_InfoContact"));
    EXPECT_GE(linkReads.size(), 4);
    EXPECT_TRUE(log.Prepared().filter(QStringLiteral("V_InfoContact")).isEmpty())
        << log.Prepared().join(u'\n').toStdString();

    // A link of this record and one of another made since: the refreshed
    // result shows the first, never the second.
    const IDataSetSourcePtr kept = TContactGateway::FindByInfoID(noteType, first, dstOffline);
    std::unique_ptr<TNote> firstNote = TDomainObject::New<TNote>(first);
    firstNote->Contacts().Add(cid->GetKey(), cid->GetFullName());
    firstNote->Save();
    std::unique_ptr<TNote> secondNote = TDomainObject::New<TNote>(second);
    secondNote->Contacts().Add(ann->GetKey(), ann->GetFullName());
    secondNote->Save();
    kept->DataSet()->Refresh();
    EXPECT_EQ(names(kept),
              QStringList({QStringLiteral("Ann Read"), QStringLiteral("Bob Read"), QStringLiteral("Cid Read")}));
    Conn()->ReQuery(kept, TContactGateway::FindByInfoIDSQL());
    EXPECT_EQ(names(kept).size(), 3);
}
