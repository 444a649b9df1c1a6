/*
 * Keeps the map of one password set and moves it between memory and the database: Load fills it
 * from the blob column or from the older per-row columns, BuildBlob and ParseBlob convert between
 * the map and the encrypted column value under the main password, and Save writes the blob into
 * the table's first row. The main password must be the one the column was written under before
 * Load, or the check entry fails and the set is marked Unreadable with an empty map. Texts are
 * stored in TCodePage's ANSI form.
 */
#include "datafile/passwords/VxSerializedPasswords.h"

#include "datafile/passwords/SerializedPasswordsStream.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESUtils.h"
#include "foundation/crypto/KwEncryption.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/CodePage.h"
#include "platform/core/Format.h"
#include "platform/core/MemoryStream.h"
#include "platform/dataset/Field.h"

namespace {

using Stream = TSerializedPasswordsStream;

} // namespace

TVxSerializedPasswords::TVxSerializedPasswords(TkwConnectionBase *AConn,
                                               const QString &ASerializedPasswordsFieldName)
    : FConn(AConn)
    , FSerializedPasswordsFieldName(ASerializedPasswordsFieldName)
    , FPasswords(std::make_unique<TIntegerStringMap>())
{
    FPasswords->SetSorted(true);
    // Without an open file the main password stays empty until SetMainPassword.
    if (const TVxDBFileBase *file = TVxDBFileBase::Sole(false))
        FMainPassword = file->Password();
}

TVxSerializedPasswords::~TVxSerializedPasswords() = default;

QString TVxSerializedPasswords::GetPassword(int AKey) const
{
    return FPasswords->GetValueByKey(AKey);
}

void TVxSerializedPasswords::SetPassword(int AKey, const QString &APassword)
{
    FPasswords->SetValueOfKey(AKey, APassword);
}

void TVxSerializedPasswords::DeletePassword(int AKey)
{
    FPasswords->DeleteByKey(AKey);
}

void TVxSerializedPasswords::Clear()
{
    FPasswords->Clear();
}

QByteArray TVxSerializedPasswords::BuildBlob() const
{
    QByteArray plain;
    // The check entry goes first so ParseBlob can tell a wrong main password before it reads any
    // entry.
    Stream::AppendEntry(plain, Stream::CheckEntryKey, Stream::DigestBytes(FMainPassword));
    for (int i = 0; i < FPasswords->Count(); ++i)
        Stream::AppendEntry(plain, FPasswords->GetKeyByIndex(i), TCodePage::ToAnsi(FPasswords->GetValueByIndex(i)));
    TMemoryStream source(plain);
    TMemoryStream dest;
    AESEncryptStream(source, dest, FMainPassword, AESKeySize256, true);
    return dest.Bytes();
}

void TVxSerializedPasswords::ParseBlob(const QByteArray &ABlob)
{
    FPasswords->Clear();
    // Each parse starts from an empty, readable map, and an empty blob leaves it so.
    FUnreadable = false;
    if (ABlob.isEmpty())
        return;
    // Sorting is off while entries are added and is switched on again at the end on every path.
    FPasswords->SetSorted(false);
    try {
        TMemoryStream source(ABlob);
        TMemoryStream dest;
        AESDecryptStream(source, dest, FMainPassword, AESKeySize256, true);
        const QByteArray plain = dest.Bytes();
        qsizetype pos = 0;
        qint32 key = 0;
        QByteArray text;
        // A missing check entry, another key, or the digest of a different password marks the set
        // unreadable, e.g. a column written under another main password.
        if (!Stream::ReadEntry(plain, pos, key, text) || key != Stream::CheckEntryKey ||
            text != Stream::DigestBytes(FMainPassword)) {
            FUnreadable = true;
        } else {
            while (pos < plain.size()) {
                // A truncated entry ends the read and marks the set unreadable.
                if (!Stream::ReadEntry(plain, pos, key, text)) {
                    FUnreadable = true;
                    break;
                }
                FPasswords->SetValueOfKey(key, TCodePage::FromAnsi(text));
            }
        }
    } catch (const std::exception &) {
        // A decryption failure counts as unreadable too.
        FUnreadable = true;
    }
    // Entries read before a failure are dropped, so an unreadable set is always empty.
    if (FUnreadable)
        FPasswords->Clear();
    FPasswords->SetSorted(true);
}

void TVxSerializedPasswords::Load(TkwConnectionBase *AConn, const QString &ASerializedPasswordsFieldName)
{
    IDataSetSourcePtr rows =
        AConn->ExecuteReader(Format(QStringLiteral("SELECT * FROM %s"), {FSerializedPasswordsTableName}));
    // No reader or no row: an empty, readable set, as for a never-written column.
    if (!rows || rows->Eof()) {
        FPasswords->Clear();
        FUnreadable = false;
        return;
    }
    const TField *field = rows->FieldByName(ASerializedPasswordsFieldName);
    // Only the first row is used; a NULL column is parsed as an empty blob.
    ParseBlob(field->IsNull() ? QByteArray() : field->AsBytes());
}

void TVxSerializedPasswords::Load(TkwConnectionBase *AConn, const QString &APasswordTableName,
                                  const QString &APasswordFieldName, int AEncryptionSeed)
{
    // Starts empty and readable so rows of an earlier load do not remain.
    FPasswords->Clear();
    FUnreadable = false;
    IDataSetSourcePtr rows = AConn->ExecuteReader(
        Format(QStringLiteral("SELECT C_ID, %0:s FROM %1:s"), {APasswordFieldName, APasswordTableName}));
    for (; rows && !rows->Eof(); rows->Next())
        FPasswords->SetValueOfKey(rows->FieldByName(u"C_ID")->AsInteger(),
                                  TkwEncryption::Decode(rows->FieldByName(APasswordFieldName)->AsString(),
                                                        AEncryptionSeed));
}

void TVxSerializedPasswords::Save(TkwConnectionBase *AConn, const QString &ASerializedPasswordsFieldName)
{
    IDataSetSourcePtr rows =
        AConn->ExecuteReader(Format(QStringLiteral("SELECT C_ID FROM %s"), {FSerializedPasswordsTableName}));
    // Without a row nothing is written and the Unreadable mark stays as it was.
    if (!rows || rows->Eof())
        return;
    const int id = rows->FieldByName(u"C_ID")->AsInteger();
    // The reader is released before the transaction begins, so it is not held open during the
    // update.
    rows.reset();
    AConn->BeginTrans();
    try {
        AConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET %s = %s WHERE C_ID = %d"),
                                      {FSerializedPasswordsTableName, ASerializedPasswordsFieldName,
                                       Stream::BlobToSQL(BuildBlob()), id}));
        AConn->CommitTrans();
    } catch (...) {
        // Rolls back only while a transaction is still open, then rethrows; Unreadable keeps its
        // value on failure.
        if (AConn->InTransaction())
            AConn->RollbackTrans();
        throw;
    }
    // The column now holds this map, so the set counts as readable.
    FUnreadable = false;
}

void TVxSerializedPasswords::Save()
{
    // Uses the connection from construction or SetConn and the field name given at construction.
    Save(FConn, FSerializedPasswordsFieldName);
}
