#pragma once

#include "platform/fibplus/FIBError.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TFIBDatabase;
class TFIBTransaction;

// Raised when a statement of a script fails: the engine's error (codes kept)
// with the statement's number (from 1) and text added to the message.
class EFIBScriptError : public EFIBError
{
public:
    EFIBScriptError(const EFIBError &AError, int AStatementNo, QString AStatement);
    int StatementNo() const { return FStatementNo; }
    const QString &Statement() const { return FStatement; }

private:
    int FStatementNo;
    QString FStatement;
};

// Runs a script: statements end with the terminator (";" at first; "SET TERM
// x ;" changes it, for procedures and triggers whose bodies hold ";"), a
// terminator inside quotes or comments does not count. "COMMIT [WORK]" and
// "ROLLBACK [WORK]" act on the transaction; "SET SQL DIALECT", "SET NAMES" and
// "SET AUTODDL" are passed over. Each statement runs in order on the
// transaction (started when not running). With AutoDDL, the transaction is
// committed (retaining) after each data-definition statement so that later
// ones see its objects. At the end a transaction the runner started is
// committed; on an error it is rolled back.
class TFIBScript : public TObject
{
public:
    TFIBScript(TFIBDatabase *ADatabase = nullptr, TFIBTransaction *ATransaction = nullptr);

    void SetDatabase(TFIBDatabase *ADatabase) { FDatabase = ADatabase; }
    void SetTransaction(TFIBTransaction *ATransaction) { FTransaction = ATransaction; }
    bool AutoDDL() const { return FAutoDDL; }
    void SetAutoDDL(bool AValue) { FAutoDDL = AValue; }

    const QString &Script() const { return FScript; }
    void SetScript(const QString &AScript) { FScript = AScript; }

    // EFIBScriptError for a failing statement (the ones before it have run).
    void ExecuteScript();
    // Statements run by the last ExecuteScript.
    int StatementsRun() const { return FStatementsRun; }

    // The statements of a script in order, without terminators, SET TERM
    // lines or empty statements.
    static QStringList SplitStatements(const QString &AScript);

private:
    TFIBDatabase *FDatabase;
    TFIBTransaction *FTransaction;
    QString FScript;
    bool FAutoDDL = true;
    int FStatementsRun = 0;
};
