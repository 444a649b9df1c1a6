#pragma once

#include <QtCore/QString>

// The state of system services. The program does not query or control the
// system's services here (the database engine it uses is embedded, and its
// own server for shared files is started by the program itself), so every
// question gets the answer for a service whose state cannot be read: not
// running, not stopped, not installed; starting and stopping fail.
class TServiceUtils
{
public:
    TServiceUtils() = delete;

    static bool ServiceRunning(const QString &sMachine, const QString &sService);
    static bool ServiceStopped(const QString &sMachine, const QString &sService);
    static bool ServiceUninstalled(const QString &sMachine, const QString &sService);
    static bool StartService(const QString &AServName);
    static bool StopService(const QString &AServName);
};
