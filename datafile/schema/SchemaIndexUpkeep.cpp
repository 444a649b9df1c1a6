/*
 * Finds the CREATE INDEX statements of a schema script, asks the database which of their names it
 * lacks, and creates those. AddMissing runs DeclaredIn, then MissingIn, then the missing
 * statements in one transaction.
 */
#include "datafile/schema/SchemaIndexUpkeep.h"

#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

QList<TSchemaIndexUpkeep::TIndexDef> TSchemaIndexUpkeep::DeclaredIn(const QString &AScript)
{
    // "CREATE [UNIQUE] [ASC[ENDING] | DESC[ENDING]] INDEX name ON table (columns);"
    static const QRegularExpression statement(
        QStringLiteral(R"(^[ \t]*(CREATE\s+(?:UNIQUE\s+)?(?:(?:ASC|DESC)(?:ENDING)?\s+)?INDEX\s+(\w+)\s+ON\s+\w+\s*)"
                       R"(\([^)]*\))\s*;)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QList<TIndexDef> result;
    // A statement must start its line after only spaces or tabs, and its column list may hold no
    // ")"; statements of other forms are not found.
    for (auto it = statement.globalMatch(AScript); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Example: "CREATE INDEX IX_A ON T_A (C_X,\n C_Y);" gives "IX_A" and "CREATE INDEX IX_A ON
        // T_A (C_X, C_Y)".
        result.append({match.captured(2), match.captured(1).simplified()});
    }
    return result;
}

QList<TSchemaIndexUpkeep::TIndexDef> TSchemaIndexUpkeep::MissingIn(TkwConnectionBase *AConn,
                                                                   const QList<TIndexDef> &ADeclared)
{
    QSet<QString> present;
    // Only user indexes count, with a null flag read as 0; TRIM drops the blanks Firebird pads its
    // name columns with.
    const IDataSetSourcePtr rows = AConn->ExecuteQuery(
        QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
        dstReader);
    for (; !rows->Eof(); rows->Next())
        present.insert(rows->Fields().Field(0)->AsString().toUpper());
    QList<TIndexDef> missing;
    for (const TIndexDef &index : ADeclared) {
        if (!present.contains(index.Name.toUpper()))
            missing.append(index);
    }
    return missing;
}

QStringList TSchemaIndexUpkeep::AddMissing(TkwConnectionBase *AConn, const QString &AScript)
{
    const QList<TIndexDef> missing = MissingIn(AConn, DeclaredIn(AScript));
    QStringList added;
    // With nothing missing, no transaction is opened.
    if (missing.isEmpty())
        return added;
    AConn->BeginTrans();
    try {
        for (const TIndexDef &index : missing) {
            AConn->ExecuteNonQuery(index.Statement);
            added.append(index.Name);
        }
        AConn->CommitTrans();
    } catch (...) {
        try {
            AConn->RollbackTrans();
        } catch (...) {
            // The failure that led here is the one worth reporting.
        }
        // The list of names added so far is discarded; the caller gets only the exception.
        throw;
    }
    return added;
}
