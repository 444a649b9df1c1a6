#pragma once

#include "datafile/dbfile/VxAccessDBFile.h"

// The data file of the second Access format (version 2.0.8, ".vkt"). Like
// the first, it is read only to be converted. Its real password is the first
// ten characters of the short SHA-1 digest text of the password followed by
// the salt "r%t^".
class TVx2AccessDBFile : public TVxAccessDBFile
{
public:
    int GetMajorVer() const override { return 2; }
    int GetMinorVer() const override { return 0; }
    int GetRevisionVer() const override { return 8; }
    // "r%t^"
    QString GetPasswordPrefix() const override;
    QString GetDefaultFileExt() const override;
    QString GetRealPassword(const QString &APassword) const override;
    // The stored password check value: a one-entry password stream (the
    // null record key, the SHA-1 digest text of the password) scrambled as
    // the Firebird format's check value; whether AValue proves APassword.
    static bool PasswordCheckValueMatches(const QByteArray &AValue, const QString &APassword);

    // The conversion of a file of the first Access format into this one,
    // done at once by the converter layer; no converter is returned.
    IDBFileUpgraderPtr UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                    const QString &AOriginalFile,
                                                    const QString &ATargetFile) const override;

    // What this format does to its tables on a connection, used by the
    // revision update and by the conversion of the first format:
    // The stored password check value for APassword in C_OtherOptions of the
    // first T_FileOptions row; nothing without the row or the column.
    static void WritePasswordCheckValue(TkwConnectionBase *AConn, const QString &APassword);
    // The record secrets (scrambled under AEncryptionSeed) move into the
    // password sets C_P1 to C_P6 under APassword; the record columns become
    // NULL. Nothing without a T_FileOptions row or its C_P1 column.
    static void MoveRecordPasswordsToSets(TkwConnectionBase *AConn, const QString &APassword,
                                          int AEncryptionSeed);
    // An outgoing mail password stored as the scrambled form of the
    // incoming one (an old fault) becomes the incoming one as stored.
    static void RepairOutgoingMailPasswords(TkwConnectionBase *AConn, int AEncryptionSeed);
    // Default folders get new GUID texts as names; their children move to
    // the top level.
    static void RenameDefaultFolders(TkwConnectionBase *AConn);
    // Birthdays and anniversaries kept as the old empty date become NULL
    // (failures ignored).
    static void ClearEmptyDates(TkwConnectionBase *AConn);
    // C_ContentPlainText of the rows of ATableName that have none (all rows
    // with AOnlyMissing false) from the rich text in C_Content.
    static void FillContentPlainTexts(TkwConnectionBase *AConn, const QString &ATableName, bool AOnlyMissing);

protected:
    // Revisions 1 to 8 of a file of version 2.0, on the working copy.
    void UpdateRevision(TkwConnectionBase *AConn, int AFileMajorVer, int AFileMinorVer, int AFileRevisionVer,
                        const QString &AFilePassword) override;
    // The stored password check of the first T_FileOptions row (read before
    // the revision update), then the base's checks. A file of the first
    // revisions keeps no value: its header's database password proves the
    // password, and a saved working copy without a value is refused
    // (EVxDBFilePasswordCannotBeProved). A value that does not match raises
    // EkwDBInvalidFileFormat where the header accepted a database password,
    // else EkwDBInvalidPassword; the value is never rewritten here.
    void CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                   const QString &AServer) override;
    // The base's open with the ten-character form of the password; when the
    // file refuses it, the whole short digest with the salt and then the
    // first format's form are tried.
    void ConnectConnection(const QString &ADataSource, const QString &APassword, TkwConnectionBase *AConn) override;
};
