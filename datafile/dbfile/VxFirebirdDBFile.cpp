#include "datafile/dbfile/VxFirebirdDBFile.h"

#include "datafile/dbfile/DBFileUpgraderRegistry.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/services/GlobalSearchServices.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "foundation/KwUtils.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/connection/FirebirdKeyGenerator.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/passwords/SerializedPasswordsStream.h"
#include "datafile/users/User.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESUtils.h"
#include "foundation/data/DBUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/crypto/KwEncryption.h"
#include "foundation/options/QMOptions.h"
#include "foundation/crypto/SHA1Utils.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlElement.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Format.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/PlatformSettings.h"
#include "platform/fibplus/FIBDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace
{
using Stream = TSerializedPasswordsStream;
// Scrambler seed of the values of this format.
constexpr int CEncryptionSeed = 137;
// Scrambler seed of the stored password check value.
constexpr int CPasswordCheckSeed = 211;

// The element the file-wide general settings are stored under.
const QString CGeneralFileOptionsElement = QStringLiteral("TGlobalGeneralFileOptions");

// The only row of T_GlobalFileOptions (a reader), or nullptr when it has none.
IDataSetSourcePtr GlobalFileOptionsRow(TkwConnectionBase *AConn)
{
    // The reader is left on its first row, so callers read fields straight away; a null reader and
    // an empty table both give nullptr.
    IDataSetSourcePtr row = AConn->ExecuteReader(QStringLiteral("SELECT * FROM T_GlobalFileOptions"));
    if (!row || row->Eof())
        return nullptr;
    return row;
}

// Only a null QString becomes SQL NULL; an empty but non-null text is written as an empty string
// literal, unlike the textOrNull lambda of WriteConversionTargetRows.
QString NullOrTextToSQL(TkwConnectionBase *AConn, const QString &AValue)
{
    return AValue.isNull() ? QStringLiteral("NULL") : AConn->StrToSQL(AValue);
}

// The general settings document of the row (an empty one when the column is
// empty); false when the stored text is not such a document.
bool LoadGeneralFileOptions(const IDataSetSourcePtr &ARow, TXmlDocument &ADoc)
{
    // Text that is empty or only whitespace counts as "no settings yet"; it gives a fresh document
    // with just the root element rather than a failure.
    const QString text = ARow->FieldByName(u"C_GeneralFileOptions")->AsString();
    if (text.trimmed().isEmpty()) {
        ADoc.CreateDocumentElement(CGeneralFileOptionsElement);
        return true;
    }
    // A parse error is reported as false rather than thrown, so callers can leave an unreadable
    // settings text untouched.
    try {
        ADoc.LoadFromText(text);
    } catch (const std::exception &) {
        return false;
    }
    // A text that parses but has no root element is also refused, so callers may dereference
    // DocumentElement() after a true result.
    return ADoc.DocumentElement() != nullptr;
}

QString ChangePasswordRefusal()
{
    // Both refusal paths of CheckMayChangePassword throw with this same message, whether the
    // connection is missing or the user lacks the rights.
    return TVxRSStore::Sole()->OnlyAdministratorChangesSharedFilePassword();
}
} // namespace

TVxFirebirdDBFile::TVxFirebirdDBFile() = default;

TVxFirebirdDBFile::~TVxFirebirdDBFile() = default;

const QString &TVxFirebirdDBFile::FileFlag()
{
    // Built once on first use; GetFileFlag returns this same text for the instance.
    static const QString flag = QStringLiteral("{9B3E51D7-2C84-4F6A-8E0D-7A1C5F93B2E4}");
    return flag;
}

QString TVxFirebirdDBFile::GetFileFlag() const
{
    return FileFlag();
}

QString TVxFirebirdDBFile::GetDefaultFileExt() const
{
    return QStringLiteral(".vktx");
}

int TVxFirebirdDBFile::GetEncryptionSeed() const
{
    return CEncryptionSeed;
}

// Any previous contents are dropped, so the list holds just this one line afterwards;
// CreateDatabaseFile parses it back into user name and password.
void TVxFirebirdDBFile::SetCreateDatabaseParams(QStringList &AParams) const
{
    AParams.clear();
    AParams << QStringLiteral("USER 'SYSDBA' PASSWORD '%1'").arg(TPlatformSettings::Instance().SysdbaPassword());
}

QString TVxFirebirdDBFile::KeyFieldsOf(const QString &ATableName)
{
    // Three link tables have composite keys, given as semicolon-separated column lists; the table
    // name is matched without regard to case, so "t_infofolder" also gets the composite key.
    if (ATableName.compare(u"T_InfoFolder", Qt::CaseInsensitive) == 0)
        return QStringLiteral("C_InfoTypeID;C_InfoID;C_FolderID");
    if (ATableName.compare(u"T_InfoContact", Qt::CaseInsensitive) == 0)
        return QStringLiteral("C_InfoTypeID;C_InfoID;C_ContactID");
    if (ATableName.compare(u"T_ContactEvent", Qt::CaseInsensitive) == 0)
        return QStringLiteral("C_ContactID;C_EventID;C_AnniversaryType");
    return QStringLiteral("C_ID");
}

QString TVxFirebirdDBFile::GeneratorNameOf(const QString &ATableName)
{
    // The first character is dropped and "G" put in its place: "T_Contact" becomes "G" +
    // "_Contact" + "_ID" = "G_Contact_ID".
    const QString name = u'G' + ATableName.mid(1) + QStringLiteral("_ID");
    // A name of fewer than three characters (such as "T_", which would give "G__ID") is refused,
    // and so is any result that IsPlainIdentifier rejects; that stops a table name from carrying
    // other SQL into the generator statements.
    if (ATableName.size() < 3 || !IsPlainIdentifier(name))
        throw EVxDBFileException(QStringLiteral("No key generator belongs to the table '%1'.").arg(ATableName));
    return name;
}

const QList<TVxFirebirdDBFile::TSecretColumns> &TVxFirebirdDBFile::SecretColumns()
{
    // The order of this list is the order in which DoChangePassword and CheckOldPassword visit the
    // tables; each listed table is also read by its C_ID column during a password change.
    static const QList<TSecretColumns> columns = {
        {QStringLiteral("T_Password"), {QStringLiteral("C_Password")}},
        {QStringLiteral("T_SoftRegCode"), {QStringLiteral("C_RegCode")}},
        {QStringLiteral("T_EmailAccount"), {QStringLiteral("C_IncomingPassword"), QStringLiteral("C_OutgoingPassword")}},
        {QStringLiteral("T_FTPAccount"), {QStringLiteral("C_Password")}},
        {QStringLiteral("T_FavoriteURL"), {QStringLiteral("C_Password")}},
    };
    return columns;
}

QString TVxFirebirdDBFile::EncryptSecret(const QString &AValue, const QString &AFilePassword, bool AUTF8)
{
    return TPasswordDataSetConverter::EncryptText(AValue, AFilePassword, AUTF8);
}

QString TVxFirebirdDBFile::DecryptSecret(const QString &AValue, const QString &AFilePassword, bool AUTF8)
{
    QString plain;
    // A value that does not decipher gives a null QString, which looks the same as an empty result
    // to a caller that only tests isEmpty.
    return TPasswordDataSetConverter::TryDecryptText(AValue, AFilePassword, AUTF8, plain) ? plain : QString();
}

bool TVxFirebirdDBFile::SecretDeciphers(const QString &AValue, const QString &AFilePassword, bool AUTF8)
{
    QString plain;
    return TPasswordDataSetConverter::TryDecryptText(AValue, AFilePassword, AUTF8, plain);
}

QByteArray TVxFirebirdDBFile::BuildPasswordCheckValue(const QString &APassword)
{
    QByteArray stream;
    // The stream holds one entry, CheckEntryKey with the digest bytes of the password, and is then
    // scrambled in place over its whole length.
    Stream::AppendEntry(stream, CheckEntryKey, Stream::DigestBytes(APassword));
    TkwEncryption::Encode(stream, static_cast<int>(stream.size()), CPasswordCheckSeed);
    return stream;
}

bool TVxFirebirdDBFile::PasswordCheckValueMatches(const QByteArray &AValue, const QString &APassword)
{
    QByteArray stream = AValue;
    // This undoes the scrambling of BuildPasswordCheckValue with the same seed, then reads the
    // first entry only.
    TkwEncryption::Decode(stream, static_cast<int>(stream.size()), CPasswordCheckSeed);
    qsizetype pos = 0;
    qint32 key = 0;
    QByteArray text;
    // A stream too short or malformed for an entry gives false, so a damaged value fails the check
    // instead of throwing.
    if (!Stream::ReadEntry(stream, pos, key, text))
        return false;
    // The entry's text decides the match; its key is not compared.
    return text == Stream::DigestBytes(APassword);
}

std::unique_ptr<TkwConnectionBase> TVxFirebirdDBFile::NewConnection()
{
    // The connection is told whether to talk UTF8 and how to find key columns, so that its
    // updatable data sets can locate rows in the three link tables.
    auto conn = std::make_unique<TkwFIBConnection>(GetUTF8Connect());
    conn->SetOnGetKeyFields(&TVxFirebirdDBFile::KeyFieldsOf);
    return conn;
}

int TVxFirebirdDBFile::NextGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int ACurrentValue)
{
    (void)ACurrentValue;
    const QString generator = GeneratorNameOf(ATableName);
    // Gen_ID is only available on the Firebird connection class; any other connection type is
    // refused before a generator is touched.
    auto *conn = dynamic_cast<TkwFIBConnection *>(AConn);
    if (!conn)
        throw EInvalidOperation(QStringLiteral("Key generators need a Firebird connection."));
    // The raw generator value is passed through TFirebirdKeyGenerator, which turns it into the key
    // handed to the caller.
    return TFirebirdKeyGenerator::KeyOfGeneratorValue(generator, conn->Gen_ID(generator));
}

void TVxFirebirdDBFile::SetGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int AValue)
{
    // "G_" + the table name without "T_" is the same generator as above.
    const QString sql = Format(QStringLiteral("SET GENERATOR %s TO %d"), {GeneratorNameOf(ATableName), AValue});
    // Inside a caller's transaction the statement joins it, and the caller decides whether it is
    // committed.
    if (AConn->InTransaction()) {
        AConn->ExecuteNonQuery(sql);
        return;
    }
    // Outside a caller's transaction: one of its own.
    AConn->BeginTrans();
    // On failure the local transaction is rolled back when still open, and the original exception
    // is passed on unchanged.
    try {
        AConn->ExecuteNonQuery(sql);
        AConn->CommitTrans();
    } catch (...) {
        if (AConn->InTransaction())
            AConn->RollbackTrans();
        throw;
    }
}

std::unique_ptr<TkwConnectionBase> TVxFirebirdDBFile::CreateNewFile(const QString &AFilePathName,
                                                                    const QString &APassword)
{
    // The base creates the database and returns its open connection; it is closed at once so the
    // file can be renamed.
    std::unique_ptr<TkwConnectionBase> conn = TVxDBFileBase::CreateNewFile(AFilePathName, APassword);
    conn->Close();
    // Moved to a free name and back, so that nothing of the creation keeps
    // the file; then reopened under its own name.
    const QString spare = TFileUtils::GetUniqueFileName(AFilePathName);
    // The rename is skipped when no other free name exists, and a failed first rename is ignored
    // because the file is still under its own name; only a failed rename back throws, naming the
    // spare path where the file now sits.
    if (spare != AFilePathName && QFile::rename(AFilePathName, spare) && !QFile::rename(spare, AFilePathName))
        throw EFCreateError(Format(TVxRSStore::Sole()->CannotRenameFileFmt(), {spare}));
    const bool exclusive = Exclusive();
    // The reconnect is forced to be exclusive, and the caller's setting is restored on success and
    // on failure alike.
    SetExclusive(true);
    try {
        ConnectConnection(AFilePathName, APassword, conn.get());
    } catch (...) {
        SetExclusive(exclusive);
        throw;
    }
    SetExclusive(exclusive);
    return conn;
}

void TVxFirebirdDBFile::AfterOpened()
{
    TVxDBFileBase::AfterOpened();
    TkwConnectionBase *conn = Conn();
    // Without a password there is nothing to record, and without a connection nothing can be
    // written.
    if (Password().isEmpty() || !conn)
        return;
    // Like the saving of the shared settings row: failures (a plain server
    // user may not write the column) are rolled back and swallowed.
    try {
        // A file that already holds a P value is left alone, and no transaction is started for it.
        if (HasPasswordRecord(conn))
            return;
        conn->BeginTrans();
        WritePasswordRecord(conn, Password());
        conn->CommitTrans();
    } catch (const std::exception &) {
        try {
            // A failing rollback is swallowed too, so opening the file never fails at this step.
            if (conn->InTransaction())
                conn->RollbackTrans();
        } catch (const std::exception &) {
        }
    }
}

void TVxFirebirdDBFile::CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                                  const QString &AServer)
{
    // The base check runs first; the stored password check then raises EkwDBInvalidPassword for a
    // wrong password. A missing settings row is only refused when PasswordCheckRowRequired says
    // so, which this format does not.
    TVxDBFileBase::CheckFile(AConn, AFilePassword, AUsername, AServer);
    if (!StoredPasswordCheck(AConn, AFilePassword, PasswordCheckRowRequired()))
        throw EkwDBInvalidPassword();
}

bool TVxFirebirdDBFile::IsDamagedFileError(const std::exception &AError) const
{
    // Deciding which errors mean a damaged file or missing rights is left to the Firebird
    // connection class.
    return TkwFIBConnection::IsDamagedFileError(AError);
}

bool TVxFirebirdDBFile::IsNoPrivilegeError(const std::exception &AError) const
{
    return TkwFIBConnection::IsNoPrivilegeError(AError);
}

bool TVxFirebirdDBFile::StoredPasswordCheck(TkwConnectionBase *AConn, const QString &APassword, bool ARowRequired)
{
    IDataSetSourcePtr row;
    try {
        // Database errors pass through as they are; any other failure to read the row, such as a
        // missing table, is reported as an invalid file format.
        row = GlobalFileOptionsRow(AConn);
    } catch (const EkwDBException &) {
        throw;
    } catch (const std::exception &) {
        throw EkwDBInvalidFileFormat();
    }
    // Without the row nothing proves a password: a file that always has one
    // lost it, and is not opened with whatever password is given.
    if (!row && ARowRequired)
        throw EVxDBFileException(TVxRSStore::Sole()->VxDBFilePasswordCheckMissing());
    // With the row optional, a file without it accepts any password.
    if (!row)
        return true;
    TField *field = row->DataSet()->FindField(u"C_OtherOptions");
    // A format without the C_OtherOptions column, or a row whose value is NULL, holds no check
    // value, so any password passes.
    if (!field || field->IsNull())
        return true;
    try {
        // Anything thrown while decoding counts as a mismatch, not as an error.
        return PasswordCheckValueMatches(field->AsBytes(), APassword);
    } catch (const std::exception &) {
        return false;
    }
}

void TVxFirebirdDBFile::WritePasswordCheckValue(TkwConnectionBase *AConn, const QString &APassword)
{
    IDataSetSourcePtr row = GlobalFileOptionsRow(AConn);
    // Without the row or the column the call quietly does nothing, so the file gets no check value
    // and StoredPasswordCheck will later accept any password.
    if (!row || !row->DataSet()->FindField(u"C_OtherOptions"))
        return;
    // The row is found again by its own C_ID rather than by assuming it is 1, so a row written
    // under another key is still updated.
    const int id = row->FieldByName(u"C_ID")->AsInteger();
    AConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE T_GlobalFileOptions SET C_OtherOptions = %s WHERE C_ID = %d"),
                                  {Stream::BlobToSQL(BuildPasswordCheckValue(APassword)), id}));
}

bool TVxFirebirdDBFile::HasPasswordRecord(TkwConnectionBase *AConn)
{
    IDataSetSourcePtr row = GlobalFileOptionsRow(AConn);
    if (!row)
        return false;
    // A settings text that does not parse as a document gives false, the same answer as a missing
    // P.
    TXmlDocument doc;
    if (!LoadGeneralFileOptions(row, doc))
        return false;
    const QString *p = doc.DocumentElement()->FindAttribute(QStringLiteral("P"));
    // An empty column yields a fresh document without P, so it also counts as having no record.
    return p && !p->isEmpty();
}

void TVxFirebirdDBFile::WritePasswordRecord(TkwConnectionBase *AConn, const QString &APassword)
{
    IDataSetSourcePtr row = GlobalFileOptionsRow(AConn);
    if (!row)
        return;
    TXmlDocument doc;
    // A text that is no settings document is left alone rather than replaced.
    if (!LoadGeneralFileOptions(row, doc))
        return;
    // The time stamp under the product's password routine (the key text of
    // users' stored passwords).
    const QString stamp = AESEncryptString(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), TDateTimeConv::Now()),
                                           TPlatformSettings::Instance().UserPasswordKeyText(), AESKeySize128, true,
                                           true);
    TXmlElement *root = doc.DocumentElement();
    root->SetAttribute(QStringLiteral("T"), stamp);
    // Salted with the time stamp: proves nothing to a reader and cannot be
    // turned back into the password.
    root->SetAttribute(QStringLiteral("P"), GetSHA1HexStr(stamp + u'\n' + APassword));
    const int id = row->FieldByName(u"C_ID")->AsInteger();
    // Only the general settings column is rewritten; the check value and module options of the row
    // keep their values.
    AConn->ExecuteNonQuery(
        Format(QStringLiteral("UPDATE T_GlobalFileOptions SET C_GeneralFileOptions = %s WHERE C_ID = %d"),
               {AConn->StrToSQL(doc.SaveToText()), id}));
}

void TVxFirebirdDBFile::ReencipherModulePasswords(TkwConnectionBase *AConn, const QString &AOldPassword,
                                                  const QString &ANewPassword)
{
    IDataSetSourcePtr row = GlobalFileOptionsRow(AConn);
    if (!row)
        return;
    TField *field = row->DataSet()->FindField(u"C_ModuleOptions");
    // A NULL or empty module option set, or a format without the column, has nothing to
    // re-encipher.
    if (!field || field->IsNull() || field->AsBytes().isEmpty())
        return;
    QByteArray plain;
    try {
        TMemoryStream source(field->AsBytes());
        TMemoryStream dest;
        // The set is AES-256 under the main password; a wrong password or a damaged blob throws,
        // and that is taken as "not re-encipherable".
        AESDecryptStream(source, dest, AOldPassword, AESKeySize256, true);
        plain = dest.Bytes();
    } catch (const std::exception &) {
        return;   // damaged: nothing that could be re-enciphered
    }
    qsizetype pos = 0;
    qint32 key = 0;
    QByteArray text;
    // The first entry must hold the digest of the old password; this proves the blob really was
    // written under AOldPassword before anything is rewritten.
    if (!Stream::ReadEntry(plain, pos, key, text) || text != Stream::DigestBytes(AOldPassword))
        return;   // written under another password: left as it is
    QByteArray rebuilt;
    // The new check entry replaces the old one, and every entry after it (plain from pos on) is
    // carried over byte for byte.
    Stream::AppendEntry(rebuilt, CheckEntryKey, Stream::DigestBytes(ANewPassword));
    rebuilt.append(plain.mid(pos));
    TMemoryStream source(rebuilt);
    TMemoryStream dest;
    AESEncryptStream(source, dest, ANewPassword, AESKeySize256, true);
    const int id = row->FieldByName(u"C_ID")->AsInteger();
    // Only C_ModuleOptions of the settings row is updated, in the caller's transaction.
    AConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE T_GlobalFileOptions SET C_ModuleOptions = %s WHERE C_ID = %d"),
                                  {Stream::BlobToSQL(dest.Bytes()), id}));
}

void TVxFirebirdDBFile::CreateDatabaseFile(const QString &ADataSource, const QString &APassword)
{
    (void)APassword;   // the database itself has the administrator's password
    QString server;
    QString file;
    // A data source with a server part is a file on a server; only a local file is deleted first,
    // because CreateDatabase would not overwrite it.
    TDBUtils::ExtractDataSource(ADataSource, server, file);
    if (server.isEmpty() && QFile::exists(ADataSource) && !QFile::remove(ADataSource))
        throw EFCreateError(Format(TVxRSStore::Sole()->CannotReplaceFileFmt(), {ADataSource}));

    QStringList params;
    SetCreateDatabaseParams(params);
    TkwFIBDatabase database;
    database.SetDatabaseName(ADataSource);
    // The connection character set is UTF8 only when the format talks UTF8; otherwise it is left
    // empty.
    database.SetCharSet(GetUTF8Connect() ? QStringLiteral("UTF8") : QString());
    int pageSize = 8192;   // the engine's own default
    // Quoted values may contain doubled quotes, for example PASSWORD 'a''b', which the loop below
    // turns into a'b.
    static const QRegularExpression userPassword(
        QStringLiteral("^\\s*USER\\s+'((?:[^']|'')*)'\\s+PASSWORD\\s+'((?:[^']|'')*)'\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pageSizeLine(QStringLiteral("^\\s*PAGE_SIZE\\s*=\\s*(\\d+)\\s*$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression charSetLine(QStringLiteral("^\\s*DEFAULT\\s+CHARACTER\\s+SET\\s+(\\w+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Without a "DEFAULT CHARACTER SET" line the database has none (NONE), as
    // the previous format's texts expect: its rows do not fit in UTF8.
    database.SetDefaultCharSet(QString());
    // Lines that match none of the three patterns are ignored, and a later matching line overrides
    // an earlier one of the same kind.
    for (const QString &line : params) {
        if (const QRegularExpressionMatch m = userPassword.match(line); m.hasMatch()) {
            database.SetUserName(m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")));
            database.SetPassword(m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'")));
        } else if (const QRegularExpressionMatch p = pageSizeLine.match(line); p.hasMatch()) {
            // The digits are converted with toInt, which gives 0 for a number too large for an
            // int.
            pageSize = p.captured(1).toInt();
        } else if (const QRegularExpressionMatch c = charSetLine.match(line); c.hasMatch()) {
            // The name is upper-cased, so "utf8" and "UTF8" create the same database.
            database.SetDefaultCharSet(c.captured(1).toUpper());
        }
    }
    database.CreateDatabase(pageSize);
    // The creation connection is dropped at once; the file is opened again later through the
    // format's own connection.
    database.Disconnect();
}

IDBFileUpgraderPtr TVxFirebirdDBFile::UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                                  const QString &AOriginalFile,
                                                                  const QString &ATargetFile) const
{
    // The registry is keyed by this instance's major version, so a derived format gets the
    // converter that targets it instead of this one.
    return TDBFileUpgraderRegistry::Create(GetMajorVer(), AOriginalDBFile, AOriginalFile, ATargetFile);
}

void TVxFirebirdDBFile::WriteConversionTargetRows(TkwConnectionBase *AConn, const QString &APassword)
{
    const QString comma = QStringLiteral(",");
    // The common row has key 1 and holds the file flag, the three version numbers and a false flag
    // for its last column.
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Common VALUES(1, ") +
                           QStringList{AConn->StrToSQL(GetFileFlag()), AConn->IntToSQL(GetMajorVer()),
                                       AConn->IntToSQL(GetMinorVer()), AConn->IntToSQL(GetRevisionVer()),
                                       AConn->BoolToSQL(false)}
                               .join(comma) +
                           u')');
    // The administrator's key is drawn from the T_User generator, and its SQL text is reused as
    // the owner in the settings and folder rows below.
    const int userID = NextGeneratorValue(AConn, QStringLiteral("T_User"), 0);
    const QString user = AConn->IntToSQL(userID);
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_User VALUES(") +
                           QStringList{user, AConn->StrToSQL(QStringLiteral("SYSDBA")), QStringLiteral("NULL"),
                                       AConn->BoolToSQL(true), AConn->BoolToSQL(true), AConn->BoolToSQL(false),
                                       AConn->BoolToSQL(true), AConn->BoolToSQL(true)}
                               .join(comma) +
                           u')');
    // The settings row gets key 1 with every other column NULL; the check value is written into it
    // at the end.
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_GlobalFileOptions VALUES(1, NULL, NULL, NULL, NULL)"));
    // Unlike NullOrTextToSQL, an empty default grid setting is stored as NULL too.
    const auto textOrNull = [AConn](const QString &AValue) {
        return AValue.isEmpty() ? QStringLiteral("NULL") : AConn->StrToSQL(AValue);
    };
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_FileOptions VALUES(") +
                           AConn->IntToSQL(NextGeneratorValue(AConn, QStringLiteral("T_FileOptions"), 0)) + comma +
                           user + QStringLiteral(", NULL, ") +
                           textOrNull(TCalendarTaskPaneDefaults::GetDefaultGridViewSetting()) + comma +
                           textOrNull(TGlobalSearchGridDefaults::GetDefaultGridViewSetting()) + u')');
    // One row per known calendar, each with a key drawn from the generator and the calendar's GUID
    // text.
    for (const TCalendarInfo &calendar : TCalendarServices::KnownCalendars()) {
        AConn->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Calendar VALUES(") +
            AConn->IntToSQL(NextGeneratorValue(AConn, QStringLiteral("T_Calendar"), 0)) + comma +
            AConn->StrToSQL(TkwUtils::GUIDToString(calendar.GUID)) + QStringLiteral(", NULL, ") +
            AConn->BoolToSQL(calendar.IsGregorian) + u')');
    }
    const QString now = AConn->DateTimeToSQL(TDateTimeConv::Now());
    int k = 0;
    // Each record type and its default folder share the same key k (1, 2, 3, ...), and the folder
    // points to that type and to itself.
    for (const TVx5FirebirdDBFile::TInfoTypeRow &type : TVx5FirebirdDBFile::InfoTypeRows()) {
        const QString key = AConn->IntToSQL(++k);
        AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_InfoType VALUES(") + key + comma +
                               AConn->StrToSQL(QString::fromLatin1(type.InfoTypeGUID)) + u')');
        AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Folder VALUES(") +
                               QStringList{key, user, user, now, now, QStringLiteral("NULL"), key, key,
                                           QStringLiteral("NULL"), AConn->BoolToSQL(true)}
                                   .join(comma) +
                               u')');
    }
    // The keys above were written by hand, so both generators are moved to k; with three types the
    // next drawn key follows 3 instead of colliding with it.
    SetGeneratorValue(AConn, QStringLiteral("T_InfoType"), k);
    SetGeneratorValue(AConn, QStringLiteral("T_Folder"), k);
    for (const char *table : {"T_EventLabel", "T_TaskLabel"}) {
        const QString insert = QStringLiteral("INSERT INTO ") + QLatin1String(table) + QStringLiteral(" VALUES(");
        // For a label with id not above BuiltInLabelCount, the flag column is false and the index
        // is id - 1 (id 1 gets index 0); later labels get true and index -1, and the colour is
        // looked up with that same index.
        for (int id = 1; id <= TVx5FirebirdDBFile::LabelCount; ++id) {
            const bool builtIn = id <= TVx5FirebirdDBFile::BuiltInLabelCount;
            AConn->ExecuteNonQuery(insert + AConn->IntToSQL(id) + comma + AConn->BoolToSQL(!builtIn) + comma +
                                   AConn->IntToSQL(id) + QStringLiteral(",NULL,") +
                                   AConn->IntToSQL(builtIn ? id - 1 : -1) + comma +
                                   AConn->IntToSQL(TVx5FirebirdDBFile::LabelColor(builtIn ? id - 1 : -1)) + u')');
        }
    }
    // The rows are committed first, so the check value goes into a new transaction that the caller
    // is left to finish.
    AConn->CommitTrans();
    AConn->BeginTrans();
    WritePasswordCheckValue(AConn, APassword);
}

QString TVxFirebirdDBFile::GetCreateTablesSQL() const
{
    // The script for schema version 3 is used; a derived format can supply another script by
    // overriding this method.
    return TVxDBFileSQLProvider::GetCreateTablesSQL(TVxDBFileSQLVer::v3);
}

void TVxFirebirdDBFile::CreateSchema(TkwConnectionBase *AConn)
{
    auto *conn = dynamic_cast<TkwFIBConnection *>(AConn);
    if (!conn)
        throw EInvalidOperation(QStringLiteral("The schema script needs a Firebird connection."));
    // The script runs through the Firebird connection's script executor; any other connection type
    // is refused first.
    conn->ExecuteScript(GetCreateTablesSQL());
}

void TVxFirebirdDBFile::WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword)
{
    // WriteInitialRows is a virtual hook, so each format adds its rows before the commit and the
    // check value.
    WriteInitialRows(AConn);
    AConn->CommitTrans();
    AConn->BeginTrans();
    WritePasswordCheckValue(AConn, APassword);
}

void TVxFirebirdDBFile::WriteInitialRows(TkwConnectionBase *AConn)
{
    (void)AConn;
}

void TVxFirebirdDBFile::CheckMayChangePassword() const
{
    // With no open connection the user cannot be looked up, so the change is refused.
    TkwConnectionBase *conn = Conn();
    if (!conn)
        throw EVxDBFileException(ChangePasswordRefusal());
    bool allowed = false;
    try {
        IDataSetSourcePtr user =
            conn->ExecuteReader(Format(QStringLiteral("SELECT C_Name, C_Super FROM T_User WHERE C_ID = %d"), {UserID()}));
        // A missing user row, an administrator name as TUser::IsSYSDBA judges it, or a non-zero
        // C_Super decide the answer; any query error refuses.
        if (user && !user->Eof())
            allowed = TUser::IsSYSDBA(user->FieldByName(u"C_Name")->AsString()) ||
                      user->FieldByName(u"C_Super")->AsInteger() != 0;
    } catch (const std::exception &) {
        allowed = false;
    }
    if (!allowed)
        throw EVxDBFileException(ChangePasswordRefusal());
}

void TVxFirebirdDBFile::CheckOldPassword(TkwConnectionBase *AConn, const QString &APassword) const
{
    IDataSetSourcePtr row = GlobalFileOptionsRow(AConn);
    // A check value, once present, is the only proof used; the secret columns are never scanned
    // then.
    TField *check = row ? row->DataSet()->FindField(u"C_OtherOptions") : nullptr;
    if (check && !check->IsNull()) {
        if (!StoredPasswordCheck(AConn, APassword))
            throw EkwDBInvalidPassword();
        return;
    }
    // No check value: the secrets enciphered with the file password tell.
    const bool utf8 = GetUTF8Connect();
    // Each non-NULL secret must decipher with the given password; a file with no secrets at all
    // accepts any password.
    for (const TSecretColumns &table : SecretColumns()) {
        IDataSetSourcePtr rows = AConn->ExecuteReader(
            Format(QStringLiteral("SELECT %s FROM %s"), {table.ColumnNames.join(u','), table.TableName}));
        for (; rows && !rows->Eof(); rows->Next())
            for (const QString &column : table.ColumnNames) {
                TField *field = rows->FieldByName(column);
                if (!field->IsNull() && !SecretDeciphers(field->AsString(), APassword, utf8))
                    throw EkwDBInvalidPassword();
            }
    }
}

void TVxFirebirdDBFile::DoChangePassword(const QString &AOldPassword, const QString &ANewPassword)
{
    // The rights check and the old-password proof both run before the transaction, so a refusal
    // writes nothing.
    CheckMayChangePassword();
    TkwConnectionBase *conn = Conn();
    CheckOldPassword(conn, AOldPassword);
    const bool utf8 = GetUTF8Connect();
    // Everything from the check value to the password record is written in one transaction, so a
    // failure part-way leaves the old password fully in force.
    conn->BeginTrans();
    try {
        WritePasswordCheckValue(conn, ANewPassword);
        // The tables themselves, not the views: every user's rows, private
        // ones included, must follow the new password.
        for (const TSecretColumns &table : SecretColumns()) {
            IDataSetSourcePtr rows = conn->ExecuteReader(
                Format(QStringLiteral("SELECT C_ID, %s FROM %s"), {table.ColumnNames.join(u','), table.TableName}));
            for (; rows && !rows->Eof(); rows->Next()) {
                QStringList assignments;
                for (const QString &column : table.ColumnNames) {
                    TField *field = rows->FieldByName(column);
                    QString plain;
                    // A value the old password does not decipher stays as
                    // stored: re-enciphering it would destroy it.
                    if (field->IsNull() ||
                        !TPasswordDataSetConverter::TryDecryptText(field->AsString(), AOldPassword, utf8, plain))
                        continue;
                    assignments << column + QStringLiteral(" = ") +
                                       NullOrTextToSQL(conn, EncryptSecret(plain, ANewPassword, utf8));
                }
                // A row whose secrets were all NULL or undecipherable is not updated.
                if (assignments.isEmpty())
                    continue;
                // Only the columns that changed are assigned, found by the row's C_ID, so a column
                // that did not decipher keeps its stored value.
                conn->ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET %s WHERE C_ID = %d"),
                                             {table.TableName, assignments.join(QStringLiteral(", ")),
                                              rows->FieldByName(u"C_ID")->AsInteger()}));
            }
        }
        ReencipherModulePasswords(conn, AOldPassword, ANewPassword);
        // The salted record is rewritten only for a real change, so setting the same password
        // keeps the old stamp.
        if (AOldPassword != ANewPassword)
            WritePasswordRecord(conn, ANewPassword);
        conn->CommitTrans();
    } catch (...) {
        if (conn->InTransaction())
            conn->RollbackTrans();
        throw;
    }
}

void TVxFirebirdDBFile::TryConnectToServer(TkwConnectionBase *AConn, const QString &AServer,
                                           const QString &AFilePathName, const QString &AUsername,
                                           const QString &APassword, QString &AActualServer)
{
    // Server user names are compared in upper case, so "sysdba" and "SYSDBA" log in alike.
    const QString username = AUsername.toUpper();
    // An empty user name would make the connection log in as the
    // administrator with the configured password instead of the given one.
    if (username.isEmpty())
        throw EkwDBLoginNeeded(AServer);
    QString serverText = AServer;
    int port = 0;
    // For a local server the name is kept and the port replaced; for example, with a DBPort of
    // 3051 the text becomes "<name>/3051", and with the default port just the name.
    if (TDBUtils::IsLocalHostServer(AServer)) {
        // The server program of this computer listens on the shared options'
        // port; a port written in AServer is not used.
        QString name;
        int ignoredPort = 0;
        TDBUtils::ExtractServerPort(AServer, name, ignoredPort);
        port = TQMOptions::Sole()->DBPort();
        serverText = port == TDBUtils::DefaultPort ? name : name + u'/' + QString::number(port);
    }
    try {
        // The data source joins the adjusted server text with the file path; the last argument of
        // Open is passed as false.
        AConn->Open(TDBUtils::GenerateDataSource(serverText, AFilePathName), username, APassword, false);
    } catch (const EkwDBCannotConnectToServer &) {
        // Not reached on DBPort's port: the failure says that this port was
        // tried and the one typed with the server was not.
        if (const int typedPort = TDBUtils::UnusedLocalHostServerPort(AServer); typedPort != 0 && port != 0)
            throw EkwDBLocalServerPortNotUsed(serverText, port, typedPort, TQMOptions::Sole()->DBPortSet());
        throw;
    }
    // Set only after a successful open, so a failed attempt leaves AActualServer as the caller
    // gave it.
    AActualServer = serverText;
}
