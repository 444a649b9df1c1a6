#pragma once

#include <firebird/Interface.h>

// Access to the Firebird client library's interfaces, and a status object
// that turns a failed call into EFIBError.
class TFIBClient
{
public:
    TFIBClient() = delete;

    static Firebird::IMaster *Master();
    static Firebird::IUtil *Util();
    static Firebird::IProvider *Provider();

    // The engine catches SIGINT and SIGTERM once it runs and would then shut
    // itself down under the open files, leaving the process alive. After this
    // call it refuses such a shutdown: the program's own handlers (installed
    // first, which the engine calls on) close the files and end the program.
    // Further calls do nothing.
    static void LeaveSignalsToProgram();
};

// The status of one or more calls; Check raises EFIBError when the last call failed.
class TFIBStatus
{
public:
    TFIBStatus();
    ~TFIBStatus();
    TFIBStatus(const TFIBStatus &) = delete;
    TFIBStatus &operator=(const TFIBStatus &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &FWrapper; }
    Firebird::CheckStatusWrapper *Get() { return &FWrapper; }
    bool Failed() const;
    // Raises EFIBError for a failed call and clears the status.
    void Check();
    void Clear() { FWrapper.init(); }

private:
    Firebird::IStatus *FStatus;
    Firebird::CheckStatusWrapper FWrapper;
};
