#pragma once

#include <QtCore/QString>

// The passwords the program remembers for the user of this computer: the
// password to open a data file with at start-up (the log-in dialog's
// "Remember password" box), and the user name and password last used to
// connect to a file on a database server, also per user of that file.
//
// Where the desktop's secret service answers (and the program is not a
// portable edition, whose settings travel with it), the passwords are kept
// there; otherwise in "LoginInfo.ini" in the per-user data folder, enciphered
// and readable by its owner only. Entries of the file stay readable after a
// secret service appears, and move to it when they are saved again.
//
// Passwords the user did not ask to keep are never stored: the password a
// file was last opened with (a "history" entry) is forgotten, also one that
// an older version left in the file.
//
// Class methods only; each call reads the file, works, and writes it back
// only when it changed something. An empty password removes the entry.
class TVxRememberedPasswordManager
{
public:
    TVxRememberedPasswordManager() = delete;

    // The file of the remembered passwords: data folder + "LoginInfo.ini".
    static QString RememberedPasswordsFile();

    static QString GetPasswordForOpenFile(const QString &AFile);
    static void SavePasswordForOpenFile(const QString &AFile, const QString &APassword);

    // Always empty: the last-used password of a file is not kept.
    static QString GetPasswordForHistoryFile(const QString &AFile);
    // Removes any remembered last-used password of the file.
    static void SavePasswordForHistoryFile(const QString &AFile, const QString &APassword);

    static QString GetUsernameForConnectServer(const QString &AServer, const QString &ADatabaseFile);
    static QString GetPasswordForConnectServer(const QString &AServer, const QString &ADatabaseFile);
    static void SaveUsernameAndPasswordForConnectServer(const QString &AServer, const QString &ADatabaseFile,
                                                        const QString &AUsername, const QString &APassword);

    static QString GetPasswordForUser(const QString &AServer, const QString &ADatabaseFile,
                                      const QString &AUsername);
    static void SavePasswordForUser(const QString &AServer, const QString &ADatabaseFile, const QString &AUsername,
                                    const QString &APassword);

private:
    static QString Get(const QString &ASection, const QString &AArgument);
    static void Set(const QString &ASection, const QString &AArgument, const QString &APassword);
    // The secret service may be used: it answers and this is no portable edition.
    static bool UseSecretStore();
};
