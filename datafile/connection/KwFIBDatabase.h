#pragma once

#include "platform/fibplus/FIBDatabase.h"

#include <exception>
#include <functional>

// The database component of a data file: a Firebird database that knows
// whether it has been opened (from a successful open until the file is
// closed) and hands a lost server connection to its OnLostConnect handler,
// which tries to reconnect. Password (inherited) is the password the
// connection was opened with.
class TkwFIBDatabase : public TFIBDatabase
{
public:
    using TLostConnectEvent = std::function<void(TkwFIBDatabase *ADatabase)>;

    TkwFIBDatabase();
    ~TkwFIBDatabase() override;

    // True from a successful open until the connection is closed.
    bool Opened() const { return FOpened; }
    void SetOpened(bool AValue) { FOpened = AValue; }

    const TLostConnectEvent &OnLostConnect() const { return FOnLostConnect; }
    void SetOnLostConnect(const TLostConnectEvent &AEvent) { FOnLostConnect = AEvent; }
    // Off while the connection itself connects, so that a failing connect is
    // an ordinary error.
    bool LostConnectEnabled() const { return FLostConnectEnabled; }
    void SetLostConnectEnabled(bool AValue) { FLostConnectEnabled = AValue; }

    // True when AError is a lost connection that the lost-connection handler
    // deals with: a Firebird error naming a lost connection, on a database
    // that has opened. During the first connect it is an ordinary error.
    bool IsHandledLostConnection(const std::exception &AError) const;
    // Runs OnLostConnect when AError is such a lost connection (and a handler
    // is set and enabled); answers whether it ran.
    bool HandleError(const std::exception &AError);

private:
    bool FOpened = false;
    bool FLostConnectEnabled = true;
    bool FInLostConnect = false;
    TLostConnectEvent FOnLostConnect;
};
