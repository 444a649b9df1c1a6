#pragma once

#include <QtCore/QString>

// Passwords in the desktop's secret service (the freedesktop Secret Service
// over the D-Bus session bus, through QtKeychain). Used only when the
// process-wide setting allows it (TPlatformSettings::UseSecretService), a
// session bus is there, a secret service answers on it and the call comes from
// the main thread of a running Qt application; every call waits a few seconds
// at most. Nothing here logs a password.
class TSecretStore
{
public:
    TSecretStore() = delete;

    // True when the conditions above hold (the bus is asked once per process).
    static bool Available();

    // The stored password; false when none is stored or the service does not
    // answer in time.
    static bool Read(const QString &AService, const QString &AKey, QString &APassword);
    // Stores or replaces the password; false when the service refused or did
    // not answer in time.
    static bool Write(const QString &AService, const QString &AKey, const QString &APassword);
    // Removes the password; true when none is stored afterwards.
    static bool Remove(const QString &AService, const QString &AKey);
};
