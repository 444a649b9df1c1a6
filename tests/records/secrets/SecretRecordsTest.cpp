/*
 * Tests the record types that keep secrets (passwords, registration codes, mail, FTP and web
 * accounts) in a records file protected by a file password. One parameterized test stores each
 * type with its secret columns and checks that the file holds only cipher text while memory keeps
 * plain text, and that a reload gives the plain text back. Other tests plant cipher text made with
 * another password, or text that is not a cipher at all. They check that such a secret reads as
 * empty, is reported once per load, is kept through saves, clones and a clipboard paste, and is
 * replaced only when the user enters a new value. The helpers read and write columns by plain SQL
 * to see exactly what is in the file.
 */
#include "persistence/domain/DomainClipboard.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "foundation/strings/VxRSStore.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "tests/records/MessageBoxLog.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <functional>
#include <memory>
#include <ostream>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace SecretRecordsTests {

namespace {

// The file password is also the key for every secret column, which is why Cipher uses it.
const QString FilePassword = QStringLiteral("Fi1e-Pässword");

// A file with a password: the key of every secret column.
class SecretRecordsTest : public RecordTypesFileTest
{
protected:
    static void SetUpTestSuite() { SetUpFile(QStringLiteral("secrets"), FilePassword); }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    // A missing row gives a fixed marker text, so it cannot be mistaken for a secret that is
    // stored empty.
    static QString Stored(const QString &ATable, const QString &AColumn, int AKey)
    {
        IDataSetSourcePtr row = Conn()->ExecuteReader(
            QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3").arg(AColumn, ATable).arg(AKey));
        return row->Eof() ? QStringLiteral("<no row>") : row->FieldByName(AColumn)->AsString();
    }

    // StrToSQL turns the value into an SQL literal, and the update is committed in its own
    // transaction; this plants raw column text without going through the domain objects.
    static void Store(const QString &ATable, const QString &AColumn, int AKey, const QString &AValue)
    {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE C_ID = %4")
                                    .arg(ATable, AColumn, Conn()->StrToSQL(AValue))
                                    .arg(AKey));
        Conn()->CommitTrans();
    }

    // The tests compare stored columns to this result, so enciphering the same text with the same
    // password must give the same cipher text each time.
    static QString Cipher(const QString &APlain)
    {
        return TPasswordDataSetConverter::EncryptText(APlain, FilePassword, true);
    }

    // Counts the message boxes logged with the notice about undecipherable secrets; the count is
    // the same value each time it is read, so expectations compare running totals.
    static int NoticesShown() { return TMessageBoxLog::Count(TVxRSStore::Sole()->UndecipherableSecrets()); }
};

// One record type with its secret columns and a way to fill them.
struct SecretCase
{
    const char *Name;
    // Returns the class object of the record type, which creates new records and loads existing
    // ones by key.
    const TDomainClass &(*Class)();
    QString Table;
    QStringList Columns;
    // Fills in the secret columns and any field the type needs before it can be saved.
    std::function<void(TPasswordObject &)> Fill;
    friend void PrintTo(const SecretCase &c, std::ostream *os) { *os << c.Name; }
};

class SecretRoundTrip : public SecretRecordsTest, public ::testing::WithParamInterface<SecretCase>
{
};

TEST_P(SecretRoundTrip, SecretsAreStoredEncipheredAndReadBackPlain)
{
    const SecretCase &c = GetParam();
    // NullID creates a new record that has not been saved yet.
    std::unique_ptr<TDomainObject> object = c.Class().Create(NullID, false);
    auto *record = dynamic_cast<TPasswordObject *>(object.get());
    ASSERT_NE(record, nullptr);
    // The secret columns have to match the expected list exactly, including their order.
    EXPECT_EQ(record->GetPasswordFieldNames(), c.Columns);
    EXPECT_FALSE(record->InfoClassType().AllowSetContacts());
    c.Fill(*record);
    QStringList plain;
    // The plain values are taken before Save, so they can be compared both with memory and with
    // the cipher text after it.
    for (const QString &column : c.Columns)
        plain << record->FieldByName(column)->AsString();
    record->Save();

    // In memory the plain text stays; in the file the cipher text.
    const int key = record->GetKey();
    for (int i = 0; i < c.Columns.size(); ++i) {
        SCOPED_TRACE(c.Columns[i].toStdString());
        EXPECT_EQ(record->FieldByName(c.Columns[i])->AsString(), plain[i]);
        const QString stored = Stored(c.Table, c.Columns[i], key);
        // The stored text must differ from the plain text, which fails if a column was written
        // unenciphered.
        EXPECT_NE(stored, plain[i]);
        EXPECT_EQ(stored, Cipher(plain[i]));
    }

    // A load by key goes through the decipherment again, so getting plain text back here checks
    // the read side.
    const std::unique_ptr<TDomainObject> loaded = c.Class().Create(key, false);
    for (int i = 0; i < c.Columns.size(); ++i)
        EXPECT_EQ(loaded->FieldByName(c.Columns[i])->AsString(), plain[i]) << c.Columns[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Types, SecretRoundTrip,
    ::testing::Values(
        SecretCase{"Password", &TPassword::ClassType, QStringLiteral("T_Password"), {QStringLiteral("C_Password")},
                   [](TPasswordObject &r) {
                       auto &p = dynamic_cast<TPassword &>(r);
                       p.SetTitle(QStringLiteral("Bank"));
                       p.SetUserName(QStringLiteral("ann"));
                       // Non-ASCII characters check that the text survives the encoding around
                       // encipherment.
                       p.SetPassword(QStringLiteral("Tr0ub4dor&3 ü"));
                   }},
        SecretCase{"SoftRegCode", &TSoftRegCode::ClassType, QStringLiteral("T_SoftRegCode"),
                   {QStringLiteral("C_RegCode")},
                   [](TPasswordObject &r) {
                       auto &p = dynamic_cast<TSoftRegCode &>(r);
                       p.SetSoftwareName(QStringLiteral("Editor"));
                       // A code split over two lines checks that CR LF survives the round trip.
                       p.SetRegCode(QStringLiteral("AAAA-BBBB\r\nCCCC-DDDD"));
                   }},
        SecretCase{"EmailAccount", &TEmailAccount::ClassType, QStringLiteral("T_EmailAccount"),
                   {QStringLiteral("C_IncomingPassword"), QStringLiteral("C_OutgoingPassword")},
                   [](TPasswordObject &r) {
                       auto &p = dynamic_cast<TEmailAccount &>(r);
                       p.SetEmailAddress(QStringLiteral("ann@example.org"));
                       // With sending set apart from receiving, the outgoing password is stored on
                       // its own instead of following the incoming one.
                       p.SetOutgoingSameAsIncoming(false);
                       p.SetIncomingPassword(QStringLiteral("pop-secret"));
                       p.SetOutgoingPassword(QStringLiteral("smtp-secret"));
                   }},
        SecretCase{"FTPAccount", &TFTPAccount::ClassType, QStringLiteral("T_FTPAccount"),
                   {QStringLiteral("C_Password")},
                   [](TPasswordObject &r) {
                       auto &p = dynamic_cast<TFTPAccount &>(r);
                       p.SetName(QStringLiteral("Site"));
                       p.SetPassword(QStringLiteral("ftp pass"));
                   }},
        SecretCase{"FavoriteURL", &TFavoriteURL::ClassType, QStringLiteral("T_FavoriteURL"),
                   {QStringLiteral("C_Password")},
                   [](TPasswordObject &r) {
                       auto &p = dynamic_cast<TFavoriteURL &>(r);
                       p.SetURL(QStringLiteral("https://example.org"));
                       p.SetPassword(QStringLiteral("web pass"));
                   }}),
    [](const ::testing::TestParamInfo<SecretCase> &info) { return std::string(info.param.Name); });

TEST_F(SecretRecordsTest, AFailedSaveLeavesPlainTextInMemory)
{
    auto record = TDomainObject::New<TPassword>();
    record->SetTitle(QStringLiteral("Too long"));
    record->SetPassword(QString(200, u'x'));  // its cipher text does not fit the column
    // The cipher text is longer than the column can hold, so the save fails; the record keeps its
    // plain password and has no key yet.
    EXPECT_ANY_THROW(record->Save());
    EXPECT_EQ(record->Password(), QString(200, u'x'));
    EXPECT_TRUE(record->IsNew());
}

TEST_F(SecretRecordsTest, AnUndecipherableSecretSurvivesASaveAndIsToldOnce)
{
    auto record = TDomainObject::New<TPassword>();
    record->SetTitle(QStringLiteral("Foreign"));
    record->SetUserName(QStringLiteral("bob"));
    record->SetPassword(QStringLiteral("known"));
    record->Save();
    const int key = record->GetKey();
    // Enciphered with a password other than the file's, this text cannot be read back in this
    // file.
    const QString foreign = TPasswordDataSetConverter::EncryptText(QStringLiteral("from elsewhere"),
                                                                   QStringLiteral("another file"), true);
    Store(QStringLiteral("T_Password"), QStringLiteral("C_Password"), key, foreign);

    TMessageBoxLog log;
    auto loaded = TDomainObject::New<TPassword>(key);
    // An undecipherable secret is read as empty, and the load shows the notice once.
    EXPECT_EQ(loaded->Password(), QString());
    EXPECT_EQ(NoticesShown(), 1);

    // Saving other changes keeps the stored secret and tells nothing more.
    loaded->SetUserName(QStringLiteral("bobby"));
    loaded->Save();
    // Although the password reads empty in memory, the save writes the planted cipher text back
    // unchanged instead of an empty value.
    EXPECT_EQ(Stored(QStringLiteral("T_Password"), QStringLiteral("C_Password"), key), foreign);
    EXPECT_EQ(Stored(QStringLiteral("T_Password"), QStringLiteral("C_UserName"), key), QStringLiteral("bobby"));
    EXPECT_EQ(loaded->Password(), QString());
    EXPECT_EQ(NoticesShown(), 1);

    // A copy (as lists and the clipboard make) keeps it too.
    const std::unique_ptr<TDomainObject> copy = loaded->Clone(false);
    copy->Save();
    // Saving the copy also leaves the stored cipher text as it was.
    EXPECT_EQ(Stored(QStringLiteral("T_Password"), QStringLiteral("C_Password"), key), foreign);

    // A value the user enters replaces it.
    loaded->SetPassword(QStringLiteral("new secret"));
    loaded->Save();
    // Only a value entered by the user replaces the foreign cipher text, and the save shows no
    // further notice.
    EXPECT_EQ(Stored(QStringLiteral("T_Password"), QStringLiteral("C_Password"), key), Cipher(QStringLiteral("new secret")));
    EXPECT_EQ(NoticesShown(), 1);
}

TEST_F(SecretRecordsTest, AListReadWithUndecipherableSecretsTellsOnce)
{
    QList<int> keys;
    for (const QString &title : {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}) {
        auto record = TDomainObject::New<TPassword>();
        record->SetTitle(title);
        record->SetPassword(title + QStringLiteral(" secret"));
        record->Save();
        keys << record->GetKey();
    }
    for (int key : {keys[0], keys[2]})
        Store(QStringLiteral("T_Password"), QStringLiteral("C_Password"), key, QStringLiteral("not a cipher"));

    TMessageBoxLog log;
    // One data set over the view for all three keys; reading it shows a single notice, although
    // two of its rows fail.
    TDomainDataSet list(Conn()->ExecuteOffline(QStringLiteral("SELECT * FROM V_Password WHERE C_ID IN (%1, %2, %3)")
                                                   .arg(keys[0])
                                                   .arg(keys[1])
                                                   .arg(keys[2])),
                        TPassword::ClassType(), false);
    EXPECT_EQ(NoticesShown(), 1);
    QStringList passwords;
    // The data set has a single domain object that reflects the current row as the cursor moves,
    // so each turn of the loop reads the next row's password.
    auto *cursor = dynamic_cast<TPassword *>(list.DomainObject());
    ASSERT_NE(cursor, nullptr);
    for (list.First(); !list.Eof(); list.Next())
        passwords << cursor->Password();
    passwords.sort();
    // Both failed secrets read as empty, and sorting puts them before the one that could be read.
    EXPECT_EQ(passwords, (QStringList{QString(), QString(), QStringLiteral("L2 secret")}));

    // Copied together for the clipboard: one load, one message; pasted, the
    // stored texts go unchanged into the new records.
    TDomainClipboard::Sole()->Copy(TPassword::ClassType(), keys);
    // The copy loads the records again, so the running count of notices rises from one to two.
    EXPECT_EQ(NoticesShown(), 2);
    ASSERT_TRUE(TDomainClipboard::Sole()->Paste(TPassword::ClassType(), TBeforePasteDomainObjectProc()));
    IDataSetSourcePtr pasted = Conn()->ExecuteReader(
        QStringLiteral("SELECT C_Password FROM T_Password WHERE C_Title = 'L1' ORDER BY C_ID"));
    pasted->Last();
    EXPECT_EQ(pasted->FieldByName(u"C_Password")->AsString(), QStringLiteral("not a cipher"));
    // The clipboard is a single shared object, so it is cleared to keep its contents out of later
    // tests.
    TDomainClipboard::Sole()->ClearAll();
}

TEST_F(SecretRecordsTest, NewRecordValuesAndTheirFieldRules)
{
    auto mail = TDomainObject::New<TEmailAccount>();
    // New mail accounts start with ports 110 and 25, no authentication for sending, and sending
    // set the same as receiving.
    EXPECT_EQ(mail->IncomingPort(), 110);
    EXPECT_EQ(mail->OutgoingPort(), 25);
    EXPECT_EQ(mail->OutgoingAuthenticationType(), TAuthenticationType::atNone);
    EXPECT_TRUE(mail->OutgoingSameAsIncoming());
    EXPECT_FALSE(mail->IncomingRequireSSL());

    // Sending logs in as receiving while the flag is on.
    mail->SetIncomingUserName(QStringLiteral("ann"));
    mail->SetIncomingPassword(QStringLiteral("pw1"));
    mail->SetIncomingUseSecurePasswordAuth(true);
    EXPECT_EQ(mail->OutgoingUserName(), QStringLiteral("ann"));
    EXPECT_EQ(mail->OutgoingPassword(), QStringLiteral("pw1"));
    EXPECT_TRUE(mail->OutgoingUseSecurePasswordAuth());
    mail->SetOutgoingSameAsIncoming(false);
    mail->SetIncomingPassword(QStringLiteral("pw2"));
    // Turning the flag off keeps the last mirrored value, pw1, so a later change of the incoming
    // password does not reach the outgoing one.
    EXPECT_EQ(mail->OutgoingPassword(), QStringLiteral("pw1"));
    mail->SetOutgoingSameAsIncoming(true);
    // Turning the flag back on makes the outgoing password follow the incoming one again, now pw2.
    EXPECT_EQ(mail->OutgoingPassword(), QStringLiteral("pw2"));

    auto ftp = TDomainObject::New<TFTPAccount>();
    EXPECT_EQ(ftp->Port(), 21);
    ftp->SetPort(NullID);
    ftp->SetName(QStringLiteral("No port"));
    ftp->Save();
    // A port set to NullID is stored as SQL NULL rather than as a number.
    EXPECT_TRUE(Conn()->ExecuteReader(QStringLiteral("SELECT C_Port FROM T_FTPAccount WHERE C_ID = %1")
                                          .arg(ftp->GetKey()))
                    ->FieldByName(u"C_Port")
                    ->IsNull());

    auto url = TDomainObject::New<TFavoriteURL>();
    url->SetURL(QStringLiteral("https://a.example"));
    EXPECT_EQ(url->Title(), QStringLiteral("https://a.example"));
    url->SetURL(QStringLiteral("HTTPS://A.EXAMPLE"));
    // While no title has been set, the title follows every change of the URL, even one that only
    // changes letter case.
    EXPECT_EQ(url->Title(), QStringLiteral("HTTPS://A.EXAMPLE"));
    url->SetTitle(QStringLiteral("Mine"));
    url->SetURL(QStringLiteral("https://b.example"));
    // Once a title has been set explicitly, a new URL no longer changes it.
    EXPECT_EQ(url->Title(), QStringLiteral("Mine"));

    EXPECT_TRUE(IsValidAuthenticationType(0));
    EXPECT_TRUE(IsValidAuthenticationType(1));
    // Only 0 and 1 are valid authentication types; 2 is outside the range.
    EXPECT_FALSE(IsValidAuthenticationType(2));
    EXPECT_TRUE(TEmailAccount::ClassType().Create(NullID, false) != nullptr);
    const auto &mailClass = static_cast<const TInfoObjectClass &>(TEmailAccount::ClassType());
    EXPECT_TRUE(mailClass.DefaultGeneralViewSetting().ShowDetails);
    EXPECT_EQ(mailClass.DefaultGeneralViewSetting().ShowDetailsFieldRange, 1);
    EXPECT_TRUE(static_cast<const TInfoObjectClass &>(TFavoriteURL::ClassType()).DefaultGeneralViewSetting().ShowComment);
}

// The file itself, read by the engine's own tool with the program closed:
// the secret is there only as cipher text.
TEST_F(SecretRecordsTest, SecretsAreNotReadableAsPlainTextInTheFile)
{
    const QString secret = QStringLiteral("Plain-Secret-7781");
    auto record = TDomainObject::New<TPassword>();
    record->SetTitle(QStringLiteral("Seen by isql"));
    record->SetPassword(secret);
    record->Save();
    const int key = record->GetKey();
    // The record is released before the file is closed, so no object still refers to the open
    // file.
    record.reset();
    TVxDBFileBase::Sole()->Close(nullptr, false, false);

    QFile raw(FileName());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    raw.close();
    // The plain secret must not show up among the raw bytes of the file in its UTF-8 form.
    EXPECT_FALSE(bytes.contains(secret.toUtf8()));

    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q"),
                                           FileName()});
    // If the engine's command-line tool does not start within 30 seconds, the test is skipped
    // instead of failed.
    if (!isql.waitForStarted(30000))
        GTEST_SKIP() << "isql-fb is not installed";
    // The query and QUIT are written to the tool's input, and closing the channel lets the tool
    // finish.
    isql.write(QStringLiteral("SELECT C_Password FROM T_Password WHERE C_ID = %1;\nQUIT;\n").arg(key).toUtf8());
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000));
    // Standard output and standard error are searched together, so the check also sees any error
    // text the tool prints.
    const QString output = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_FALSE(output.contains(secret)) << output.toStdString();
    // The column holds exactly the cipher text that Cipher produces for the secret.
    EXPECT_TRUE(output.contains(Cipher(secret))) << output.toStdString();

    // The file is opened again with its password, which makes it readable for the tests that
    // follow and shows that the plain secret is recovered.
    TVxDBFileBase::Sole()->Open(FileName(), FilePassword);
    EXPECT_EQ(TDomainObject::New<TPassword>(key)->Password(), secret);
}

} // namespace

} // namespace SecretRecordsTests
