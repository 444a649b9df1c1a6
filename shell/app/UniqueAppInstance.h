#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Keeps one running instance of the program per user. The first instance
// holds a lock file and listens on a local socket, both named after the
// identity text, in the user's runtime folder (the folder and the socket are
// reachable by this user only; where the runtime folder is too deep for a
// socket's address, the socket gets a shorter path of the same user). A second start finds the lock held, sends the
// first its command over the socket and ends without showing a window:
// "focus" brings the first instance forward (its main window restores itself
// when it is minimised), "quit" asks it to close the normal way (the open
// file's close query and unsaved editors are asked). The first instance
// accepts exactly these two commands, and only from the same user.
//
// Without a runtime folder, or when the lock or the socket cannot be made,
// the instance runs unguarded; nothing is shown.
class TUniqueAppInstance : public QObject
{
    Q_OBJECT

public:
    // The program's identity text: a braced GUID.
    static QString UniqueAppStr();

    // Makes the guard of the process for the identity text (unless there is
    // one) and answers whether another instance holds it. ACheckOnly only
    // tests; otherwise a second instance sends "quit" (AQuitApp) or "focus".
    static bool Existed(const QString &AUniqueAppStr, bool ACheckOnly, bool AQuitApp);
    // The process's guard; nullptr when none was made.
    static TUniqueAppInstance *Guard();
    // Frees the guard: the lock and the socket go.
    static void FreeGuard();

    TUniqueAppInstance(const QString &AUniqueAppStr, bool &AExisted, bool ACheckOnly, bool AQuitApp);
    ~TUniqueAppInstance() override;

    // Sends the running instance "quit" or "focus" and clears the
    // show-main-form flag (this instance shows no window). False when the
    // running instance did not take the command within a few seconds.
    bool BroadcastFocusMessage(bool AQuitApp);

    // True while this instance holds the lock and listens.
    bool Holding() const;
    // The lock file and the socket of an identity text.
    static QString LockFileName(const QString &AUniqueAppStr);
    static QString ServerName(const QString &AUniqueAppStr);

    // What the first instance does on the two commands (public for the
    // program's own use): brings itself forward, or closes its main window.
    static void BringToFront();
    static void QuitNormally();

private:
    void Listen();
    void Accept();
    void Handle(QLocalSocket *ASocket);
    static bool SameUser(QLocalSocket *ASocket);

    QString FUniqueAppStr;
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<QLocalServer> FServer;
};
