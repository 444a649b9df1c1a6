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

// The database file is missing.
class EkwDBFileNotExists : public EkwDBException
{
public:
    explicit EkwDBFileNotExists(const QString &AFileName);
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
};
