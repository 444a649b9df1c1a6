/*
 * Handles data files of the second Access format: it derives the database password from the
 * user's, falls back to older password forms when opening, proves the file password through a
 * stored check value or the file header, and brings files of version 2.0 up to the latest revision
 * step by step. UpdateRevision drives the revision helpers in an order where columns are added
 * before the steps that fill them, and repaired mail passwords come before all record passwords
 * move into the settings row's sets. Conversions into the next format come from the registry.
 */
#include "datafile/dbfile/Vx2AccessDBFile.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/DBFileUpgraderRegistry.h"
#include "datafile/dbfile/KwAccessConnection.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "datafile/passwords/VxSerializedPasswords.h"
#include "foundation/crypto/KwEncryption.h"
#include "foundation/KwUtils.h"
#include "foundation/widgets/RichViewUtils.h"
#include "foundation/crypto/SHA1Utils.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"

#include <QtCore/QLoggingCategory>

namespace
{
Q_LOGGING_CATEGORY(lcAccess2, "qab.datafile.access2")

// The password sets of the version-2 settings row and the record columns
// they replace.
struct TAccess2SecretColumn
{
    const char *SetColumn;
    const char *Table;
    const char *Column;
};
// Six pairs; T_EmailAccount appears twice, once for each of its password columns, each going into
// its own set column.
const TAccess2SecretColumn CAccess2SecretColumns[] = {
    {"C_P1", "T_Password", "C_Password"},          {"C_P2", "T_SoftRegCode", "C_RegCode"},
    {"C_P3", "T_EmailAccount", "C_IncomingPassword"}, {"C_P4", "T_EmailAccount", "C_OutgoingPassword"},
    {"C_P5", "T_FTPAccount", "C_Password"},        {"C_P6", "T_FavoriteURL", "C_Password"}};

// The settings row has the column (a file of an older revision may lack it).
bool Access2OptionsHave(TkwConnectionBase *AConn, const char *AColumn)
{
    // Only the first row is looked at; an empty settings table counts as lacking the column, so
    // callers skip their work too.
    IDataSetSourcePtr rows = AConn->ExecuteReader(QStringLiteral("SELECT * FROM T_FileOptions"));
    return !rows->Eof() && rows->DataSet()->FindField(QString::fromLatin1(AColumn)) != nullptr;
}
} // namespace

QString TVx2AccessDBFile::GetPasswordPrefix() const
{
    return QStringLiteral("r%t^");
}

QString TVx2AccessDBFile::GetDefaultFileExt() const
{
    return QStringLiteral(".vkt");
}

QString TVx2AccessDBFile::GetRealPassword(const QString &APassword) const
{
    // At most ten characters of the short digest followed by the prefix, so a ten-character digest
    // part gives fourteen characters in all.
    return GetSHA1ShortHexStr(APassword).left(10) + GetPasswordPrefix();
}

bool TVx2AccessDBFile::PasswordCheckValueMatches(const QByteArray &AValue, const QString &APassword)
{
    // The check value is built and matched by the Firebird format's code, both here and in
    // WritePasswordCheckValue.
    return TVxFirebirdDBFile::PasswordCheckValueMatches(AValue, APassword);
}

void TVx2AccessDBFile::ConnectConnection(const QString &ADataSource, const QString &APassword,
                                         TkwConnectionBase *AConn)
{
    // The base class's attempt comes first; only a refused password leads to the fallbacks below,
    // and any other failure propagates.
    try {
        TVxAccessDBFile::ConnectConnection(ADataSource, APassword, AConn);
        return;
    } catch (const EkwDBInvalidPassword &) {
    }
    // A file may still be protected by the whole short digest or by the
    // first format's form of the password. Access files are never written
    // here, so the file keeps that form (the engine's compaction onto the
    // ten-character form is left out); the working copy serves all the same.
    try {
        AConn->Open(ADataSource, QString(), GetSHA1ShortHexStr(APassword) + GetPasswordPrefix(), true);
    } catch (const EkwDBInvalidPassword &) {
        // The last form's failure is not caught, so a password that fits no form surfaces as
        // EkwDBInvalidPassword.
        AConn->Open(ADataSource, QString(), TVxAccessDBFile::GetPasswordPrefix() + APassword, true);
    }
}

void TVx2AccessDBFile::CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                                 const QString &AServer)
{
    // Read before the revision update, which writes a check value into a
    // file of the first revisions: those keep none, and only the header of
    // an Access file proves their password.
    QByteArray stored;
    bool hasCheck = false;
    // Any failure reading the settings row, such as a missing table, is reported as a file of the
    // wrong format.
    try {
        IDataSetSourcePtr options = AConn->ExecuteReader(QStringLiteral("SELECT * FROM T_FileOptions"));
        TField *check = options->Eof() ? nullptr : options->DataSet()->FindField(u"C_OtherOptions");
        hasCheck = check && !check->IsNull();
        if (hasCheck)
            stored = check->AsBytes();
    } catch (const std::exception &) {
        throw EkwDBInvalidFileFormat();
    }
    const bool proved = DatabasePasswordProved(AConn);
    // With neither a check value nor an accepted header, nothing proves the password, so the file
    // is refused.
    if (!hasCheck && !proved)
        throw EVxDBFilePasswordCannotBeProved();
    if (hasCheck && !PasswordCheckValueMatches(stored, AFilePassword)) {
        // With the database password accepted the file itself is wrong;
        // otherwise the check value is the only proof and the password is.
        const auto *conn = dynamic_cast<const TkwAccessConnection *>(AConn);
        // A connection that is not an Access one counts as having no database password, and so
        // does a header without one; then the mismatch is blamed on the password.
        if (proved && conn && conn->DatabaseHasPassword())
            throw EkwDBInvalidFileFormat();
        throw EkwDBInvalidPassword();
    }
    TVxDBFileBase::CheckFile(AConn, AFilePassword, AUsername, AServer);
}

IDBFileUpgraderPtr TVx2AccessDBFile::UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                                 const QString &AOriginalFile,
                                                                 const QString &ATargetFile) const
{
    // The converter comes from the factory registered for this format's major version; without
    // one, Create throws.
    return TDBFileUpgraderRegistry::Create(GetMajorVer(), AOriginalDBFile, AOriginalFile, ATargetFile);
}

void TVx2AccessDBFile::WritePasswordCheckValue(TkwConnectionBase *AConn, const QString &APassword)
{
    IDataSetSourcePtr rows = AConn->ExecuteOnline(QStringLiteral("SELECT * FROM T_FileOptions"));
    TDataSet *options = rows->DataSet();
    TField *check = options->FindField(u"C_OtherOptions");
    // Nothing is written without a settings row or the column; only the first row gets the check
    // value.
    if (rows->Eof() || !check)
        return;
    options->Edit();
    check->SetAsBytes(TVxFirebirdDBFile::BuildPasswordCheckValue(APassword));
    options->Post();
}

void TVx2AccessDBFile::MoveRecordPasswordsToSets(TkwConnectionBase *AConn, const QString &APassword,
                                                 int AEncryptionSeed)
{
    // Files whose settings row lacks the set columns, or that have no settings row, keep their
    // record passwords.
    if (!Access2OptionsHave(AConn, "C_P1"))
        return;
    // One set object is reused: each Load reads one table column into it, and each Save writes it
    // to that entry's set column under the main password given.
    TVxSerializedPasswords set(AConn, QString());
    set.SetMainPassword(APassword);
    for (const TAccess2SecretColumn &column : CAccess2SecretColumns) {
        set.Load(AConn, QString::fromLatin1(column.Table), QString::fromLatin1(column.Column), AEncryptionSeed);
        set.Save(AConn, QString::fromLatin1(column.SetColumn));
    }
    // Record columns are cleared only after every set is saved, so an exception from a Save leaves
    // the source columns intact.
    for (const TAccess2SecretColumn &column : CAccess2SecretColumns)
        AConn->ExecuteNonQuery(QStringLiteral("UPDATE %1 SET %2 = NULL")
                                   .arg(QString::fromLatin1(column.Table), QString::fromLatin1(column.Column)));
}

void TVx2AccessDBFile::RepairOutgoingMailPasswords(TkwConnectionBase *AConn, int AEncryptionSeed)
{
    IDataSetSourcePtr rows = AConn->ExecuteOnline(QStringLiteral("SELECT * FROM T_EmailAccount"));
    TDataSet *accounts = rows->DataSet();
    for (; !rows->Eof(); rows->Next()) {
        TField *incoming = accounts->FieldByName(u"C_IncomingPassword");
        TField *outgoing = accounts->FieldByName(u"C_OutgoingPassword");
        const QString stored = incoming->AsString();
        // An outgoing password equal, ignoring case, to the encoding of the stored incoming value
        // is replaced by that stored value; all other accounts stay as they are.
        if (outgoing->AsString().compare(TkwEncryption::Encode(stored, AEncryptionSeed), Qt::CaseInsensitive) != 0)
            continue;
        accounts->Edit();
        outgoing->SetAsString(stored);
        accounts->Post();
    }
}

void TVx2AccessDBFile::RenameDefaultFolders(TkwConnectionBase *AConn)
{
    // Each default folder gets a fresh GUID as its name, and its key is collected for the update
    // of its children; keys 3 and 7, for example, give "IN (3,7)".
    IDataSetSourcePtr rows = AConn->ExecuteOnline(QStringLiteral("SELECT * FROM T_Folder WHERE C_IsDefault = -1"));
    TDataSet *folders = rows->DataSet();
    QList<int> keys;
    for (; !rows->Eof(); rows->Next()) {
        keys << folders->FieldByName(u"C_ID")->AsInteger();
        folders->Edit();
        folders->FieldByName(u"C_Name")->SetAsString(TkwUtils::GetNewGUIDAsString());
        folders->Post();
    }
    // A file without default folders has no children to move.
    if (!keys.isEmpty())
        AConn->ExecuteNonQuery(QStringLiteral("UPDATE T_Folder SET C_ParentID = NULL WHERE C_ParentID IN (%1)")
                                   .arg(TStrUtils::IntArrayToStr(keys, QStringLiteral(","))));
}

void TVx2AccessDBFile::ClearEmptyDates(TkwConnectionBase *AConn)
{
    try {
        // Both date columns of every contact lose that stored value; a failure is only logged, so
        // the revision update goes on with the next steps.
        for (const char *column : {"C_Birthday", "C_Anniversary"})
            AConn->ExecuteNonQuery(QStringLiteral("UPDATE T_Contact SET %1 = NULL WHERE %1 = -700000")
                                       .arg(QString::fromLatin1(column)));
    } catch (const std::exception &e) {
        qCWarning(lcAccess2) << "Empty dates were left as they are:" << e.what();
    }
}

void TVx2AccessDBFile::FillContentPlainTexts(TkwConnectionBase *AConn, const QString &ATableName, bool AOnlyMissing)
{
    // With AOnlyMissing, only records whose plain text is NULL are filled; otherwise every
    // record's plain text is rewritten from its C_Content.
    IDataSetSourcePtr rows = AConn->ExecuteOnline(QStringLiteral("SELECT * FROM ") + ATableName +
                                                  (AOnlyMissing ? QStringLiteral(" WHERE C_ContentPlainText IS NULL")
                                                                : QString()));
    TDataSet *records = rows->DataSet();
    for (; !rows->Eof(); rows->Next()) {
        const QString plain = TRichViewUtils::GetPlainText(records, QStringLiteral("C_Content"), true);
        records->Edit();
        records->FieldByName(u"C_ContentPlainText")->SetAsString(plain);
        records->Post();
    }
}

void TVx2AccessDBFile::UpdateRevision(TkwConnectionBase *AConn, int AFileMajorVer, int AFileMinorVer,
                                      int AFileRevisionVer, const QString &AFilePassword)
{
    // Only files of version 2.0 are updated; any other version returns untouched.
    if (AFileMajorVer != 2 || AFileMinorVer != 0)
        return;
    const auto addColumn = [AConn](const char *ATable, const char *AColumn, const char *AType) {
        AConn->ExecuteNonQuery(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                   .arg(QString::fromLatin1(ATable), QString::fromLatin1(AColumn),
                                        QString::fromLatin1(AType)));
    };
    // Each step runs for every revision below its number, so the steps add up: a file of revision
    // 3 gets the steps for 4 to 8, and one of revision 8 or more gets none.
    const int r = AFileRevisionVer;
    if (r < 1)
        RenameDefaultFolders(AConn);
    // The seven settings columns are added before the check value and the sets are written into
    // them, and outgoing passwords are repaired before they move into a set.
    if (r < 2) {
        for (const char *column : {"C_OtherOptions", "C_P1", "C_P2", "C_P3", "C_P4", "C_P5", "C_P6"})
            addColumn("T_FileOptions", column, "IMAGE");
        RepairOutgoingMailPasswords(AConn, GetEncryptionSeed());
        WritePasswordCheckValue(AConn, AFilePassword);
        MoveRecordPasswordsToSets(AConn, AFilePassword, GetEncryptionSeed());
    }
    // Added for revisions below 3, ahead of the revision-4 step that fills these columns.
    if (r < 3) {
        addColumn("T_Diary", "C_ContentPlainText", "MEMO");
        addColumn("T_Note", "C_ContentPlainText", "MEMO");
    }
    if (r < 4) {
        ClearEmptyDates(AConn);
        FillContentPlainTexts(AConn, QStringLiteral("T_Diary"), true);
        FillContentPlainTexts(AConn, QStringLiteral("T_Note"), true);
    }
    // The remaining steps only add columns, which ALTER TABLE leaves NULL in existing rows.
    if (r < 5)
        addColumn("T_FileOptions", "C_P7", "IMAGE");
    if (r < 6)
        addColumn("T_FileOptions", "C_GlobalSearchResultGridViewSetting", "MEMO");
    if (r < 7)
        addColumn("T_Task", "C_RecurrenceRemindType", "TINYINT");
    if (r < 8)
        addColumn("T_Event", "C_LastDismissedScheduledTime", "DATETIME");
}
