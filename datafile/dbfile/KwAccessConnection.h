#pragma once

#include "persistence/connection/KwADOConnection.h"

// The connection to a data file of the two Access formats. Opening reads
// the whole file into the in-memory working copy -- an Access file, or a
// working copy this program saved (the second format's shape of a file of
// the first, made on the way of its conversion); the file is never written
// through the connection, so a file of these formats can only be converted. The Jet engine
// is not available here: the database password cannot be proved by it, and
// the formats' own stored password check (version 2) does that instead.
class TkwAccessConnection : public TkwADOConnection
{
public:
    // The text the Jet provider was opened with: the provider, the path,
    // the database password in single quotes with embedded quotes doubled,
    // and "Mode=12;" when exclusive. Kept for the messages and the log.
    static QString GetConnString(const QString &AFilePathName, const QString &APassword, bool AExclusive);

    // "#yyyy-mm-dd hh:nn:ss#".
    QString DateTimeToSQL(TDateTime AValue) const override;
    // "= NULL".
    QString GetFilterOfIsNull() const override;

    // The open file is an Access file whose header accepted the database
    // password given at open (or that has none); false for a saved working
    // copy and while closed.
    bool DatabasePasswordProved() const { return FDatabasePasswordProved; }
    // The open Access file has a database password (proved as above).
    bool DatabaseHasPassword() const { return FDatabaseHasPassword; }

protected:
    // Reads the file into the working copy. An Access file whose header
    // refuses APassword (the database password) raises EkwDBInvalidPassword
    // before its tables are read; a file that is neither a readable Access
    // file nor a saved working copy raises EkwDBInvalidFileFormat.
    void DoOpen(const QString &ADataSource, const QString &AUserName, const QString &APassword,
                bool AExclusive) override;
    void DoClose() override;

private:
    bool FDatabasePasswordProved = false;
    bool FDatabaseHasPassword = false;
};
