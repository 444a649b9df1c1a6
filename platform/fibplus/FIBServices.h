#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>

namespace Firebird {
class IService;
}

// The engine's service manager: a consistent backup of a database that may be
// open and written by others, and the restore of such a backup into a new
// database. The server is empty for the embedded engine (local paths) or
// "server[/port]"; database names are as that engine sees them.
//
// The backup is the engine's own (a snapshot transaction), streamed from the
// engine into a file of this process, so it works for a server too, whatever
// folders the server program may write. Failures raise EFIBError.
class TFIBServices : public TObject
{
public:
    TFIBServices(const QString &AServer, const QString &AUserName, const QString &APassword);
    ~TFIBServices() override;
    TFIBServices(const TFIBServices &) = delete;
    TFIBServices &operator=(const TFIBServices &) = delete;

    // Attaches to the service manager (EFIBError when refused).
    void Attach();
    void Detach();
    bool Attached() const { return FService != nullptr; }

    // Writes a backup of ADatabaseName into ALocalBackupFile (made or
    // replaced by this process). A failure removes what was written.
    void BackupToFile(const QString &ADatabaseName, const QString &ALocalBackupFile);
    // Restores ABackupFile (a file the service's engine reads) into the new
    // database ADatabaseName; an existing database of that name is refused.
    // The engine does not report every fault of a damaged backup file: the
    // caller checks what it made.
    void RestoreFromFile(const QString &ABackupFile, const QString &ADatabaseName);

private:
    void Start(const QByteArray &ASpb);
    // Waits for the running service to end, discarding its text output.
    void WaitForEnd();
    // The started service is still at work (an answer without output does
    // not yet mean it has ended).
    bool Running();

    QString FServer;
    QString FUserName;
    QString FPassword;
    Firebird::IService *FService = nullptr;
};
