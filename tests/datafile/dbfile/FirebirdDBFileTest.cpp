// The Firebird data file: generators and key columns, the stored password
// check, the password change over every user's secret columns, the password
// record of the shared settings, and how a server is addressed.
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESUtils.h"
#include "foundation/options/QMOptions.h"
#include "foundation/crypto/SHA1Utils.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlElement.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/PlatformSettings.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/datafile/schema/SchemaTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace
{
// ---- generators and key columns ---------------------------------------------

struct TGeneratorCase
{
    const char *Name;
    const char *Table;
    const char *Generator;   // nullptr: refused
    // PrintTo makes gtest print the case by its name instead of raw bytes when an expectation
    // fails.
    friend void PrintTo(const TGeneratorCase &c, std::ostream *os) { *os << c.Name; }
};

// Each case either names the generator the table must map to, or, with a null Generator, expects
// the table name to be refused.
class FirebirdDBFileGeneratorName : public ::testing::TestWithParam<TGeneratorCase>
{
};

// GeneratorNameOf is static, so no file or connection is needed; a refused name must throw
// EVxDBFileException rather than return some text.
TEST_P(FirebirdDBFileGeneratorName, FromTheTableName)
{
    const TGeneratorCase &c = GetParam();
    if (c.Generator)
        EXPECT_EQ(TVxFirebirdDBFile::GeneratorNameOf(QString::fromLatin1(c.Table)).toStdString(), c.Generator);
    else
        EXPECT_THROW(TVxFirebirdDBFile::GeneratorNameOf(QString::fromLatin1(c.Table)), EVxDBFileException);
}

// The cases show the rule: the table's "T_" prefix becomes "G_" and "_ID" is added, so "T_Contact"
// gives "G_Contact_ID". An empty name, a one-letter name and a name with characters outside an
// identifier are refused. The final lambda turns each Name into the test's suffix, so names must
// stay unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tables, FirebirdDBFileGeneratorName,
    ::testing::Values(TGeneratorCase{"Contact", "T_Contact", "G_Contact_ID"},
                      TGeneratorCase{"EventItem", "T_EventItem", "G_EventItem_ID"},
                      TGeneratorCase{"Empty", "", nullptr}, TGeneratorCase{"TooShort", "T", nullptr},
                      TGeneratorCase{"NotAnIdentifier", "T_X;DROP TABLE T_User", nullptr}),
    [](const ::testing::TestParamInfo<TGeneratorCase> &info) { return std::string(info.param.Name); });

// A link table returns its compound key as column names joined by semicolons, and the table name
// matches in any letter case; a plain table returns the single key C_ID.
TEST(FirebirdDBFileKeyFields, LinkTablesHaveCompoundKeysAnyLetterCase)
{
    EXPECT_EQ(TVxFirebirdDBFile::KeyFieldsOf(QStringLiteral("t_infofolder")), QStringLiteral("C_InfoTypeID;C_InfoID;C_FolderID"));
    EXPECT_EQ(TVxFirebirdDBFile::KeyFieldsOf(QStringLiteral("T_InfoContact")), QStringLiteral("C_InfoTypeID;C_InfoID;C_ContactID"));
    EXPECT_EQ(TVxFirebirdDBFile::KeyFieldsOf(QStringLiteral("T_CONTACTEVENT")),
              QStringLiteral("C_ContactID;C_EventID;C_AnniversaryType"));
    EXPECT_EQ(TVxFirebirdDBFile::KeyFieldsOf(QStringLiteral("T_Contact")), QStringLiteral("C_ID"));
    // A connection made by the current format answers KeyFieldsOf just as the static function of
    // the file class does.
    auto conn = TVx5FirebirdDBFile().NewConnection();
    EXPECT_EQ(conn->KeyFieldsOf(QStringLiteral("T_InfoFolder")), QStringLiteral("C_InfoTypeID;C_InfoID;C_FolderID"));
}

TEST(FirebirdDBFileGenerators, NextAndSetWorkOnTheTablesGenerator)
{
    // A fresh current-format file with no password, opened through the file object so the
    // generators run on its own connection.
    const QString file = NewCurrentFormatFile(QStringLiteral("generators"), QString());
    TVx5FirebirdDBFile dbFile;
    dbFile.Open(file, QString());
    TkwConnectionBase *conn = dbFile.Conn();
    // A new generator starts so that the first call returns 1 and the next returns 2; the third
    // argument (77 here, 0 below) does not change the result in these calls.
    EXPECT_EQ(dbFile.NextGeneratorValue(conn, QStringLiteral("T_EventItem"), 77), 1);
    EXPECT_EQ(dbFile.NextGeneratorValue(conn, QStringLiteral("T_EventItem"), 77), 2);
    // After the value is set to 40 the next call returns 41, so SetGeneratorValue stores the
    // current value, not the next one.
    dbFile.SetGeneratorValue(conn, QStringLiteral("T_EventItem"), 40);
    EXPECT_EQ(dbFile.NextGeneratorValue(conn, QStringLiteral("T_EventItem"), 0), 41);
    // Each table has its own generator: T_Contact still starts at 1 after T_EventItem has moved on
    // to 41.
    EXPECT_EQ(dbFile.NextGeneratorValue(conn, QStringLiteral("T_Contact"), 0), 1);
    // Setting a value goes through the same name check as GeneratorNameOf, so a table name with a
    // semicolon throws the same exception.
    EXPECT_THROW(dbFile.SetGeneratorValue(conn, QStringLiteral("T_X;"), 1), EVxDBFileException);
    dbFile.Close(nullptr, false, false);
}

TEST(FirebirdDBFileFormats, ClassAnswers)
{
    TVxFirebirdDBFile previous;
    TVx5FirebirdDBFile current;
    // Both formats share one file flag and differ in major version (3 against 5), extension and
    // connection character set.
    EXPECT_EQ(previous.GetFileFlag(), current.GetFileFlag());
    EXPECT_EQ(previous.GetMajorVer(), 3);
    EXPECT_EQ(current.GetMajorVer(), 5);
    EXPECT_EQ(previous.GetDefaultFileExt(), QStringLiteral(".vktx"));
    EXPECT_EQ(current.GetDefaultFileExt(), QStringLiteral(".vktw"));
    EXPECT_EQ(current.GetMaxPasswordLen(), 16);
    // GetRealPassword returns the given password unchanged, and the current format keeps no
    // close-OK flag.
    EXPECT_EQ(current.GetRealPassword(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_FALSE(current.HasCloseOKFlag());
    EXPECT_FALSE(previous.GetUTF8Connect());
    EXPECT_TRUE(current.GetUTF8Connect());

    QStringList params;
    // The current format fills the list with three creation clauses: the SYSDBA login with the
    // password from the platform settings, a 4096-byte page size and a UTF-8 default character
    // set.
    current.SetCreateDatabaseParams(params);
    ASSERT_EQ(params.size(), 3);
    EXPECT_EQ(params[0], QStringLiteral("USER 'SYSDBA' PASSWORD '%1'").arg(TPlatformSettings::Instance().SysdbaPassword()));
    EXPECT_EQ(params[1], QStringLiteral("PAGE_SIZE = 4096"));
    EXPECT_EQ(params[2], QStringLiteral("DEFAULT CHARACTER SET UTF8"));
    // The list still holds three entries from the call above, and afterwards it holds one. So the
    // call replaces the contents instead of appending, and the previous format gets neither the
    // page size nor the character set clause.
    previous.SetCreateDatabaseParams(params);
    EXPECT_EQ(params.size(), 1);
}

// ---- the stored password check ---------------------------------------------

struct TPasswordCase
{
    const char *Name;
    // FilePassword is the password the file is created with, and OpenPassword is the one then
    // tried.
    QString FilePassword;
    QString OpenPassword;
    // ClearCheckValue sets C_OtherOptions to NULL before opening, to show how a file without a
    // stored check value behaves.
    bool ClearCheckValue;
    bool Accepted;
    friend void PrintTo(const TPasswordCase &c, std::ostream *os) { *os << c.Name; }
};

class FirebirdDBFilePasswordCheck : public ::testing::TestWithParam<TPasswordCase>
{
};

TEST_P(FirebirdDBFilePasswordCheck, OpensOnlyWithThePassword)
{
    const TPasswordCase &c = GetParam();
    // Each case makes its own file, so clearing the check value in one case cannot affect another.
    const QString file = NewCurrentFormatFile(QStringLiteral("check"), c.FilePassword);
    if (c.ClearCheckValue) {
        // A direct database connection, not the file object, so the update needs no password
        // check.
        auto db = TFirebirdTestSupport::Connect(file);
        TSchemaTestSupport::Exec(db.get(), QStringLiteral("UPDATE T_GlobalFileOptions SET C_OtherOptions = NULL"));
    }
    TVx5FirebirdDBFile dbFile;
    // An accepted password must open without throwing and leave the file active; a refused one
    // must throw EkwDBInvalidPassword and leave it inactive.
    if (c.Accepted) {
        EXPECT_NO_THROW(dbFile.Open(file, c.OpenPassword));
        EXPECT_TRUE(dbFile.Active());
    } else {
        EXPECT_THROW(dbFile.Open(file, c.OpenPassword), EkwDBInvalidPassword);
        EXPECT_FALSE(dbFile.Active());
    }
    // Close runs in both branches, including after a failed open.
    dbFile.Close(nullptr, false, false);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, FirebirdDBFilePasswordCheck,
    ::testing::Values(
        TPasswordCase{"NoPasswordEmpty", QString(), QString(), false, true},
        TPasswordCase{"NoPasswordAnother", QString(), QStringLiteral("x"), false, false},
        TPasswordCase{"LetterCaseCounts", QStringLiteral("Abc"), QStringLiteral("abc"), false, false},
        // The code page turns both into "??": the digest is made of UTF-8 then.
        TPasswordCase{"OutsideCodePageRight", QStringLiteral("密码"), QStringLiteral("密码"), false, true},
        TPasswordCase{"OutsideCodePageOther", QStringLiteral("密码"), QStringLiteral("口令"), false, false},
        TPasswordCase{"OutsideCodePageQuestionMarks", QStringLiteral("密码"), QStringLiteral("??"), false, false},
        TPasswordCase{"NoCheckValueAnyPassword", QStringLiteral("abc"), QStringLiteral("other"), true, true}),
    [](const ::testing::TestParamInfo<TPasswordCase> &info) { return std::string(info.param.Name); });

TEST(FirebirdDBFilePasswordCheckValue, DamagedValueProvesNothing)
{
    // The check value is built from the password alone, and matching takes only the value and a
    // password, so these cases need no file.
    const QByteArray value = TVxFirebirdDBFile::BuildPasswordCheckValue(QStringLiteral("pw"));
    EXPECT_TRUE(TVxFirebirdDBFile::PasswordCheckValueMatches(value, QStringLiteral("pw")));
    // Cutting the value to its first six bytes makes it fail. An empty value matches nothing, not
    // even the empty password, so a damaged value never proves a password.
    EXPECT_FALSE(TVxFirebirdDBFile::PasswordCheckValueMatches(value.left(6), QStringLiteral("pw")));
    EXPECT_FALSE(TVxFirebirdDBFile::PasswordCheckValueMatches(QByteArray(), QString()));
    // Scrambled: neither the password nor its digest appears as such.
    EXPECT_FALSE(value.contains(GetSHA1HexStr(QStringLiteral("pw")).toLatin1()));
}

// ---- changing the password ---------------------------------------------------

// A module password set as the shared settings row keeps it: check entry,
// then one module's digest, AES-256 under the main password.
QByteArray ModulePasswordsBlob(const QString &AMainPassword, qint32 AModule, const QByteArray &AValue)
{
    // Each entry is a 4-byte little-endian key, a 4-byte little-endian length, then the bytes. For
    // example, entry(2, "DIGEST") appends 02 00 00 00, 06 00 00 00 and six letters, 14 bytes in
    // all.
    QByteArray plain;
    const auto entry = [&plain](qint32 AKey, const QByteArray &AText) {
        char buffer[4];
        qToLittleEndian(AKey, buffer);
        plain.append(buffer, 4);
        qToLittleEndian(static_cast<qint32>(AText.size()), buffer);
        plain.append(buffer, 4);
        plain.append(AText);
    };
    // The first entry, under CheckEntryKey, holds the hex digest of the main password; the
    // module's own entry follows it.
    entry(TVxFirebirdDBFile::CheckEntryKey, GetSHA1HexStr(AMainPassword).toLatin1());
    entry(AModule, AValue);
    TMemoryStream source(plain);
    TMemoryStream dest;
    // The records are enciphered with AES-256, keyed by the main password text. DecryptBlob below
    // uses the same key size and flag.
    AESEncryptStream(source, dest, AMainPassword, AESKeySize256, true);
    return dest.Bytes();
}

// Reverses ModulePasswordsBlob, so a test can look for the entries after the password has changed.
QByteArray DecryptBlob(const QByteArray &ABlob, const QString &AMainPassword)
{
    TMemoryStream source(ABlob);
    TMemoryStream dest;
    AESDecryptStream(source, dest, AMainPassword, AESKeySize256, true);
    return dest.Bytes();
}

// Each test starts from a file with password COld. It holds two extra users, three rows per table
// of secret columns enciphered under COld, and a module-password record.
class FirebirdDBFileChangePassword : public ::testing::Test
{
protected:
    struct TSecret
    {
        QString Table;
        QString Column;
        int ID;
        QString Plain;   // null: the column is NULL
    };

    void SetUp() override
    {
        // A new file for every test, so a change made by one test is never seen by another.
        FFile = NewCurrentFormatFile(QStringLiteral("change"), COld);
        auto db = TFirebirdTestSupport::Connect(FFile);
        // ALICE (ID 2, C_Super 0) is a standard user and CAROL (ID 4, C_Super 1) a super user; the
        // ownership tests below rely on these two IDs.
        for (const auto &[id, name, super] : {std::tuple{2, "ALICE", 0}, std::tuple{4, "CAROL", 1}})
            TSchemaTestSupport::InsertRow(db.get(), QStringLiteral("T_User"),
                                          {{QStringLiteral("C_ID"), id},
                                           {QStringLiteral("C_Name"), QString::fromLatin1(name)},
                                           {QStringLiteral("C_Active"), 1},
                                           {QStringLiteral("C_Super"), super}});
        // Per table: a public row of the administrator, a private row of
        // ALICE (the views hide it from everybody else) and, for the first
        // column, a row without a value.
        int id = 0;
        // id counts up across all tables, so every row gets a distinct C_ID. The first table uses
        // 1 (owner 1), 2 (owner 2) and 3 (the empty row); the second uses 4, 5 and 6.
        for (const TVxFirebirdDBFile::TSecretColumns &table : TVxFirebirdDBFile::SecretColumns()) {
            for (int owner : {1, 2}) {
                ++id;
                QMap<QString, QVariant> values{{QStringLiteral("C_ID"), id},
                                               {QStringLiteral("C_Creator"), owner},
                                               {QStringLiteral("C_Modifier"), owner},
                                               {QStringLiteral("C_Private"), owner == 2 ? 1 : 0}};
                for (const QString &column : table.ColumnNames) {
                    // The plain text carries column, owner and row ID plus non-ASCII characters,
                    // for example "C_X of 2 #5 – ü". A secret deciphered with the wrong key or
                    // character set, or moved to another row, then shows as a mismatch.
                    const QString plain = QStringLiteral("%1 of %2 #%3 – ü").arg(column).arg(owner).arg(id);
                    // The last argument selects UTF-8 text, matching the true that
                    // ExpectSecretsUnder passes to DecryptSecret.
                    values.insert(column, TVxFirebirdDBFile::EncryptSecret(plain, COld, true));
                    FSecrets.push_back({table.TableName, column, id, plain});
                }
                TSchemaTestSupport::InsertRow(db.get(), table.TableName, values);
            }
            ++id;
            // The third row sets only its key, private flag and modifier, so its secret columns
            // stay NULL. Only the first column is recorded, with a null Plain, so the check later
            // expects it still to be NULL after a change.
            TSchemaTestSupport::InsertRow(db.get(), table.TableName,
                                          {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_Private"), 1},
                                           {QStringLiteral("C_Modifier"), 2}});
            FSecrets.push_back({table.TableName, table.ColumnNames.first(), id, QString()});
        }
        // The blob is written into the SQL as a hex literal x'…'. Module 2 holds "DIGEST", the
        // value later tests look for after a change.
        TSchemaTestSupport::Exec(db.get(), QStringLiteral("UPDATE T_GlobalFileOptions SET C_ModuleOptions = x'%1'")
                                               .arg(QString::fromLatin1(ModulePasswordsBlob(COld, 2, "DIGEST").toHex())));
    }

    // Every secret deciphers with APassword to its plain text.
    void ExpectSecretsUnder(const QString &APassword) const
    {
        auto db = TFirebirdTestSupport::Connect(FFile);
        for (const TSecret &secret : FSecrets) {
            // SCOPED_TRACE adds table, column and row ID to any failure inside the loop.
            SCOPED_TRACE((secret.Table + u'.' + secret.Column + u' ' + QString::number(secret.ID)).toStdString());
            // COALESCE turns a NULL into the marker "<null>", so a column left NULL can be told
            // apart from one holding a value.
            const QString stored =
                TSchemaTestSupport::Scalar(db.get(), QStringLiteral("SELECT COALESCE(%1, '<null>') FROM %2 WHERE C_ID = %3")
                                                         .arg(secret.Column, secret.Table)
                                                         .arg(secret.ID))
                    .toString();
            if (secret.Plain.isNull()) {
                EXPECT_EQ(stored, QStringLiteral("<null>"));
                continue;
            }
            // Deciphering with APassword must give back exactly the recorded plain text.
            EXPECT_EQ(TVxFirebirdDBFile::DecryptSecret(stored, APassword, true), secret.Plain);
        }
    }

    QByteArray ModuleOptions() const
    {
        // Reads the raw bytes through a current-format connection opened with an empty user name
        // and password. Callers compare them before and after a change, or decipher them with
        // DecryptBlob.
        auto conn = TVx5FirebirdDBFile().NewConnection();
        conn->Open(FFile, QString(), QString(), false);
        IDataSetSourcePtr row = conn->ExecuteReader(QStringLiteral("SELECT C_ModuleOptions FROM T_GlobalFileOptions"));
        const QByteArray blob = row->FieldByName(u"C_ModuleOptions")->AsBytes();
        conn->Close();
        return blob;
    }

    const QString COld = QStringLiteral("old-pw");
    // The new password has a character outside ASCII, so its encoding matters when secrets are
    // re-enciphered.
    const QString CNew = QStringLiteral("neues Paßwort");
    QString FFile;
    std::vector<TSecret> FSecrets;
};
} // namespace

TEST_F(FirebirdDBFileChangePassword, EveryUsersSecretColumnsFollowTheNewPassword)
{
    // Checking under COld first shows that the setup holds, so the later pass under CNew proves
    // the change itself.
    ExpectSecretsUnder(COld);
    TVx5FirebirdDBFile dbFile;
    dbFile.Open(FFile, COld);
    dbFile.ChangePassword(COld, CNew);
    EXPECT_EQ(dbFile.Password(), CNew);
    dbFile.Close(nullptr, false, false);

    ExpectSecretsUnder(CNew);
    // After the change, the old password is refused at open and the new one accepted, so the
    // stored check value moved as well.
    EXPECT_THROW(dbFile.Open(FFile, COld), EkwDBInvalidPassword);
    EXPECT_NO_THROW(dbFile.Open(FFile, CNew));
    dbFile.Close(nullptr, false, false);

    // The module passwords moved to the new main password, entries kept.
    const QByteArray plain = DecryptBlob(ModuleOptions(), CNew);
    EXPECT_TRUE(plain.contains(GetSHA1HexStr(CNew).toLatin1()));
    EXPECT_TRUE(plain.contains("DIGEST"));
}

TEST_F(FirebirdDBFileChangePassword, OnlyTheAdministratorOrASuperUserMayChangeIt)
{
    TVx5FirebirdDBFile dbFile;
    dbFile.Open(FFile, COld);
    // Changing the user on an open file is enough to change who asks for the password change.
    dbFile.SetUserID(2);   // ALICE, a standard user who cannot see the private rows of others
    try {
        dbFile.ChangePassword(COld, CNew);
        ADD_FAILURE() << "a standard user changed the file password";
    } catch (const EVxDBFileException &e) {
        // The refusal must carry a message for the user, and the file must keep COld.
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_EQ(dbFile.Password(), COld);
    dbFile.SetUserID(99);   // no such user
    EXPECT_THROW(dbFile.ChangePassword(COld, CNew), EVxDBFileException);
    dbFile.Close(nullptr, false, false);
    // After both refusals, every secret still deciphers under COld and Check accepts COld, so
    // nothing was half changed.
    ExpectSecretsUnder(COld);
    EXPECT_NO_THROW(dbFile.Check(FFile, COld));

    dbFile.Open(FFile, COld);
    // A super user other than the administrator may change it, and every secret follows.
    dbFile.SetUserID(4);   // CAROL, a super user
    dbFile.ChangePassword(COld, CNew);
    dbFile.Close(nullptr, false, false);
    ExpectSecretsUnder(CNew);
}

TEST_F(FirebirdDBFileChangePassword, ToAndFromNoPassword)
{
    TVx5FirebirdDBFile dbFile;
    dbFile.Open(FFile, COld);
    // An empty new password re-enciphers the secrets under the empty password, and RequirePassword
    // then reports false.
    dbFile.ChangePassword(COld, QString());
    dbFile.Close(nullptr, false, false);
    ExpectSecretsUnder(QString());
    EXPECT_FALSE(dbFile.RequirePassword(FFile));

    dbFile.Open(FFile, QString());
    // Going back from no password to COld makes RequirePassword true again.
    dbFile.ChangePassword(QString(), COld);
    dbFile.Close(nullptr, false, false);
    ExpectSecretsUnder(COld);
    EXPECT_TRUE(dbFile.RequirePassword(FFile));
}

// A wrong old password changes nothing: the stored check value refuses it,
// and in a file without one (which opens with any password) the secrets do.
TEST_F(FirebirdDBFileChangePassword, AWrongOldPasswordChangesNothing)
{
    // The first pass keeps the stored check value and the second clears it. The clearing stays in
    // the file, so the final change after the loop also runs on a file without a check value.
    for (const bool withCheckValue : {true, false}) {
        SCOPED_TRACE(withCheckValue ? "stored check value" : "no stored check value");
        if (!withCheckValue) {
            auto db = TFirebirdTestSupport::Connect(FFile);
            TSchemaTestSupport::Exec(db.get(), QStringLiteral("UPDATE T_GlobalFileOptions SET C_OtherOptions = NULL"));
        }
        const QByteArray modules = ModuleOptions();
        TVx5FirebirdDBFile dbFile;
        // Without a check value, "guessed" opens the file, so only the secrets can show that the
        // old password is wrong.
        const QString opened = withCheckValue ? COld : QStringLiteral("guessed");
        dbFile.Open(FFile, opened);
        // Opened with COld, the old password given is "guessed"; opened with "guessed", it is that
        // same text. So both passes pass a wrong old password.
        EXPECT_THROW(dbFile.ChangePassword(opened == COld ? QStringLiteral("guessed") : opened, CNew),
                     EkwDBInvalidPassword);
        // The file keeps the password it was opened with, every secret stays under COld, and the
        // module record stays byte for byte the same.
        EXPECT_EQ(dbFile.Password(), opened);
        dbFile.Close(nullptr, false, false);
        ExpectSecretsUnder(COld);
        EXPECT_EQ(ModuleOptions(), modules);
        EXPECT_NO_THROW(dbFile.Check(FFile, COld));
        // RequirePassword follows whether a check value is stored: true in the first pass, false
        // after clearing.
        EXPECT_EQ(withCheckValue, dbFile.RequirePassword(FFile));
    }
    // The right old password still changes it.
    TVx5FirebirdDBFile dbFile;
    dbFile.Open(FFile, COld);
    dbFile.ChangePassword(COld, CNew);
    dbFile.Close(nullptr, false, false);
    ExpectSecretsUnder(CNew);
}

struct TDecipherCase
{
    const char *Name;
    QString Stored;   // "<plain>" is replaced by the plain text enciphered with "right"
    const char *Password;
    // UTF8 selects the text encoding, both for enciphering the "<plain>" value and for the check.
    bool UTF8;
    bool Deciphers;
    friend void PrintTo(const TDecipherCase &c, std::ostream *os) { *os << c.Name; }
};

class FirebirdDBFileSecretDeciphers : public ::testing::TestWithParam<TDecipherCase>
{
};

TEST_P(FirebirdDBFileSecretDeciphers, OnlyWithThePasswordItWasEncipheredWith)
{
    const TDecipherCase &c = GetParam();
    QString stored = c.Stored;
    // Only the "<plain>" marker is replaced; any other Stored text is passed as it is, to test
    // values that were never enciphered.
    if (stored == QLatin1String("<plain>"))
        stored = TVxFirebirdDBFile::EncryptSecret(QStringLiteral("pässwörd 42\tTab"), QStringLiteral("right"), c.UTF8);
    // SecretDeciphers only answers whether the password opens the value; it returns no text.
    EXPECT_EQ(TVxFirebirdDBFile::SecretDeciphers(stored, QString::fromUtf8(c.Password), c.UTF8), c.Deciphers);
}

// The right password must decipher in both encodings, and a wrong one or a change of letter case
// must not. An empty stored value counts as deciphering with any password. Non-hex text fails, and
// so does "00112233": four bytes, not a whole 16-byte AES block.
INSTANTIATE_TEST_SUITE_P(
    Values, FirebirdDBFileSecretDeciphers,
    ::testing::Values(TDecipherCase{"RightUTF8", QStringLiteral("<plain>"), "right", true, true},
                      TDecipherCase{"WrongUTF8", QStringLiteral("<plain>"), "wrong", true, false},
                      TDecipherCase{"RightAnsi", QStringLiteral("<plain>"), "right", false, true},
                      TDecipherCase{"WrongAnsi", QStringLiteral("<plain>"), "wrong", false, false},
                      TDecipherCase{"LetterCaseOfThePassword", QStringLiteral("<plain>"), "Right", true, false},
                      TDecipherCase{"EmptyValue", QString(), "anything", true, true},
                      TDecipherCase{"NotHexadecimal", QStringLiteral("ZZ11"), "right", true, false},
                      TDecipherCase{"NotWholeBlocks", QStringLiteral("00112233"), "right", true, false}),
    [](const ::testing::TestParamInfo<TDecipherCase> &info) { return std::string(info.param.Name); });

// ---- the password record of the shared settings ------------------------------

namespace
{
QString GeneralFileOptionsAttribute(const QString &AFile, const QString &AName)
{
    // Reads C_GeneralFileOptions as XML text and returns one attribute of its root element. An
    // empty column or a missing attribute gives a null QString.
    auto db = TFirebirdTestSupport::Connect(AFile);
    const QString text =
        TSchemaTestSupport::Scalar(db.get(), QStringLiteral("SELECT C_GeneralFileOptions FROM T_GlobalFileOptions")).toString();
    if (text.isEmpty())
        return QString();
    TXmlDocument doc;
    doc.LoadFromText(text);
    const QString *value = doc.DocumentElement()->FindAttribute(AName);
    return value ? *value : QString();
}

class FirebirdDBFilePasswordRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the current format as the sole class, so Sole() returns an instance of it.
        TFirebirdTestSupport::PrepareEngine();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    }
    void TearDown() override
    {
        // The sole instance is freed before the registration is cleared, so later tests start with
        // neither.
        TVxDBFileBase::FreeSole();
        TVxDBFileBase::RegisterSoleClass(nullptr);
    }
};
} // namespace

TEST_F(FirebirdDBFilePasswordRecord, KeepsNoReversibleFormOfThePassword)
{
    const QString password = QStringLiteral("pw-1");
    const QString file = TFirebirdTestSupport::NewFileName(QStringLiteral("record"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    ASSERT_NE(sole, nullptr);
    // The file is made by the sole instance, the way the settings record is normally written.
    sole->New(file, password);

    const QString t = GeneralFileOptionsAttribute(file, QStringLiteral("T"));
    const QString p = GeneralFileOptionsAttribute(file, QStringLiteral("P"));
    ASSERT_FALSE(p.isEmpty());
    const QString key = TPlatformSettings::Instance().UserPasswordKeyText();
    // The T attribute deciphers, with the key text from the platform settings, to exactly 14
    // digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}$"))
                    .match(AESDecryptString(t, key, AESKeySize128, true, true))
                    .hasMatch());
    // Neither the product's routine nor the file password itself turns it back.
    EXPECT_NE(AESDecryptString(p, key, AESKeySize128, true, true), password);
    // P must neither decipher to the password, with the platform key or with the password itself,
    // nor equal the password enciphered under that key or its plain digest.
    EXPECT_NE(AESDecryptString(p, password, AESKeySize128, true, true), password);
    EXPECT_NE(p, AESEncryptString(password, key, AESKeySize128, true, true));
    EXPECT_NE(p, GetSHA1HexStr(password));

    // The same password again: the secrets are re-enciphered, the record stays.
    sole->ChangePassword(password, password);
    EXPECT_EQ(GeneralFileOptionsAttribute(file, QStringLiteral("P")), p);
    sole->ChangePassword(password, QStringLiteral("pw-2"));
    const QString changed = GeneralFileOptionsAttribute(file, QStringLiteral("P"));
    EXPECT_NE(changed, p);
    EXPECT_FALSE(changed.isEmpty());

    // Reopening finds the record and leaves it.
    sole->Close(nullptr, false, false);
    // Opening with "pw-2" reads the record without writing a new one.
    sole->Open(file, QStringLiteral("pw-2"));
    EXPECT_EQ(GeneralFileOptionsAttribute(file, QStringLiteral("P")), changed);
    sole->Close(nullptr, false, false);
}

// ---- addressing a server -------------------------------------------------------

namespace
{
// A Firebird connection that only notes what it would open.
class TRecordingConnection : public TkwFIBConnection
{
public:
    QString DataSource;
    QString UserName;
    QString Password;
    int Opens = 0;

protected:
    // Replaces the real open: each call is counted and its arguments are kept, and no server is
    // contacted. The final flag is ignored.
    void DoOpen(const QString &ADataSource, const QString &AUserName, const QString &APassword, bool) override
    {
        ++Opens;
        DataSource = ADataSource;
        UserName = AUserName;
        Password = APassword;
    }
};

// Makes TryConnectToServer public so the tests can call it directly.
class TServerAddressingFile : public TVx5FirebirdDBFile
{
public:
    using TVx5FirebirdDBFile::TryConnectToServer;
};

struct TServerCase
{
    const char *Name;
    // SharedPort is set into TQMOptions; Server is what the caller gives, and ActualServer is the
    // address the call must report and use.
    int SharedPort;
    const char *Server;
    const char *ActualServer;
    friend void PrintTo(const TServerCase &c, std::ostream *os) { *os << c.Name; }
};

class FirebirdDBFileServerAddress : public ::testing::TestWithParam<TServerCase>
{
protected:
    // TQMOptions::Sole is shared by all tests, so each case puts the port back to 3050.
    void TearDown() override { TQMOptions::Sole()->SetDBPort(3050); }
};
} // namespace

TEST_P(FirebirdDBFileServerAddress, LocalServerTakesTheSharedPort)
{
    const TServerCase &c = GetParam();
    TQMOptions::Sole()->SetDBPort(c.SharedPort);
    TServerAddressingFile dbFile;
    TRecordingConnection conn;
    // actual starts as the given server and must be overwritten with the address actually used.
    QString actual = QString::fromLatin1(c.Server);
    dbFile.TryConnectToServer(&conn, QString::fromLatin1(c.Server), QStringLiteral("/data/a.vktw"),
                              QStringLiteral("alice"), QStringLiteral("pw"), actual);
    EXPECT_EQ(actual.toStdString(), c.ActualServer);
    // The data source is the actual server, a colon, then the path. The user name goes out in
    // upper case ("alice" becomes "ALICE"), the password unchanged, and exactly one open is made.
    EXPECT_EQ(conn.DataSource, QString::fromLatin1(c.ActualServer) + QStringLiteral(":/data/a.vktw"));
    EXPECT_EQ(conn.UserName, QStringLiteral("ALICE"));
    EXPECT_EQ(conn.Password, QStringLiteral("pw"));
    EXPECT_EQ(conn.Opens, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, FirebirdDBFileServerAddress,
    ::testing::Values(TServerCase{"LocalhostSharedPort3051", 3051, "localhost", "localhost/3051"},
                      TServerCase{"LocalhostOwnPortDropped", 3050, "localhost/3055", "localhost"},
                      TServerCase{"LoopbackOwnPortReplaced", 3060, "127.0.0.1/3055", "127.0.0.1/3060"},
                      TServerCase{"RemoteServerUnchanged", 3051, "db.example.invalid/3070", "db.example.invalid/3070"}),
    [](const ::testing::TestParamInfo<TServerCase> &info) { return std::string(info.param.Name); });

TEST(FirebirdDBFileServerLogin, EmptyUserNameIsRefusedBeforeAnyConnect)
{
    TServerAddressingFile dbFile;
    TRecordingConnection conn;
    QString actual;
    // An empty user name throws EkwDBInvalidUserPassword, and Opens stays 0, so the check comes
    // before DoOpen.
    EXPECT_THROW(dbFile.TryConnectToServer(&conn, QStringLiteral("localhost"), QStringLiteral("/data/a.vktw"), QString(),
                                           QStringLiteral("pw"), actual),
                 EkwDBInvalidUserPassword);
    EXPECT_EQ(conn.Opens, 0);
}

// ---- files that cannot be opened -------------------------------------------------

namespace
{
// One value per exception type caught below, so the expected kind can be compared as a number.
enum class TOpenError { NotExists, NotReadable, Damaged, InUse };

struct TBadFileCase
{
    const char *Name;
    TOpenError Expected;
    friend void PrintTo(const TBadFileCase &c, std::ostream *os) { *os << c.Name; }
};

class FirebirdDBFileOpenErrors : public ::testing::TestWithParam<TBadFileCase>
{
protected:
    void TearDown() override
    {
        if (!FFile.isEmpty()) {
            // Owner permissions come back first, so the "Unreadable" file can be removed. Both
            // removals run because the fixture does not note which kind of path it made.
            QFile::setPermissions(FFile, QFile::ReadOwner | QFile::WriteOwner);
            QDir(FFile).removeRecursively();
            QFile::remove(FFile);
        }
    }

    // The file of the case, made as the case says.
    QString MakeFile(const QString &AName)
    {
        // A good current-format file is made, read into memory and deleted; each case then writes
        // its own variant under the case's name.
        FFile = TFirebirdTestSupport::NewFileName(QStringLiteral("bad-") + AName);
        const QString good = NewCurrentFormatFile(QStringLiteral("good"), QString());
        QFile source(good);
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray data = source.readAll();
        source.close();
        QFile::remove(good);
        const auto write = [this](const QByteArray &ABytes) {
            QFile file(FFile);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ABytes);
        };
        if (AName == QLatin1String("Empty"))
            write(QByteArray());
        else if (AName == QLatin1String("Short"))
            write(data.left(100));
        else if (AName == QLatin1String("Truncated"))
            write(data.left(data.size() / 2));
        else if (AName == QLatin1String("Folder"))
            QDir().mkpath(FFile);
        else if (AName == QLatin1String("TextFile"))
            write(QByteArray("Name;Phone\r\n").repeated(4000));
        else if (AName != QLatin1String("Missing"))
            write(data);
        // Permissions are cleared only after writing, so the copy itself succeeds.
        if (AName == QLatin1String("Unreadable"))
            QFile::setPermissions(FFile, QFileDevice::Permissions());
        return FFile;
    }

    QString FFile;
};
} // namespace

TEST_P(FirebirdDBFileOpenErrors, SaysWhyTheFileCannotBeOpened)
{
    const TBadFileCase &c = GetParam();
    const QString file = MakeFile(QString::fromLatin1(c.Name));
    std::unique_ptr<TFileHeldByAnotherProcess> holder;
    if (c.Expected == TOpenError::InUse) {
        // For the in-use case another process holds the file. The assertion stops the case if the
        // hold failed, since it would then test nothing.
        holder = std::make_unique<TFileHeldByAnotherProcess>(file);
        ASSERT_TRUE(holder->Holding()) << holder->ErrorText().toStdString();
    }
    TVx5FirebirdDBFile dbFile;
    QString message;
    TOpenError error = TOpenError::NotExists;
    // raised is cleared only when Open returns. Any exception outside the four kinds fails the
    // test and ends it early.
    bool raised = true;
    try {
        dbFile.Open(file, QString());
        raised = false;
    } catch (const EkwDBFileNotExists &e) {
        error = TOpenError::NotExists;
        message = e.Message();
    } catch (const EkwDBFileNotReadable &e) {
        error = TOpenError::NotReadable;
        message = e.Message();
    } catch (const EkwDBFileDamaged &e) {
        error = TOpenError::Damaged;
        message = e.Message();
    } catch (const EkwDBFileInUse &e) {
        error = TOpenError::InUse;
        message = e.Message();
    } catch (const Exception &e) {
        ADD_FAILURE() << "another error: " << e.Message().toStdString();
        return;
    }
    ASSERT_TRUE(raised) << "opened";
    EXPECT_EQ(static_cast<int>(error), static_cast<int>(c.Expected)) << message.toStdString();
    // Every refusal must name the file's path in its message.
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_FALSE(dbFile.Active());
    // Not a data file, damaged or not: the older question still answers so.
    if (c.Expected == TOpenError::Damaged) {
        // InvalidFileFormat must also report a damaged file.
        EXPECT_TRUE(dbFile.InvalidFileFormat(file));
    }
}

// A folder under the file's name counts as damaged, not as missing.
INSTANTIATE_TEST_SUITE_P(
    Files, FirebirdDBFileOpenErrors,
    ::testing::Values(TBadFileCase{"Missing", TOpenError::NotExists}, TBadFileCase{"Empty", TOpenError::Damaged},
                      TBadFileCase{"Short", TOpenError::Damaged}, TBadFileCase{"Truncated", TOpenError::Damaged},
                      TBadFileCase{"Folder", TOpenError::Damaged}, TBadFileCase{"Unreadable", TOpenError::NotReadable},
                      TBadFileCase{"TextFile", TOpenError::Damaged},
                      TBadFileCase{"HeldByAnotherProcess", TOpenError::InUse}),
    [](const ::testing::TestParamInfo<TBadFileCase> &info) { return std::string(info.param.Name); });

// ---- files of the previous format ------------------------------------------------

namespace
{
// The rows a conversion writes into a new file of the previous format (here
// only the common row and the shared settings row).
void WritePreviousFormatRows(TkwConnectionBase *AConn, const QString &)
{
    // Writes the T_Common row with the file flag (quoted through StrToSQL) and major version 3,
    // plus an empty settings row. The password argument is not used.
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Common VALUES(1, %1, 3, 0, 0, 0)")
                               .arg(AConn->StrToSQL(TVxFirebirdDBFile::FileFlag())));
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_GlobalFileOptions (C_ID) VALUES(1)"));
}

QStringList FolderEntries(const QString &AFolder)
{
    // Hidden entries are listed too, so any leftover helper file of a creation shows up.
    return QDir(AFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

// The previous format has no UTF-8 default character set; with one, its
// longer text columns would not fit a row. A file of it is created, opened
// and read in the previous character set.
TEST(FirebirdDBFilePreviousFormat, IsCreatedAndOpened)
{
    TFirebirdTestSupport::PrepareEngine();
    const QString folder = TFirebirdTestSupport::NewFileName(QStringLiteral("v3folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/previous.vktx");
    TVxFirebirdDBFile maker;
    // NewForPrevVer creates the file, runs the callback to fill it, and leaves the file open and
    // active.
    maker.NewForPrevVer(file, QStringLiteral("pw3"), &WritePreviousFormatRows);
    EXPECT_TRUE(maker.Active());
    maker.Conn()->BeginTrans();
    // A name with a non-ASCII letter, written in a transaction, to check later that it reads back
    // unchanged in the previous character set.
    maker.Conn()->ExecuteNonQuery(QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, C_CanEditFolder, C_CanEditLabelType) VALUES (7, 'Zoë', 1, 0, 0, 1, 1)"));
    maker.Conn()->CommitTrans();
    maker.Close(nullptr, false, false);
    // Afterwards the folder holds only the file itself.
    EXPECT_EQ(FolderEntries(folder), QStringList{QStringLiteral("previous.vktx")});

    TVxFirebirdDBFile reader;
    reader.Open(file, QStringLiteral("pw3"));
    IDataSetSourcePtr common = reader.Conn()->ExecuteReader(QStringLiteral("SELECT C_MajorVer, C_CreateOK FROM T_Common"));
    EXPECT_EQ(common->FieldByName(u"C_MajorVer")->AsInteger(), 3);
    // C_CreateOK reads true after a finished creation.
    EXPECT_TRUE(common->FieldByName(u"C_CreateOK")->AsBoolean());
    IDataSetSourcePtr user = reader.Conn()->ExecuteReader(QStringLiteral("SELECT C_Name FROM T_User WHERE C_ID = 7"));
    EXPECT_EQ(user->FieldByName(u"C_Name")->AsString(), QStringLiteral("Zoë"));
    reader.Close(nullptr, false, false);
    auto db = TFirebirdTestSupport::Connect(file);
    // The database's own default character set is NONE.
    EXPECT_EQ(TSchemaTestSupport::Scalar(db.get(), QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("NONE"));
}

// A creation that fails on the way leaves no file behind, and an existing
// file of that name as it was.
TEST(FirebirdDBFilePreviousFormat, AFailedCreationLeavesNothingBehind)
{
    TFirebirdTestSupport::PrepareEngine();
    const QString folder = TFirebirdTestSupport::NewFileName(QStringLiteral("v3failed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/target.vktx");
    // Writes the normal rows, then fails on a table that does not exist, so the creation throws
    // partway through.
    const auto failingRows = [](TkwConnectionBase *AConn, const QString &APassword) {
        WritePreviousFormatRows(AConn, APassword);
        AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_NoSuchTable VALUES (1)"));
    };
    TVxFirebirdDBFile maker;
    EXPECT_THROW(maker.NewForPrevVer(file, QString(), failingRows), Exception);
    EXPECT_FALSE(maker.Active());
    // The failed creation leaves the file object inactive and the folder empty.
    EXPECT_TRUE(FolderEntries(folder).isEmpty()) << FolderEntries(folder).join(u',').toStdString();

    // A real file is made first; a failed creation over it must leave only that file, with its
    // bytes unchanged.
    maker.NewForPrevVer(file, QString(), &WritePreviousFormatRows);
    maker.Close(nullptr, false, false);
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    EXPECT_THROW(maker.NewForPrevVer(file, QString(), failingRows), Exception);
    EXPECT_EQ(FolderEntries(folder), QStringList{QStringLiteral("target.vktx")});
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
}

// A file that lost the settings row holding its password check: in the
// current format every file has that row, so one without it is damaged (a
// copy cut short, say) and is refused whatever password is given, never
// taken for a file without a password. A file of the previous format
// without the row still opens with any password.
TEST(FirebirdDBFilePasswordCheckRow, WithoutItTheCurrentFormatIsRefusedAsDamaged)
{
    RegisterTestCalendars();
    const QString current = NewCurrentFormatFile(QStringLiteral("no-check-row"), QStringLiteral("pw"));
    const QString folder = TFirebirdTestSupport::NewFileName(QStringLiteral("v3nocheck"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString previous = folder + QStringLiteral("/previous.vktx");
    {
        TVxFirebirdDBFile maker;
        maker.NewForPrevVer(previous, QStringLiteral("pw"), &WritePreviousFormatRows);
        maker.Close(nullptr, false, false);
    }
    // The whole settings row is deleted in both files.
    for (const QString &file : {current, previous}) {
        auto db = TFirebirdTestSupport::Connect(file);
        TSchemaTestSupport::Exec(db.get(), QStringLiteral("DELETE FROM T_GlobalFileOptions"));
    }

    TVx5FirebirdDBFile damaged;
    // The same object tries each password in turn, including the right one and the empty one. Each
    // must be refused with the missing-check message, not with an invalid-password error.
    for (const QString &password : {QStringLiteral("pw"), QString(), QStringLiteral("anything")}) {
        try {
            damaged.Open(current, password);
            ADD_FAILURE() << "opened with the password '" << password.toStdString() << "'";
        } catch (const EVxDBFileException &e) {
            EXPECT_EQ(e.Message(), TVxRSStore::Sole()->VxDBFilePasswordCheckMissing());
        }
        EXPECT_FALSE(damaged.Active());
    }
    // Such a file does not count as needing a password, and InvalidFileFormat reports it.
    EXPECT_FALSE(damaged.RequirePassword(current));
    EXPECT_TRUE(damaged.InvalidFileFormat(current));

    TVxFirebirdDBFile older;
    // The previous-format file without the row opens with any password.
    EXPECT_NO_THROW(older.Open(previous, QStringLiteral("anything")));
    EXPECT_TRUE(older.Active());
    older.Close(nullptr, false, false);
}
