#pragma once

#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

#include <memory>

class QProcess;

// Database files for the tests, through the embedded engine (no server). The
// engine's lock and temporary files go to the test program's temporary
// folder. One database is made from a schema script the first time it is
// asked for; each test gets a copy of that file.
class TFirebirdTestSupport
{
public:
    // Points the engine at the test folder; call before any database work.
    static void PrepareEngine();
    // A new file name in the test folder (no file made).
    static QString NewFileName(const QString &ABase);
    // A fresh copy of the database made once per program from AScript (a
    // script with SET TERM, kept for the program's life).
    static QString CopyOfTemplate(const char *AScript);
    // A database component on AFile, connected.
    static std::unique_ptr<TFIBDatabase> Connect(const QString &AFile);
    // The environment for a process of ours that the test kills while it
    // works on a file no other process has open: the engine's lock files in
    // a folder of its own. The engine's process-shared mutexes do not
    // survive their holder, so a process killed while it held one would
    // leave every later process on the same lock folder waiting for good.
    static QProcessEnvironment EnvironmentToBeKilledIn();

private:
    static QString TemplateFile(const char *AScript);
};


// Another process of ours that has a data file open through the embedded
// engine, as a second running copy of the program would: it attaches (and
// commits AStatement, when given) in the constructor and keeps the file open
// until Release or the end of the object.
class TFileHeldByAnotherProcess
{
public:
    explicit TFileHeldByAnotherProcess(const QString &AFile, const QString &AStatement = QString());
    ~TFileHeldByAnotherProcess();
    TFileHeldByAnotherProcess(const TFileHeldByAnotherProcess &) = delete;
    TFileHeldByAnotherProcess &operator=(const TFileHeldByAnotherProcess &) = delete;

    // The other process has the file open.
    bool Holding() const { return FHolding; }
    // Why it does not, when it does not.
    const QString &ErrorText() const { return FErrorText; }
    // The other process closes the file and ends.
    void Release();

private:
    std::unique_ptr<QProcess> FProcess;
    bool FHolding = false;
    QString FErrorText;
};
