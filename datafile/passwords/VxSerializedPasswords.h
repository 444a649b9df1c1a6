#pragma once

#include "foundation/collections/IntegerStringMap.h"
#include "platform/core/TObject.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class TkwConnectionBase;

// A map from integer keys to texts kept in one binary column of a data file:
// the plain length (8 bytes, little-endian), then the entries
// (TSerializedPasswordsStream, check entry first) encrypted with AES-256 in
// ECB mode under the main password, the open file's password. A NULL or empty
// column is an empty map.
//
// A column that cannot be read (damaged, or written under another password)
// gives an empty map and is marked Unreadable: the owner decides what that
// means; the column itself stays as it was until the set is saved again.
class TVxSerializedPasswords : public TObject
{
public:
    // An empty map on AConn (not owned); the main password is the sole open
    // file's password when there is one.
    TVxSerializedPasswords(TkwConnectionBase *AConn, const QString &ASerializedPasswordsFieldName);
    ~TVxSerializedPasswords() override;
    TVxSerializedPasswords(const TVxSerializedPasswords &) = delete;
    TVxSerializedPasswords &operator=(const TVxSerializedPasswords &) = delete;

    QString GetPassword(int AKey) const;
    void SetPassword(int AKey, const QString &APassword);
    void DeletePassword(int AKey);
    void Clear();
    int Count() const { return FPasswords->Count(); }

    const QString &MainPassword() const { return FMainPassword; }
    void SetMainPassword(const QString &AValue) { FMainPassword = AValue; }
    TkwConnectionBase *Conn() const { return FConn; }
    void SetConn(TkwConnectionBase *AConn) { FConn = AConn; }
    const QString &SerializedPasswordsTableName() const { return FSerializedPasswordsTableName; }
    // The last load met a column that could not be read.
    bool Unreadable() const { return FUnreadable; }

    // The blob form: the column of the table's first row (no row: empty).
    void Load(TkwConnectionBase *AConn, const QString &ASerializedPasswordsFieldName);
    // The row form of the older formats: every row's column unscrambled with
    // the text scrambler under AEncryptionSeed, stored under the row's C_ID.
    void Load(TkwConnectionBase *AConn, const QString &APasswordTableName, const QString &APasswordFieldName,
              int AEncryptionSeed);
    // Writes the blob into the column of the table's first row in a
    // transaction of its own; nothing without a row. A failure is rolled back
    // and passed on.
    void Save(TkwConnectionBase *AConn, const QString &ASerializedPasswordsFieldName);
    void Save();

    // The column value of the map under the main password, and back.
    QByteArray BuildBlob() const;
    void ParseBlob(const QByteArray &ABlob);

protected:
    void SetSerializedPasswordsTableName(const QString &AValue) { FSerializedPasswordsTableName = AValue; }
    // The map now stands for the set: a save writes it over the unreadable column.
    void MarkReadable() { FUnreadable = false; }

private:
    TkwConnectionBase *FConn;
    QString FSerializedPasswordsTableName = QStringLiteral("T_FileOptions");
    QString FSerializedPasswordsFieldName;
    std::unique_ptr<TIntegerStringMap> FPasswords;
    QString FMainPassword;
    bool FUnreadable = false;
};
