#pragma once

#include "persistence/connection/DBExceptions.h"
#include "platform/core/Exception.h"

// Failures of opening, checking and upgrading a data file. The connection's
// own kinds (EkwDBInvalidFileFormat, EkwDBInvalidPassword,
// EkwDBInvalidUserPassword) live with the connection.
class EVxDBFileException : public Exception
{
public:
    using Exception::Exception;
};

// The file was not closed properly (formats that keep a close-OK flag).
class EVxDBFileNotCloseOK : public EVxDBFileException
{
public:
    EVxDBFileNotCloseOK();          // "The file was not closed properly."
    using EVxDBFileException::EVxDBFileException;
};

// A file of an older Access format whose password nothing here can prove
// (the format keeps no check of its own): it is not opened.
class EVxDBFilePasswordCannotBeProved : public EVxDBFileException
{
public:
    EVxDBFilePasswordCannotBeProved();  // "AccessFilePasswordCannotBeProved"
};

// The file has an older format that this user or situation cannot upgrade.
class EVxDBFileCannotUpgrade : public EVxDBFileException
{
public:
    using EVxDBFileException::EVxDBFileException;
};

// The file has an older format and may be upgraded now; it carries no message.
class EVxDBFileNeedUpgrade : public EVxDBFileException
{
public:
    EVxDBFileNeedUpgrade();
};

// A local file with a password was closed, but it could not be encrypted at
// rest (no room left on its disk, a folder that may not be written ...): it
// is left in the clear with its data intact, its automatic backup was not
// made (no copy is made of a file left in the clear), and the next close that
// can encrypt it does. The message says all of this, with the file and the
// system's reason.
class EVxDBFileNotEncrypted : public EVxDBFileException
{
public:
    EVxDBFileNotEncrypted(const QString &AFilePathName, const QString &AReason);

    const QString &FilePathName() const { return FFilePathName; }
    const QString &Reason() const { return FReason; }

private:
    QString FFilePathName;
    QString FReason;
};

// The server accepted the user's log-in, but the data file on it does not
// know the user (his row was removed, or he was never added): the file
// refuses him. A connection failure like the others, so the user is shown
// the message and may log in as someone else.
class EkwDBUserHasNoAccess : public EkwDBException
{
public:
    EkwDBUserHasNoAccess(const QString &AUsername, const QString &AFilePathName);
};
