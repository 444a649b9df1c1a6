#pragma once

#include "datafile/passwords/SerializedPasswordsStream.h"
#include "datafile/dbfile/VxDBFileBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The data file of the Firebird formats. By itself it is the previous
// Firebird format (version 3.0.0, ".vktx"); the current format derives from
// it. It creates the database, builds its schema, draws keys from the
// generators, proves and changes the file password, and reaches files on a
// database server.
//
// The file password is proved by a check value in C_OtherOptions of the
// T_GlobalFileOptions row: a one-entry password stream (key -2147483648, the
// SHA-1 digest text of the password, see GetSHA1HexStr) scrambled with a
// fixed seed. The secret columns of the password-kind records (SecretColumns)
// are AES-enciphered with the file password.
class TVxFirebirdDBFile : public TVxDBFileBase
{
public:
    // One table with secret columns, in the order a password change visits them.
    struct TSecretColumns
    {
        QString TableName;
        QStringList ColumnNames;
    };

    TVxFirebirdDBFile();
    ~TVxFirebirdDBFile() override;

    // "{9B3E51D7-2C84-4F6A-8E0D-7A1C5F93B2E4}"
    static const QString &FileFlag();
    // The null record key that the check value's single entry carries.
    static constexpr qint32 CheckEntryKey = TSerializedPasswordsStream::CheckEntryKey;

    QString GetFileFlag() const override;
    int GetMajorVer() const override { return 3; }
    int GetMinorVer() const override { return 0; }
    int GetRevisionVer() const override { return 0; }
    bool HasCloseOKFlag() const override { return false; }
    QString GetPasswordPrefix() const override { return QString(); }
    int GetMaxRealPasswordLen() const override { return 16; }
    QString GetDefaultFileExt() const override;
    QString GetRealPassword(const QString &APassword) const override { return APassword; }
    int GetEncryptionSeed() const override;

    // The lines the database is created with: "USER 'SYSDBA' PASSWORD '...'"
    // (the administrator password of the platform settings).
    virtual void SetCreateDatabaseParams(QStringList &AParams) const;
    // Whether the connection talks UTF8 (false in this format).
    virtual bool GetUTF8Connect() const { return false; }

    // The converter of the registered converter layer from the format
    // before this one (the second Access format into the previous Firebird
    // format, the previous Firebird format into the current one).
    IDBFileUpgraderPtr UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                    const QString &AOriginalFile,
                                                    const QString &ATargetFile) const override;

    std::unique_ptr<TkwConnectionBase> NewConnection() override;
    // The generator "G" + the table name without its first character + "_ID".
    int NextGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int ACurrentValue) override;
    // "SET GENERATOR G_<table without "T_">_ID TO <value>".
    void SetGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int AValue) override;
    // The base's creation, then the file is reopened under its own name.
    std::unique_ptr<TkwConnectionBase> CreateNewFile(const QString &AFilePathName, const QString &APassword) override;

    // The key columns of a table for updatable data sets ("C_ID" for most).
    static QString KeyFieldsOf(const QString &ATableName);
    // The generator a table draws its keys from: "G_Contact_ID" for "T_Contact".
    static QString GeneratorNameOf(const QString &ATableName);
    // The secret columns of the password-kind records.
    static const QList<TSecretColumns> &SecretColumns();

    // The enciphered form of a secret column's value under the file
    // password, in the text form of this format (UTF-8 bytes when
    // AUTF8, ANSI otherwise); and the reverse (empty for what is no such
    // form). The cipher of TPasswordDataSetConverter, which the records use.
    static QString EncryptSecret(const QString &AValue, const QString &AFilePassword, bool AUTF8);
    static QString DecryptSecret(const QString &AValue, const QString &AFilePassword, bool AUTF8);
    // AValue is an enciphered form under AFilePassword: it deciphers into a
    // text of that form (no control characters, whole characters, nothing
    // after the padding). A wrong password almost never gives one.
    static bool SecretDeciphers(const QString &AValue, const QString &AFilePassword, bool AUTF8);

    // The rows of a new file of this format made by a conversion from an
    // Access file (the rows procedure of NewForPrevVer): the common row, the
    // administrator, the settings rows, the calendars, the record types with
    // their default folders and the event and task labels; then a commit, a
    // new transaction and the stored password check value.
    void WriteConversionTargetRows(TkwConnectionBase *AConn, const QString &APassword);

    // The stored check value of a password (the scrambled stream), and
    // whether a stored value proves the password (false for a damaged value).
    static QByteArray BuildPasswordCheckValue(const QString &APassword);
    static bool PasswordCheckValueMatches(const QByteArray &AValue, const QString &APassword);

protected:
    void AfterOpened() override;
    // The base's check, then the stored password check (EkwDBInvalidPassword).
    void CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                   const QString &AServer) override;
    bool IsDamagedFileError(const std::exception &AError) const override;
    bool IsNoPrivilegeError(const std::exception &AError) const override;
    void CreateDatabaseFile(const QString &ADataSource, const QString &APassword) override;
    void CreateSchema(TkwConnectionBase *AConn) override;
    // The initial rows, a commit and a new transaction, then the check value.
    void WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword) override;
    // Re-enciphers every user's secret columns, the module passwords and the
    // check value in one transaction. Only the administrator or a super user
    // may do it: EVxDBFileException otherwise. Nothing is written unless the
    // old password is the file's: the stored check value proves it, or, in a
    // file without one, every secret deciphers with it (EkwDBInvalidPassword).
    void DoChangePassword(const QString &AOldPassword, const QString &ANewPassword) override;
    // A local server takes the port of the shared options; no default
    // password is ever tried and nothing changes the server's passwords.
    void TryConnectToServer(TkwConnectionBase *AConn, const QString &AServer, const QString &AFilePathName,
                            const QString &AUsername, const QString &APassword, QString &AActualServer) override;

    // The schema script's first section.
    virtual QString GetCreateTablesSQL() const;
    // The rows every new file of the format receives (before the check value).
    virtual void WriteInitialRows(TkwConnectionBase *AConn);

    // Writes the check value of APassword into T_GlobalFileOptions (nothing
    // without the row or its column); in the caller's transaction.
    static void WritePasswordCheckValue(TkwConnectionBase *AConn, const QString &APassword);
    // Passes when the file holds no check value or it proves APassword. A
    // file without the settings row that holds the check value passes only
    // when ARowRequired is false; otherwise it is refused as damaged
    // (EVxDBFileException).
    static bool StoredPasswordCheck(TkwConnectionBase *AConn, const QString &APassword, bool ARowRequired = false);
    // Whether a file of this format always has the settings row that holds
    // the password check (false: a file without one needs no password).
    virtual bool PasswordCheckRowRequired() const { return false; }
    // Writes T (the enciphered time stamp) and P (a salted one-way digest of
    // the password, never the password in a form that can be turned back)
    // into the file-wide general settings; in the caller's transaction.
    static void WritePasswordRecord(TkwConnectionBase *AConn, const QString &APassword);
    // The file-wide general settings hold a P value.
    static bool HasPasswordRecord(TkwConnectionBase *AConn);
    // Re-enciphers the module password set (C_ModuleOptions) from the old
    // main password to the new one; a set written under another password is
    // left as it is.
    static void ReencipherModulePasswords(TkwConnectionBase *AConn, const QString &AOldPassword,
                                          const QString &ANewPassword);
    // Raises EkwDBInvalidPassword unless APassword is the file's password, as
    // the stored check value or (without one) the secret columns tell.
    void CheckOldPassword(TkwConnectionBase *AConn, const QString &APassword) const;
    // Raises EVxDBFileException unless the logged-in user of the open file is
    // the administrator or a super user (only they reach every user's rows).
    void CheckMayChangePassword() const;
};
