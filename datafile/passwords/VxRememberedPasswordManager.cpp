/*
 * Each public call turns its kind of entry into a section and an argument and goes through Get or
 * Set, which use the desktop's secret service when UseSecretStore allows it and the LoginInfo.ini
 * file otherwise or as a fallback. Server entries join server, database file and a "u" or "p"
 * suffix with CRLF, and per-user entries add ':' and the user name to the database file, so user
 * name, password and each user's password are separate entries.
 */
#include "datafile/passwords/VxRememberedPasswordManager.h"

#include "foundation/app/AppInfo.h"
#include "foundation/crypto/RememberedPasswordManager.h"
#include "foundation/crypto/SecretStore.h"

#include <QtCore/QFileInfo>

namespace {

const QString CFileSection = QStringLiteral("File");
const QString CHistorySection = QStringLiteral("History");
const QString CServerSection = QStringLiteral("Server");
const QString CLineBreak = QStringLiteral("\r\n");

// The secret service's entries of this program.
const QString CSecretService = QStringLiteral("Quelmarin Address Book LoginInfo");

QString ServerArgument(const QString &AServer, const QString &ADatabaseFile, const QString &AWhat)
{
    // Example: server "srv", file "db" and "p" give "srv\r\ndb\r\np".
    return AServer + CLineBreak + ADatabaseFile + CLineBreak + AWhat;
}

// The entry's name in the secret service: the kind and the enciphered
// argument, so that the service's lists do not show the file paths.
QString SecretKey(const QString &ASection, const QString &AArgument)
{
    return ASection + u'/' + TRememberedPasswordManager::Encipher(ASection, AArgument, AArgument);
}

} // namespace

QString TVxRememberedPasswordManager::RememberedPasswordsFile()
{
    return TAppInfo::AppDataPath() + QStringLiteral("LoginInfo.ini");
}

bool TVxRememberedPasswordManager::UseSecretStore()
{
    return !TAppInfo::IsPortableEdition() && TSecretStore::Available();
}

QString TVxRememberedPasswordManager::Get(const QString &ASection, const QString &AArgument)
{
    QString password;
    // The file is read when the secret service is not used, has no such entry or holds an empty
    // value, so entries saved before the service appeared still answer.
    if (UseSecretStore() && TSecretStore::Read(CSecretService, SecretKey(ASection, AArgument), password) &&
        !password.isEmpty())
        return password;
    const QString file = RememberedPasswordsFile();
    // No file yet: nothing is remembered, and reading does not create one.
    if (!QFileInfo::exists(file))
        return QString();
    return TRememberedPasswordManager(file).GetPassword(ASection, AArgument);
}

void TVxRememberedPasswordManager::Set(const QString &ASection, const QString &AArgument, const QString &APassword)
{
    // Only a non-empty password may go into the file; an empty one clears the file's entry.
    bool inFile = !APassword.isEmpty();
    if (UseSecretStore()) {
        const QString key = SecretKey(ASection, AArgument);
        if (APassword.isEmpty())
            TSecretStore::Remove(CSecretService, key);
        else if (TSecretStore::Write(CSecretService, key, APassword))
            inFile = false;
    }
    // Example: with the service, saving "x" writes it there, and if the file exists its entry is
    // set to the empty text, which removes it.
    const QString file = RememberedPasswordsFile();
    // Nothing to store in the file and no file: return without creating it.
    if (!inFile && !QFileInfo::exists(file))
        return;
    TRememberedPasswordManager manager(file);
    manager.SetPassword(ASection, AArgument, inFile ? APassword : QString());
    // The file is written back only when SetPassword changed something.
    if (manager.Modified())
        manager.Save();
}

QString TVxRememberedPasswordManager::GetPasswordForOpenFile(const QString &AFile)
{
    return Get(CFileSection, AFile);
}

void TVxRememberedPasswordManager::SavePasswordForOpenFile(const QString &AFile, const QString &APassword)
{
    Set(CFileSection, AFile, APassword);
}

QString TVxRememberedPasswordManager::GetPasswordForHistoryFile(const QString &AFile)
{
    (void)AFile;
    return QString();
}

void TVxRememberedPasswordManager::SavePasswordForHistoryFile(const QString &AFile, const QString &APassword)
{
    (void)APassword;
    // Only the file: the secret service never received such an entry.
    const QString file = RememberedPasswordsFile();
    // No file means no history entry to forget, and none is created.
    if (!QFileInfo::exists(file))
        return;
    TRememberedPasswordManager manager(file);
    manager.ClearPassword(CHistorySection, AFile);
    if (manager.Modified())
        manager.Save();
}

QString TVxRememberedPasswordManager::GetUsernameForConnectServer(const QString &AServer,
                                                                  const QString &ADatabaseFile)
{
    return Get(CServerSection, ServerArgument(AServer, ADatabaseFile, QStringLiteral("u")));
}

QString TVxRememberedPasswordManager::GetPasswordForConnectServer(const QString &AServer,
                                                                  const QString &ADatabaseFile)
{
    return Get(CServerSection, ServerArgument(AServer, ADatabaseFile, QStringLiteral("p")));
}

void TVxRememberedPasswordManager::SaveUsernameAndPasswordForConnectServer(const QString &AServer,
                                                                           const QString &ADatabaseFile,
                                                                           const QString &AUsername,
                                                                           const QString &APassword)
{
    // Two separate entries, each removed on its own when its text is empty.
    Set(CServerSection, ServerArgument(AServer, ADatabaseFile, QStringLiteral("u")), AUsername);
    Set(CServerSection, ServerArgument(AServer, ADatabaseFile, QStringLiteral("p")), APassword);
}

QString TVxRememberedPasswordManager::GetPasswordForUser(const QString &AServer, const QString &ADatabaseFile,
                                                         const QString &AUsername)
{
    // The user name joins the database file with ':', e.g. "db:ann", so the entry stays apart from
    // the shared server entry of "db".
    return Get(CServerSection, ServerArgument(AServer, ADatabaseFile + u':' + AUsername, QStringLiteral("p")));
}

void TVxRememberedPasswordManager::SavePasswordForUser(const QString &AServer, const QString &ADatabaseFile,
                                                       const QString &AUsername, const QString &APassword)
{
    Set(CServerSection, ServerArgument(AServer, ADatabaseFile + u':' + AUsername, QStringLiteral("p")), APassword);
}
