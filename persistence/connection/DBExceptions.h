#pragma once

#include "platform/core/Exception.h"

// Failures of a connection's Open. The messages come from the library
// catalogue when the exception is raised, so they follow the current language.
class EkwDBException : public Exception
{
public:
    using Exception::Exception;
};

// The file is no database of the expected kind, or any other open failure.
class EkwDBInvalidFileFormat : public EkwDBException
{
public:
    EkwDBInvalidFileFormat();                   // "Invalid file format."

protected:
    explicit EkwDBInvalidFileFormat(const QString &AMessage) : EkwDBException(AMessage) {}
};

// The file is there and readable but is no database the engine can open:
// another kind of file, a damaged or a cut-off database.
class EkwDBFileDamaged : public EkwDBInvalidFileFormat
{
public:
    explicit EkwDBFileDamaged(const QString &AFileName);
};

// The file password is wrong (password-protected files).
class EkwDBInvalidPassword : public EkwDBException
{
public:
    EkwDBInvalidPassword();
};

// The server refused the user name or password.
class EkwDBInvalidUserPassword : public EkwDBException
{
public:
    EkwDBInvalidUserPassword();

protected:
    explicit EkwDBInvalidUserPassword(const QString &AMessage) : EkwDBException(AMessage) {}
};

// A file on a database server was to be opened without a user name: the
// user logs in first (nobody is logged in on the user's behalf).
class EkwDBLoginNeeded : public EkwDBInvalidUserPassword
{
public:
    explicit EkwDBLoginNeeded(const QString &AServer);
};

// The engine could not open a file that is there, for a reason other than
// its content (a name it cannot take, say): its reason is given.
class EkwDBCannotOpenFile : public EkwDBException
{
public:
    EkwDBCannotOpenFile(const QString &AFileName, const QString &AReason);
};

// The database file is missing.
class EkwDBFileNotExists : public EkwDBException
{
public:
    explicit EkwDBFileNotExists(const QString &AFileName);
};

// The database file exists but may not be read.
class EkwDBFileNotReadable : public EkwDBException
{
public:
    explicit EkwDBFileNotReadable(const QString &AFileName);
};

// Another program of ours (or another engine) has the database file open.
class EkwDBFileInUse : public EkwDBException
{
public:
    explicit EkwDBFileInUse(const QString &AFileName);
};

// The database server was refused the file because this program has it open
// itself (a file of this computer): it must be closed first.
class EkwDBFileOpenHere : public EkwDBException
{
public:
    explicit EkwDBFileOpenHere(const QString &AFileName);
};

// A file for the local engine lies on a network drive.
class EkwDBCannotOpenRemoteFile : public EkwDBException
{
public:
    EkwDBCannotOpenRemoteFile();
};

// The database server cannot be reached.
class EkwDBCannotConnectToServer : public EkwDBException
{
public:
    explicit EkwDBCannotConnectToServer(const QString &AServer);

protected:
    EkwDBCannotConnectToServer(const QString &AServer, const QString &AMore);
};

// The server of this computer was not reached on the port it is reached on
// (ATriedPort: DBPort of the options file, or the default port when
// APortInOptions is false, the file naming none), while the server was
// named with another port (ATypedPort), which is not used for this
// computer's server.
class EkwDBLocalServerPortNotUsed : public EkwDBCannotConnectToServer
{
public:
    EkwDBLocalServerPortNotUsed(const QString &AServer, int ATriedPort, int ATypedPort, bool APortInOptions);
};

// An operation that writes met a lost server connection before its commit
// was asked for (inside a transaction of its caller, or one of its own): the
// connection was made again, but the transaction and what it had written
// went with the old one, so the work was not done and can be repeated.
class EkwDBReconnectedOperationNotDone : public EkwDBException
{
public:
    EkwDBReconnectedOperationNotDone();

protected:
    explicit EkwDBReconnectedOperationNotDone(const QString &AMessage) : EkwDBException(AMessage) {}
};

// A record save met a lost server connection at its commit, and the record
// as the data file holds it after the reconnect shows the commit did not
// reach the server: the record can be saved again.
class EkwDBReconnectedRecordNotSaved : public EkwDBReconnectedOperationNotDone
{
public:
    EkwDBReconnectedRecordNotSaved();
};

// A commit was asked for when the server connection was lost: the server may
// have committed with only its answer lost, or not. The connection was made
// again; the work is not repeated, and the person looks before doing it again.
class EkwDBReconnectedOperationMayBeDone : public EkwDBException
{
public:
    EkwDBReconnectedOperationMayBeDone();
};

// A new record saved again with the key of a save whose outcome was unknown
// was found stored under it, and another user has moved it to the recycle
// bin since: nothing was written ("This item has been deleted by other
// user."), and the record stays new with its key, to be saved once it is
// out of the bin.
class EkwDBRecordDeletedByOtherUser : public EkwDBException
{
public:
    EkwDBRecordDeletedByOtherUser();
};
