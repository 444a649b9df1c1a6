/*
 * Splits a script into statements and runs them one by one on a transaction, wrapping engine
 * errors with the failing statement's number and text. SplitStatements walks the text with the
 * parser's skipping, so terminators inside quotes or comments are ignored, and it follows SET TERM
 * changes as it goes. ExecuteScript passes over client-side settings, maps COMMIT and ROLLBACK to
 * the transaction object, and executes every other statement through a fresh query. Whether the
 * runner owns the transaction is decided once, before the first statement, and governs the final
 * commit and the rollback on failure.
 */
#include "platform/fibplus/FIBScript.h"

#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBSQLParser.h"
#include "platform/fibplus/FIBTransaction.h"

#include <ibase.h>

#include <utility>

// The message joins the number, the engine's message and the statement text, such as "Statement 3
// failed: ..." with the text on the next line. The SQL code and GDS codes are carried over
// unchanged.
EFIBScriptError::EFIBScriptError(const EFIBError &AError, int AStatementNo, QString AStatement)
    : EFIBError(QStringLiteral("Statement %1 failed: %2\n%3").arg(AStatementNo).arg(AError.Message(), AStatement),
                AError.SQLCode(), AError.GDSCodes()),
      FStatementNo(AStatementNo), FStatement(std::move(AStatement))
{
}

TFIBScript::TFIBScript(TFIBDatabase *ADatabase, TFIBTransaction *ATransaction)
    : FDatabase(ADatabase), FTransaction(ATransaction)
{
}

namespace {

// "SET TERM x" (the statement without its terminator): the new terminator, else empty.
QString SetTermOf(const QString &AStatement)
{
    const QString text = AStatement.trimmed();
    if (TFIBSQLParser::FirstWord(text) != QLatin1String("SET") || TFIBSQLParser::FirstWord(text, 1) != QLatin1String("TERM"))
        return QString();
    // The first TERM in the text is taken, and what follows its four letters is trimmed, so "SET
    // TERM ^" yields "^".
    const int pos = text.indexOf(QLatin1String("TERM"), 0, Qt::CaseInsensitive);
    return text.mid(pos + 4).trimmed();
}

bool IsBlankOrComment(const QString &AText)
{
    int i = 0;
    while (i < AText.size()) {
        if (AText[i].isSpace()) {
            ++i;
            continue;
        }
        const int skipped = TFIBSQLParser::SkipLiteralOrComment(AText, i);
        // A quoted literal or identifier counts as content, so only blanks and comments make a
        // text blank; an empty text is blank.
        if (skipped == i || AText[i] == QLatin1Char('\'') || AText[i] == QLatin1Char('"'))
            return false;
        i = skipped;
    }
    return true;
}

} // namespace

QStringList TFIBScript::SplitStatements(const QString &AScript)
{
    QStringList result;
    QString terminator = QStringLiteral(";");
    const int n = AScript.size();
    int start = 0;
    int i = 0;
    while (i < n) {
        const int skipped = TFIBSQLParser::SkipLiteralOrComment(AScript, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        // This test comes after the skip above, so a terminator inside a literal or comment never
        // ends a statement.
        if (QStringView(AScript).mid(i).startsWith(terminator)) {
            const QString statement = AScript.mid(start, i - start);
            i += terminator.size();
            start = i;
            const QString newTerm = SetTermOf(statement);
            // A SET TERM statement only switches the terminator and is not returned. For example,
            // with ";" current, "SET TERM ^ ;" makes "^" the terminator from here on.
            if (!newTerm.isEmpty()) {
                terminator = newTerm;
                continue;
            }
            if (!IsBlankOrComment(statement))
                result.append(statement.trimmed());
            continue;
        }
        ++i;
    }
    const QString rest = AScript.mid(start);
    // Text after the last terminator still counts as a statement unless it is blank or is itself a
    // SET TERM.
    if (!IsBlankOrComment(rest) && SetTermOf(rest).isEmpty())
        result.append(rest.trimmed());
    return result;
}

void TFIBScript::ExecuteScript()
{
    FStatementsRun = 0;
    if (!FTransaction)
        throw EFIBComponentError(QStringLiteral("Script has no transaction"));
    const QStringList statements = SplitStatements(FScript);
    const bool own = !FTransaction->InTransaction();
    int number = 0;
    try {
        for (const QString &statement : statements) {
            ++number;
            const QString first = TFIBSQLParser::FirstWord(statement);
            const QString second = TFIBSQLParser::FirstWord(statement, 1);
            // These settings are skipped without counting in FStatementsRun, yet number still
            // advances, so error numbers keep matching positions in the split list.
            if (first == QLatin1String("SET")
                && (second == QLatin1String("SQL") || second == QLatin1String("NAMES") || second == QLatin1String("AUTODDL")))
                continue;
            if (first == QLatin1String("COMMIT") && (second.isEmpty() || second == QLatin1String("WORK"))) {
                if (FTransaction->InTransaction())
                    FTransaction->Commit();
                ++FStatementsRun;
                continue;
            }
            if (first == QLatin1String("ROLLBACK") && (second.isEmpty() || second == QLatin1String("WORK"))) {
                if (FTransaction->InTransaction())
                    FTransaction->Rollback();
                ++FStatementsRun;
                continue;
            }
            // A statement after a COMMIT or ROLLBACK starts a new transaction here; own keeps the
            // value it had before the first statement.
            if (!FTransaction->InTransaction())
                FTransaction->StartTransaction();
            TFIBQuery query(FDatabase, FTransaction);
            query.SetParamCheck(false);
            query.SetSQL(statement);
            query.ExecQuery();
            const bool ddl = query.StatementType() == isc_info_sql_stmt_ddl;
            query.Unprepare();
            // The statement type is read before Unprepare, and the retaining commit keeps the
            // transaction running for the next statement.
            if (ddl && FAutoDDL)
                FTransaction->CommitRetaining();
            ++FStatementsRun;
        }
        if (own && FTransaction->InTransaction())
            FTransaction->Commit();
    } catch (const EFIBError &e) {
        if (own)
            FTransaction->SafeRollback();
        // number is the 1-based position of the failing statement, so value(number - 1) gives its
        // text.
        throw EFIBScriptError(e, number, statements.value(number - 1));
    } catch (...) {
        if (own)
            FTransaction->SafeRollback();
        throw;
    }
}
