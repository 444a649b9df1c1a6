#pragma once

#include <QtCore/QString>

#include <memory>

class QProcess;

// A Firebird server of its own for the tests of server data sources: a root
// folder in the test folder (configuration on a free port of 127.0.0.1, a
// security database with SYSDBA, links to the installed plugins and
// messages), the installed server program started on it, stopped by Stop or
// when the object goes.
class TFirebirdTestServer
{
public:
    TFirebirdTestServer();
    ~TFirebirdTestServer();

    // False (with the reason in ErrorText) when the server program is not
    // installed or does not start.
    bool Start();
    void Stop();
    // Ends the server at once, as a crash or a cut network would.
    void Kill();
    bool Running() const;

    // Before Start: false has the server send and take everything in clear
    // (WireCrypt = Disabled), so that a relay can read the requests; by
    // default the wire is encrypted as the server's default asks.
    void SetWireCrypt(bool AValue) { FWireCrypt = AValue; }

    int Port() const { return FPort; }
    const QString &Password() const { return FPassword; }
    const QString &ErrorText() const { return FErrorText; }
    // "127.0.0.1/<port>:<path>" (the address, so no host-name look-up is needed).
    QString DataSource(const QString &APath) const;

    // A port of 127.0.0.1 that nobody listened on a moment ago (0 when none
    // could be had).
    static int FreePort();

private:
    bool WaitForPort(int AMilliseconds) const;

    QString FRoot;
    QString FPassword = QStringLiteral("qabtest");
    QString FErrorText;
    int FPort = 0;
    bool FWireCrypt = true;
    std::unique_ptr<QProcess> FProcess;
};
