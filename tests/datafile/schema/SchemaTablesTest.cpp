// The data file schema scripts (domains, tables, generators and indexes) run on
// real databases through the embedded engine: every table with its columns in
// order, the domains, generators, keys and indexes read back from the system
// tables, the rules the keys carry, and a run through the isql command-line tool.

#include "platform/core/Exception.h"
#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBScript.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>

#include <gtest/gtest.h>
#include <ibase.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace SchemaTablesTests {

namespace {

// Current and V3 name the script folders "current" and "v3" through FormatFolder. Their implicit
// values, 0 and 1, also feed the cache key that SchemaDatabase computes, together with
// TDefaultCharSet.
enum class TSchemaFormat { Current, V3 };

// How a test database is created: with the default character set UTF8 (as a
// current data file), or with none (as a file of the previous format). The
// tables are also built in a database without a default character set, so
// that only the character sets the script names itself show in the catalogue.
enum class TDefaultCharSet { Utf8, None };

// Both format folders hold a script under this one name. SourceRoot probes for the current
// folder's copy to find the root, and SchemaPath then builds the path for either format from that
// root.
const char *const SchemaFileName = "1-create-10-tables.sql";

// Any value other than Current maps to "v3". The result is used as a folder name in the script
// path and as the trace label in the script file test, so a failure there names the format it came
// from.
QString FormatFolder(TSchemaFormat AFormat)
{
    // Both names are lower case and must match the folder names on disk exactly.
    return AFormat == TSchemaFormat::Current ? QStringLiteral("current") : QStringLiteral("v3");
}

// The source root: found from this file's path when it is absolute, else by
// walking up from the test program's folder and from the working folder.
QString SourceRoot()
{
    // The lambda runs once, on the first call, and its result is kept for the rest of the program
    // whether a root was found or not. A failed search is therefore not retried by later calls.
    static const QString root = [] {
        // The relative path of the current format's script. A folder counts as the root only when
        // this file exists below it, so a tree holding only the v3 folder is not found.
        const QString probe = QStringLiteral("datafile/sql/current/") + QLatin1String(SchemaFileName);
        QStringList starts;
        // __FILE__ is the path the compiler was given, which may be relative to an unknown folder.
        // Only an absolute path is used as a starting point.
        const QFileInfo self(QString::fromUtf8(__FILE__));
        if (self.isAbsolute())
            starts << self.absolutePath();
        // The program's folder and the working folder are tried after the source path, in this
        // order. The first start that reaches the probe wins, and later starts are not searched.
        starts << QCoreApplication::applicationDirPath() << QDir::currentPath();
        // Each start is climbed to the file system root on its own before the next start is tried.
        for (const QString &start : starts) {
            QDir dir(start);
            // The start folder itself is checked before the first climb. cdUp returns false at the
            // file system root, which ends the climb for that start.
            do {
                // filePath joins the probe to the current folder, for example "/src/tests" and the
                // probe give "/src/tests/datafile/sql/current/1-create-10-tables.sql".
                if (QFile::exists(dir.filePath(probe)))
                    return dir.absolutePath();
            } while (dir.cdUp());
        }
        // No start led to the probe. SchemaPath treats the empty string as "not found".
        return QString();
    }();
    // Later calls return the cached root without touching the file system.
    return root;
}

// The full path of one format's script, built from the cached root.
QString SchemaPath(TSchemaFormat AFormat)
{
    // An empty root would otherwise produce a path hanging off the file system root. The failed
    // search is turned into an exception that names the program's folder instead.
    if (SourceRoot().isEmpty())
        throw Exception(QStringLiteral("The schema scripts were not found above %1")
                            .arg(QCoreApplication::applicationDirPath()));
    // For example, root "/src" and V3 give "/src/datafile/sql/v3/1-create-10-tables.sql".
    return SourceRoot() + QStringLiteral("/datafile/sql/") + FormatFolder(AFormat) + QLatin1Char('/') +
           QLatin1String(SchemaFileName);
}

// The script is returned as raw bytes, not text. The script file test checks them byte by byte,
// and SchemaDatabase decodes them as UTF-8 itself.
QByteArray SchemaBytes(TSchemaFormat AFormat)
{
    QFile file(SchemaPath(AFormat));
    // A missing or unreadable file throws rather than returning empty bytes, so no database is
    // built from an empty script by accident.
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read %1").arg(file.fileName()));
    // The whole file is read at once; the scripts are small enough to hold in memory.
    return file.readAll();
}

// A new database file without a default character set, page size 8192, dialect 3.
void CreateDatabaseWithoutCharSet(const QString &AFile)
{
    using namespace Firebird;
    // Each interface call below reports into this one status object. It is inspected after the
    // builder is created, before the database is created, and after each of the last two steps.
    TFIBStatus status;
    // The builder starts from an empty buffer (nullptr, 0), so the items inserted below are the
    // only options createDatabase receives.
    IXpbBuilder *dpb = TFIBClient::Util()->getXpbBuilder(status.Get(), IXpbBuilder::DPB, nullptr, 0);
    // Without a builder none of the inserts below can run, so its creation is checked on its own.
    status.Check();
    // This is the same user that NewDatabase's UTF8 branch and the isql run use.
    dpb->insertString(status.Get(), isc_dpb_user_name, "SYSDBA");
    // Marks the file name as UTF-8, which matches the AFile.toUtf8() passed to createDatabase
    // below.
    dpb->insertInt(status.Get(), isc_dpb_utf8_filename, 1);
    // Page size 8192 and dialect 3. No character set item is added anywhere, which is what leaves
    // the new database without a default character set.
    dpb->insertInt(status.Get(), isc_dpb_page_size, 8192);
    dpb->insertInt(status.Get(), isc_dpb_sql_dialect, 3);
    // The length and buffer are read only after the last insert. The buffer belongs to the
    // builder, so it is used only before dispose below.
    const unsigned length = dpb->getBufferLength(status.Get());
    const unsigned char *buffer = dpb->getBuffer(status.Get());
    // The attachment stays null when creation is skipped.
    IAttachment *attachment = nullptr;
    // createDatabase runs only when none of the builder calls failed.
    if (!status.Failed())
        attachment = TFIBClient::Provider()->createDatabase(status.Get(), AFile.toUtf8().constData(), length, buffer);
    // dispose runs before the status check, so the builder is released on both the success and the
    // failure path.
    dpb->dispose();
    // This one check covers both the builder calls and createDatabase.
    status.Check();
    // The attachment that created the file is closed at once. Tests later open their own
    // connections to the file.
    attachment->detach(status.Get());
    status.Check();
}

// Returns the path of a newly created, empty database of the chosen kind. The path comes from the
// test support's NewFileName with the prefix "schema".
QString NewDatabase(TDefaultCharSet ACharSet)
{
    const QString file = TFirebirdTestSupport::NewFileName(QStringLiteral("schema"));
    // The Utf8 kind goes through the wrapper class with its character set set to UTF8. The None
    // kind goes through the raw builder in CreateDatabaseWithoutCharSet.
    if (ACharSet == TDefaultCharSet::Utf8) {
        TFIBDatabase database;
        database.SetDatabaseName(file);
        database.SetUserName(QStringLiteral("SYSDBA"));
        database.SetCharSet(QStringLiteral("UTF8"));
        // CreateDatabase uses the name, user and character set given just above, so those three
        // calls must come first.
        database.CreateDatabase();
        // Closes the creating connection so the file is free for the connections that follow.
        database.Disconnect();
    } else {
        CreateDatabaseWithoutCharSet(file);
    }
    // The file holds no tables yet; SchemaDatabase or the isql test runs a script on it.
    return file;
}

// A database of the given kind with the format's script run on it by the
// script runner; made once per test program and kind.
QString SchemaDatabase(TSchemaFormat AFormat, TDefaultCharSet ACharSet)
{
    // Built databases are cached for the life of the program, keyed by format and character set.
    // Nothing here deletes the files.
    static QHash<int, QString> files;
    // The format counts double: Current/Utf8 is 0, Current/None is 1, V3/Utf8 is 2 and V3/None is
    // 3. The tests ask only for keys 0, 1 and 3.
    const int key = static_cast<int>(AFormat) * 2 + static_cast<int>(ACharSet);
    // A cached path is returned without reconnecting, so repeat calls are cheap.
    if (files.contains(key))
        return files.value(key);
    // A new file is made only on a cache miss. If creation or the script fails, nothing is stored,
    // and a later call starts again with another new file.
    const QString file = NewDatabase(ACharSet);
    // Connects to the new file with the test support's connection settings.
    std::unique_ptr<TFIBDatabase> database = TFirebirdTestSupport::Connect(file);
    {
        // The script runs inside this transaction object. The inner block ends both the script and
        // the transaction before the database disconnects.
        TFIBTransaction transaction(database.get());
        TFIBScript script(database.get(), &transaction);
        // The bytes are decoded as UTF-8. The script file test separately requires them to be
        // plain ASCII, so the decoding does not alter them.
        script.SetScript(QString::fromUtf8(SchemaBytes(AFormat)));
        // The whole script runs here: its domains, tables, generators, keys and indexes.
        script.ExecuteScript();
    }
    // Disconnects before the path is cached, so the tests that follow connect to a file no one
    // else holds open.
    database->Disconnect();
    // The path is stored only after ExecuteScript returned and the connection closed.
    files.insert(key, file);
    return file;
}

using TRow = QStringList;

// Statements on one database inside one transaction, which is rolled back at
// the end (so tests that change rows leave the shared database as it was).
class TSchemaSession
{
public:
    // FDatabase is declared before FTransaction, so it is built first and FDatabase.get() already
    // holds the connection when the transaction is constructed.
    explicit TSchemaSession(const QString &AFile)
        : FDatabase(TFirebirdTestSupport::Connect(AFile)), FTransaction(FDatabase.get())
    {
        // Every statement of the session, reads included, runs in this one transaction. Later
        // statements therefore see the rows that earlier inserts added.
        FTransaction.StartTransaction();
    }
    // Rolls back whatever the session changed. The members are then destroyed in reverse order:
    // the transaction first, then the database.
    ~TSchemaSession() { FTransaction.SafeRollback(); }

    // Every row of a query, each value as text (NULL as "<null>").
    QList<TRow> Rows(const QString &ASQL)
    {
        // A new query object per call, bound to the session's transaction; it is destroyed when
        // the method returns.
        TFIBQuery query(FDatabase.get(), &FTransaction);
        query.SetSQL(ASQL);
        // Runs the statement and opens its result set. The loop below reads it from the first row
        // to Eof.
        query.ExecQuery();
        QList<TRow> rows;
        for (; !query.Eof(); query.Next()) {
            TRow row;
            // FieldCount is read on each pass, and values are added in column order. trimmed
            // removes the padding that CHAR values carry, so "1 " reads as "1".
            for (int i = 0; i < query.FieldCount(); ++i)
                row << (query.IsNull(i) ? QStringLiteral("<null>") : query.AsString(i).trimmed());
            // One TRow per result row, in the order the engine returns them; the callers sort
            // where order is not defined.
            rows << row;
        }
        // An empty list when the query returns no rows.
        return rows;
    }

    // The first column of every row.
    QStringList Column(const QString &ASQL)
    {
        // Values come in row order, one per row.
        QStringList values;
        // value(0) gives an empty string for a row without columns instead of failing.
        for (const TRow &row : Rows(ASQL))
            values << row.value(0);
        return values;
    }

    // Returns the text of the first column of the first row.
    QString Scalar(const QString &ASQL)
    {
        const QStringList values = Column(ASQL);
        // Returns "<no row>" for an empty result, so a missing row fails an equality check instead
        // of reading past the end of the list.
        return values.isEmpty() ? QStringLiteral("<no row>") : values.first();
    }

    // Runs statements without a result set, such as UPDATE and DELETE. Errors from the engine
    // reach the caller; the tests expect EFIBError.
    void Exec(const QString &ASQL)
    {
        TFIBQuery query(FDatabase.get(), &FTransaction);
        query.SetSQL(ASQL);
        // Nothing is fetched; the query object and any cursor end on return.
        query.ExecQuery();
    }

    // Inserts a row with the values given (SQL literals); every other column
    // that is NOT NULL and has no default gets a plain value of its type.
    void Insert(const QString &ATable, std::initializer_list<std::pair<const char *, const char *>> AValues)
    {
        // Column names and SQL literals, kept in matching order for the INSERT below.
        QStringList names;
        QStringList values;
        for (const auto &[name, value] : AValues) {
            // Given names are upper-cased to compare with the catalogue, which keeps unquoted
            // names in upper case.
            names << QString::fromLatin1(name).toUpper();
            // Values are copied unchanged, so they must be SQL literals such as "'ANN'" or "1".
            values << QString::fromUtf8(value);
        }
        // Finds the columns an INSERT may not leave out: those whose own NOT NULL flag is set and
        // that have no default of their own. The table name is upper-cased for this catalogue
        // lookup.
        const QList<TRow> required = Rows(QStringLiteral(
            "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS rf "
            "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "WHERE rf.RDB$RELATION_NAME = '%1' AND rf.RDB$NULL_FLAG = 1 AND rf.RDB$DEFAULT_SOURCE IS NULL")
                                              .arg(ATable.toUpper()));
        // Only these columns get filler values. Nullable columns and columns with a default are
        // left to the engine.
        for (const TRow &column : required) {
            // A column the caller gave keeps the caller's value. Because both sides are upper
            // case, "C_ID" matches "C_ID" from the catalogue.
            if (names.contains(column[0]))
                continue;
            names << column[0];
            // Field type codes as TypeText names them: 35 is TIMESTAMP, and 14 and 37 are CHAR and
            // VARCHAR. Every other type takes 0, which also passes D_BOOLEAN's check.
            const int type = column[1].toInt();
            // A TIMESTAMP column takes the time of the statement.
            if (type == 35)
                values << QStringLiteral("CURRENT_TIMESTAMP");
            else if (type == 14 || type == 37)
                values << QStringLiteral("'{%1-0000-0000-0000-000000000000}'").arg(++FFiller, 8, 10, QLatin1Char('0'));
            else
                values << QStringLiteral("0");
        }
        // The given columns come first, then the filled ones. On a fresh current-format session,
        // Insert("T_InfoType", {{"C_ID", "1"}}) runs INSERT INTO T_InfoType (C_ID, C_INFOTYPEGUID)
        // VALUES (1, '{00000001-0000-0000-0000-000000000000}').
        Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(ATable, names.join(QStringLiteral(", ")),
                                                                  values.join(QStringLiteral(", "))));
    }

private:
    // Owns the connection. It must stay declared before FTransaction, whose initializer uses it.
    std::unique_ptr<TFIBDatabase> FDatabase;
    // The single transaction that every Rows and Exec call runs in.
    TFIBTransaction FTransaction;
    // The counter behind the text fillers. It starts at 0 in each session, so fillers repeat
    // across sessions; each session's rollback keeps the repeats from meeting.
    int FFiller = 0;
};

// ---- Descriptions read from the system tables ----------------------------

// A column or domain type as the tests write it: INT, SMALLINT, DOUBLE
// PRECISION, TIMESTAMP, CHAR(n), VARCHAR(n), BLOB TEXT, BLOB BINARY, with
// " UTF8" after a text type whose character set is UTF8 (NONE adds nothing).
QString TypeText(int AType, int ASubType, int ALength, int ACharSet)
{
    // The description is built from RDB$FIELDS codes. An unlisted code falls through to "TYPE n",
    // so an unexpected type shows its number in a failed comparison.
    QString text;
    // Only text types may carry the character set suffix added at the end.
    bool isText = false;
    switch (AType) {
    case 7: text = QStringLiteral("SMALLINT"); break;
    case 8: text = QStringLiteral("INT"); break;
    case 16: text = QStringLiteral("BIGINT"); break;
    case 23: text = QStringLiteral("BOOLEAN"); break;
    case 27: text = QStringLiteral("DOUBLE PRECISION"); break;
    case 35: text = QStringLiteral("TIMESTAMP"); break;
    // ALength is the character length, not the byte length: a UTF8 VARCHAR(64) shows 64 even
    // though it takes more bytes.
    case 14: text = QStringLiteral("CHAR(%1)").arg(ALength); isText = true; break;
    case 37: text = QStringLiteral("VARCHAR(%1)").arg(ALength); isText = true; break;
    // For blobs, only sub-type 1 counts as text and can carry a character set. Sub-type 0 is
    // BINARY, and any other sub-type shows its number.
    case 261:
        isText = ASubType == 1;
        text = ASubType == 1 ? QStringLiteral("BLOB TEXT")
             : ASubType == 0 ? QStringLiteral("BLOB BINARY")
                             : QStringLiteral("BLOB SUB_TYPE %1").arg(ASubType);
        break;
    // Covers every code not listed above, including ones no expected list uses.
    default: text = QStringLiteral("TYPE %1").arg(AType); break;
    }
    // Character set id 4 is written as " UTF8" and 0 (NONE) adds nothing. Any other id shows its
    // number, so a stray set is visible. Domains passes 0 here, so domain types never show a set.
    if (isText && ACharSet == 4)
        text += QStringLiteral(" UTF8");
    else if (isText && ACharSet != 0)
        text += QStringLiteral(" CHARSET %1").arg(ACharSet);
    return text;
}

// "C_Name VARCHAR(64) UTF8 DEFAULT 'x' NOT NULL" for each column in order; a
// column of a domain shows the domain's name as its type.
QStringList TableColumns(TSchemaSession &ASession, const QString &ATable)
{
    // One line per column, compared in order with the expected list of a TTableCase.
    QStringList columns;
    // Rows are ordered by RDB$FIELD_POSITION, the order the columns have in the table. The test
    // compares that order line by line.
    const QList<TRow> rows = ASession.Rows(QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME), TRIM(rf.RDB$FIELD_SOURCE), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, "
        "f.RDB$CHARACTER_LENGTH, f.RDB$CHARACTER_SET_ID, rf.RDB$DEFAULT_SOURCE, rf.RDB$NULL_FLAG "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = '%1' ORDER BY rf.RDB$FIELD_POSITION")
                                               .arg(ATable.toUpper()));
    // The row fields are: name, domain name, type, sub-type, length, character set, default text,
    // null flag.
    for (const TRow &row : rows) {
        QString column = row[0] + QLatin1Char(' ');
        // An inline-typed column gets a domain that the engine generates, with a name starting
        // "RDB$". Only then is the type spelled out; otherwise the user domain's name, such as
        // D_GUID, stands in for the type.
        if (row[1].startsWith(QStringLiteral("RDB$")))
            column += TypeText(row[2].toInt(), row[3].toInt(), row[4].toInt(), row[5].toInt());
        else
            column += row[1];
        // RDB$DEFAULT_SOURCE holds the column's default clause as text, for example "DEFAULT 1",
        // and it is appended as stored.
        if (row[6] != QStringLiteral("<null>"))
            column += QLatin1Char(' ') + row[6];
        // Only the column's own NOT NULL flag is read here. A NOT NULL on the domain would not
        // show.
        if (row[7] == QStringLiteral("1"))
            column += QStringLiteral(" NOT NULL");
        // For example "C_CREATOR INT DEFAULT 1 NOT NULL".
        columns << column;
    }
    return columns;
}

// Returns the names of the user tables and views.
QStringList UserTables(TSchemaSession &ASession)
{
    // A view gets " (view)" appended, so any view the script makes fails the comparison with the
    // list built from TableCases.
    QStringList tables = ASession.Column(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) || IIF(RDB$VIEW_BLR IS NULL, '', ' (view)') FROM RDB$RELATIONS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    // The query sets no order, so both sides of the comparison are sorted.
    tables.sort();
    return tables;
}

// "D_BOOLEAN SMALLINT CHECK (VALUE IN (0,1))".
QStringList Domains(TSchemaSession &ASession)
{
    // One line per user domain: its name, type, default, NOT NULL and check clause, in that order.
    QStringList domains;
    // The RDB$ filter drops the domains the engine generates for inline column types, leaving
    // those the script declares.
    const QList<TRow> rows = ASession.Rows(QStringLiteral(
        "SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_TYPE, RDB$FIELD_SUB_TYPE, RDB$CHARACTER_LENGTH, "
        "RDB$CHARACTER_SET_ID, RDB$DEFAULT_SOURCE, RDB$NULL_FLAG, RDB$VALIDATION_SOURCE FROM RDB$FIELDS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'"));
    for (const TRow &row : rows) {
        // Character set 0 is passed, so domain descriptions leave out the set even when the domain
        // has one.
        QString domain = row[0] + QLatin1Char(' ') + TypeText(row[1].toInt(), row[2].toInt(), row[3].toInt(), 0);
        // A domain default is appended as stored text, as for columns.
        if (row[5] != QStringLiteral("<null>"))
            domain += QLatin1Char(' ') + row[5];
        if (row[6] == QStringLiteral("1"))
            domain += QStringLiteral(" NOT NULL");
        // RDB$VALIDATION_SOURCE holds the CHECK clause text, appended as stored, for example
        // "CHECK (VALUE IN (0,1))".
        if (row[7] != QStringLiteral("<null>"))
            domain += QLatin1Char(' ') + row[7];
        domains << domain;
    }
    // Sorted to match the sorted expected list.
    domains.sort();
    return domains;
}

// Returns the sorted names of the user generators. The objects test also reads each one's current
// value.
QStringList Generators(TSchemaSession &ASession)
{
    // The system flag filter leaves out the engine's own generators.
    QStringList generators = ASession.Column(QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    generators.sort();
    return generators;
}

// Joins the column names of one index in key order, for example "C_INFOTYPEID, C_INFOID,
// C_FOLDERID" for the T_InfoFolder primary key. A name with no segments gives "".
QString IndexSegments(TSchemaSession &ASession, const QString &AIndex)
{
    // RDB$FIELD_POSITION orders the segments, so a key on (A, B) and one on (B, A) read
    // differently.
    return ASession
        .Column(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = '%1' "
                               "ORDER BY RDB$FIELD_POSITION")
                    .arg(AIndex))
        .join(QStringLiteral(", "));
}

// "FK_Folder_ParentID FOREIGN KEY T_Folder (C_ParentID) -> T_Folder ON DELETE
// SET NULL": primary keys, unique constraints and foreign keys (to the
// primary key of the table named; a delete rule only when there is one).
QStringList KeyConstraints(TSchemaSession &ASession)
{
    // Each primary key, unique and foreign key constraint on a user table, one line each, sorted.
    QStringList constraints;
    // rc covers every constraint. ref exists only for foreign keys and names the referenced key,
    // and uq is that key's row, giving the referenced table and its type. For other constraints
    // these joined columns read "<null>".
    const QList<TRow> rows = ASession.Rows(QStringLiteral(
        "SELECT TRIM(rc.RDB$CONSTRAINT_NAME), TRIM(rc.RDB$CONSTRAINT_TYPE), TRIM(rc.RDB$RELATION_NAME), "
        "TRIM(rc.RDB$INDEX_NAME), TRIM(uq.RDB$RELATION_NAME), TRIM(uq.RDB$CONSTRAINT_TYPE), "
        "TRIM(ref.RDB$DELETE_RULE) "
        "FROM RDB$RELATION_CONSTRAINTS rc "
        "LEFT JOIN RDB$REF_CONSTRAINTS ref ON ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
        "LEFT JOIN RDB$RELATION_CONSTRAINTS uq ON uq.RDB$CONSTRAINT_NAME = ref.RDB$CONST_NAME_UQ "
        "WHERE rc.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
        "AND rc.RDB$RELATION_NAME NOT STARTING WITH 'RDB$'"));
    // The row fields are: name, type, table, backing index, referenced table, referenced key type,
    // delete rule.
    for (const TRow &row : rows) {
        // For example "PK_USER PRIMARY KEY T_USER (C_ID)". The columns come from the index behind
        // the constraint.
        QString constraint = QStringLiteral("%1 %2 %3 (%4)").arg(row[0], row[1], row[2], IndexSegments(ASession, row[3]));
        // Only foreign keys get the arrow, the referenced table and the delete rule.
        if (row[1] == QStringLiteral("FOREIGN KEY")) {
            constraint += QStringLiteral(" -> ") + row[4];
            // A foreign key to a unique constraint rather than a primary key shows that type in
            // brackets, as "-> T_X (UNIQUE)". No expected list has such a key.
            if (row[5] != QStringLiteral("PRIMARY KEY"))
                constraint += QStringLiteral(" (") + row[5] + QLatin1Char(')');
            // RESTRICT, which is stored for a key that names no delete rule, is left out. So "->
            // T_INFOTYPE" alone means deleting a referenced row is refused, as the rules tests
            // check.
            if (row[6] != QStringLiteral("RESTRICT"))
                constraint += QStringLiteral(" ON DELETE ") + row[6];
        }
        constraints << constraint;
    }
    // The query sets no order, so the list is sorted.
    constraints.sort();
    return constraints;
}

// Indexes of their own (not those behind constraints): "I_Task_Order T_Task (C_Order)".
QStringList PlainIndexes(TSchemaSession &ASession)
{
    // One line per index, listing its table, columns and flags.
    QStringList indexes;
    // Excludes indexes that any constraint names, leaving those made by CREATE INDEX. The system
    // flag filter drops the engine's own indexes.
    const QList<TRow> rows = ASession.Rows(QStringLiteral(
        "SELECT TRIM(i.RDB$INDEX_NAME), TRIM(i.RDB$RELATION_NAME), COALESCE(i.RDB$UNIQUE_FLAG, 0), "
        "COALESCE(i.RDB$INDEX_TYPE, 0) FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 "
        "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS rc WHERE rc.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"));
    for (const TRow &row : rows) {
        // For example "I_TASK_ORDER T_TASK (C_ORDER)".
        QString index = QStringLiteral("%1 %2 (%3)").arg(row[0], row[1], IndexSegments(ASession, row[0]));
        // RDB$UNIQUE_FLAG 1 adds UNIQUE; NULL was turned into 0 in the query.
        if (row[2] == QStringLiteral("1"))
            index += QStringLiteral(" UNIQUE");
        // RDB$INDEX_TYPE 1 adds DESCENDING; an ascending index shows nothing.
        if (row[3] == QStringLiteral("1"))
            index += QStringLiteral(" DESCENDING");
        indexes << index;
    }
    // Sorted to match the sorted expected list.
    indexes.sort();
    return indexes;
}

// Expected lists are written in the script's own letter case; the catalogue
// keeps unquoted names in upper case.
QStringList Upper(const QStringList &AList, bool ASort)
{
    // Only the expected lists pass through here: "C_Name VARCHAR(64) UTF8 NOT NULL" becomes
    // "C_NAME VARCHAR(64) UTF8 NOT NULL". The catalogue side keeps default and check texts as
    // written, so the script must spell them in upper case to match.
    QStringList result;
    for (const QString &item : AList)
        result << item.toUpper();
    // Column lists pass false because their order is tested. Whole-schema lists pass true to match
    // the sorted catalogue side.
    if (ASort)
        result.sort();
    return result;
}

// One item per line, so a failed EXPECT_EQ prints both sides as lists. An empty list prints as "".
std::string Lines(const QStringList &AList)
{
    // Converted to std::string so that gtest can print and compare both sides.
    return AList.join(QLatin1Char('\n')).toStdString();
}

// ---- Expected tables ------------------------------------------------------

using TColumnList = std::vector<const char *>;

// Concatenates up to three lists in order: the shared head, the table's own columns, then the
// shared tail. The second and third lists default to empty.
TColumnList Columns(const TColumnList &AFirst, const TColumnList &ASecond = {}, const TColumnList &AThird = {})
{
    TColumnList columns = AFirst;
    columns.insert(columns.end(), ASecond.begin(), ASecond.end());
    columns.insert(columns.end(), AThird.begin(), AThird.end());
    return columns;
}

// One parameter of the column test: a gtest name, a format, a table and its expected columns.
struct TTableCase {
    // Becomes the test name suffix, so it must be unique and a valid gtest name; the V3 cases end
    // in "V3".
    const char *Name;
    TSchemaFormat Format;
    // The table name in the script's letter case; the catalogue lookup upper-cases it.
    const char *Table;
    // The columns in table order, written the way TableColumns describes them.
    TColumnList Expected;
    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const TTableCase &c, std::ostream *os) { *os << c.Name; }
};

// Leading and trailing columns shared by the record tables.
const TColumnList RecordHead = {
    "C_ID INT NOT NULL",
    "C_Creator INT DEFAULT 1 NOT NULL",
    "C_Modifier INT DEFAULT 1 NOT NULL",
    "C_Private D_BOOLEAN NOT NULL",
    "C_CreationTime TIMESTAMP NOT NULL",
    "C_LastModificationTime TIMESTAMP NOT NULL",
    "C_GUID D_GUID NOT NULL",
    "C_SyncFlag SMALLINT DEFAULT 0 NOT NULL",
    "C_DeletedFlag D_BOOLEAN NOT NULL",
    "C_AttachmentFlag D_BOOLEAN NOT NULL",
};

// In this shared tail, C_Categories and C_Contacts carry no UTF8 while the other text columns do,
// matching tables in which those two name no character set.
const TColumnList RecordTail = {
    "C_Folders VARCHAR(256) UTF8",
    "C_Categories VARCHAR(512)",
    "C_Contacts VARCHAR(512)",
    "C_Attachments BLOB TEXT UTF8",
    "C_CommentPlainText BLOB TEXT UTF8",
    "C_Comment BLOB BINARY",
    "C_MobileComment BLOB TEXT UTF8",
};

// Like RecordHead, without C_GUID and C_SyncFlag.
const TColumnList RecordHeadV3 = {
    "C_ID INT NOT NULL",
    "C_Creator INT DEFAULT 1 NOT NULL",
    "C_Modifier INT DEFAULT 1 NOT NULL",
    "C_Private D_BOOLEAN NOT NULL",
    "C_CreationTime TIMESTAMP NOT NULL",
    "C_LastModificationTime TIMESTAMP NOT NULL",
    "C_DeletedFlag D_BOOLEAN NOT NULL",
    "C_AttachmentFlag D_BOOLEAN NOT NULL",
};

// Like RecordTail, with no UTF8 on any column and no C_MobileComment.
const TColumnList RecordTailV3 = {
    "C_Folders VARCHAR(256)",
    "C_Categories VARCHAR(512)",
    "C_Contacts VARCHAR(512)",
    "C_Attachments BLOB TEXT",
    "C_CommentPlainText BLOB TEXT",
    "C_Comment BLOB BINARY",
};

// Built once. It also drives ExpectedTables, so each table a script makes needs exactly one case
// of its format here, or the objects test fails.
const std::vector<TTableCase> &TableCases()
{
    // A case written as Columns({...}) lists every column itself. The others wrap their own middle
    // columns in the shared head and tail.
    static const std::vector<TTableCase> cases = {
        // The current format, in script order.
        {"Common", TSchemaFormat::Current, "T_Common", Columns({
            "C_ID INT NOT NULL",
            "C_GUID D_GUID NOT NULL",
            "C_Timezone SMALLINT NOT NULL",
            "C_FileFlag VARCHAR(64) UTF8 NOT NULL",
            "C_MajorVer INT NOT NULL",
            "C_MinorVer INT NOT NULL",
            "C_RevisionVer INT NOT NULL",
            "C_CreateOK D_BOOLEAN NOT NULL",
        })},
        {"User", TSchemaFormat::Current, "T_User", Columns({
            "C_ID INT NOT NULL",
            "C_Name VARCHAR(64) UTF8 NOT NULL",
            "C_Password VARCHAR(256) UTF8",
            "C_FullName VARCHAR(256) UTF8",
            "C_Email VARCHAR(256) UTF8",
            "C_Department VARCHAR(256) UTF8",
            "C_JobTitle VARCHAR(256) UTF8",
            "C_Active D_BOOLEAN NOT NULL",
            "C_Super D_BOOLEAN NOT NULL",
            "C_ReadOnly D_BOOLEAN NOT NULL",
            "C_CanEditFolder D_BOOLEAN NOT NULL",
            "C_CanEditLabelType D_BOOLEAN NOT NULL",
            "C_Rights INT NOT NULL",
            "C_Level INT NOT NULL",
            "C_Setting BLOB TEXT UTF8",
        })},
        {"GlobalFileOptions", TSchemaFormat::Current, "T_GlobalFileOptions", Columns({
            "C_ID INT NOT NULL",
            "C_GeneralFileOptions BLOB TEXT UTF8",
            "C_OtherOptions BLOB BINARY",
            "C_ModuleOptions BLOB BINARY",
            "C_Categories BLOB TEXT UTF8",
            "C_CustomFields BLOB TEXT UTF8",
        })},
        {"SyncInfo", TSchemaFormat::Current, "T_SyncInfo", Columns({
            "C_ID INT NOT NULL",
            "C_From D_GUID NOT NULL",
            "C_To D_GUID NOT NULL",
            "C_LastSyncTime TIMESTAMP NOT NULL",
            "C_SyncVersion INT NOT NULL",
            "C_SyncInfo BLOB BINARY",
        })},
        {"DeleteLog", TSchemaFormat::Current, "T_DeleteLog", Columns({
            "C_InfoTypeID INT NOT NULL",
            "C_InfoGUID D_GUID NOT NULL",
            "C_DeletedTime TIMESTAMP NOT NULL",
        })},
        {"FileOptions", TSchemaFormat::Current, "T_FileOptions", Columns({
            "C_ID INT NOT NULL",
            "C_UserID INT NOT NULL",
            "C_GeneralFileOptions BLOB TEXT UTF8",
            "C_CalendarTaskPaneGVSetting BLOB TEXT UTF8",
            "C_GlobalSearchResultGVSetting BLOB TEXT UTF8",
        })},
        {"InfoType", TSchemaFormat::Current, "T_InfoType", Columns({
            "C_ID INT NOT NULL",
            "C_InfoTypeGUID D_GUID NOT NULL",
        })},
        {"Calendar", TSchemaFormat::Current, "T_Calendar", Columns({
            "C_ID INT NOT NULL",
            "C_CalendarGUID D_GUID NOT NULL",
            "C_IsGregorianCalendar D_BOOLEAN NOT NULL",
        })},
        {"Folder", TSchemaFormat::Current, "T_Folder", Columns({
            "C_ID INT NOT NULL",
            "C_Creator INT DEFAULT 1 NOT NULL",
            "C_Modifier INT DEFAULT 1 NOT NULL",
            "C_CreationTime TIMESTAMP NOT NULL",
            "C_LastModificationTime TIMESTAMP NOT NULL",
            "C_GUID D_GUID NOT NULL",
            "C_SyncFlag SMALLINT DEFAULT 0 NOT NULL",
            "C_ParentID INT",
            "C_InfoTypeID INT NOT NULL",
            "C_Order INT NOT NULL",
            "C_Name VARCHAR(256) UTF8",
            "C_IsDefault D_BOOLEAN NOT NULL",
            "C_Visible D_BOOLEAN DEFAULT 1 NOT NULL",
        })},
        {"ViewSetting", TSchemaFormat::Current, "T_ViewSetting", Columns({
            "C_ID INT NOT NULL",
            "C_UserID INT NOT NULL",
            "C_InfoTypeID INT NOT NULL",
            "C_FolderID INT",
            "C_ViewSettingType SMALLINT NOT NULL",
            "C_GeneralViewSetting BLOB TEXT UTF8",
            "C_GridViewSetting BLOB TEXT UTF8",
        })},
        {"InfoFolder", TSchemaFormat::Current, "T_InfoFolder", Columns({
            "C_InfoTypeID INT NOT NULL",
            "C_InfoID INT NOT NULL",
            "C_FolderID INT NOT NULL",
        })},
        {"Attachment", TSchemaFormat::Current, "T_Attachment", Columns({
            "C_ID INT NOT NULL",
            "C_InfoTypeID INT NOT NULL",
            "C_InfoID INT NOT NULL",
            "C_URL VARCHAR(256) UTF8",
            "C_Data BLOB BINARY",
        })},
        {"Sound", TSchemaFormat::Current, "T_Sound", Columns({
            "C_ID INT NOT NULL",
            "C_FileName VARCHAR(256) UTF8",
            "C_URL VARCHAR(256) UTF8",
            "C_Data BLOB BINARY",
        })},
        {"Contact", TSchemaFormat::Current, "T_Contact", Columns(RecordHead, {
            "C_PhotoFlag D_BOOLEAN NOT NULL",
            "C_Priority SMALLINT NOT NULL",
            "C_Salutation VARCHAR(256) UTF8",
            "C_FirstName VARCHAR(256) UTF8",
            "C_MiddleName VARCHAR(256) UTF8",
            "C_LastName VARCHAR(256) UTF8",
            "C_FullName VARCHAR(256) UTF8",
            "C_FullNameOrder SMALLINT NOT NULL",
            "C_FullNameAbbr VARCHAR(256) UTF8",
            "C_Title VARCHAR(256) UTF8",
            "C_TitleOrder SMALLINT NOT NULL",
            "C_TitleAbbr VARCHAR(256) UTF8",
            "C_Nickname VARCHAR(256) UTF8",
            "C_Gender SMALLINT NOT NULL",
            "C_Birthday TIMESTAMP",
            "C_BirthdayCalendarID INT NOT NULL",
            "C_RemindBirthday D_BOOLEAN NOT NULL",
            "C_Anniversary TIMESTAMP",
            "C_AnniversaryCalendarID INT NOT NULL",
            "C_RemindAnniversary D_BOOLEAN NOT NULL",
            "C_Spouse VARCHAR(256) UTF8",
            "C_Family VARCHAR(256) UTF8",
            "C_Hobby VARCHAR(256) UTF8",
            "C_Specialty VARCHAR(256) UTF8",
            "C_Strength VARCHAR(256) UTF8",
            "C_Personality VARCHAR(256) UTF8",
            "C_MailingAddressType SMALLINT NOT NULL",
            "C_HomeStreet VARCHAR(256) UTF8",
            "C_HomeCity VARCHAR(256) UTF8",
            "C_HomeState VARCHAR(256) UTF8",
            "C_HomeZipcode VARCHAR(256) UTF8",
            "C_HomeCountry VARCHAR(256) UTF8",
            "C_HomePhone VARCHAR(64) UTF8",
            "C_HomePhone2 VARCHAR(64) UTF8",
            "C_HomePhone3 VARCHAR(64) UTF8",
            "C_HomePhone4 VARCHAR(64) UTF8",
            "C_HomeFax VARCHAR(64) UTF8",
            "C_PersonalWebPage VARCHAR(256) UTF8",
            "C_Company VARCHAR(256) UTF8",
            "C_JobTitle VARCHAR(256) UTF8",
            "C_Department VARCHAR(256) UTF8",
            "C_Office VARCHAR(256) UTF8",
            "C_Supervisor VARCHAR(256) UTF8",
            "C_Assistant VARCHAR(256) UTF8",
            "C_BusinessStreet VARCHAR(256) UTF8",
            "C_BusinessCity VARCHAR(256) UTF8",
            "C_BusinessState VARCHAR(256) UTF8",
            "C_BusinessZipcode VARCHAR(256) UTF8",
            "C_BusinessCountry VARCHAR(256) UTF8",
            "C_BusinessPhone VARCHAR(64) UTF8",
            "C_BusinessPhone2 VARCHAR(64) UTF8",
            "C_BusinessPhone3 VARCHAR(64) UTF8",
            "C_BusinessPhone4 VARCHAR(64) UTF8",
            "C_BusinessFax VARCHAR(64) UTF8",
            "C_BusinessWebPage VARCHAR(256) UTF8",
            "C_Email VARCHAR(256) UTF8",
            "C_Email2 VARCHAR(256) UTF8",
            "C_Email3 VARCHAR(256) UTF8",
            "C_Email4 VARCHAR(256) UTF8",
            "C_Mobile VARCHAR(64) UTF8",
            "C_Mobile2 VARCHAR(64) UTF8",
            "C_Mobile3 VARCHAR(64) UTF8",
            "C_Mobile4 VARCHAR(64) UTF8",
            "C_IM VARCHAR(256) UTF8",
            "C_IM2 VARCHAR(256) UTF8",
            "C_IM3 VARCHAR(256) UTF8",
            "C_IM4 VARCHAR(256) UTF8",
            "C_Custom1 VARCHAR(256) UTF8",
            "C_Custom2 VARCHAR(256) UTF8",
            "C_Custom3 VARCHAR(256) UTF8",
            "C_Custom4 VARCHAR(256) UTF8",
            "C_Custom5 VARCHAR(256) UTF8",
            "C_Custom6 VARCHAR(256) UTF8",
            "C_Custom7 VARCHAR(256) UTF8",
            "C_Custom8 VARCHAR(256) UTF8",
            "C_Folders VARCHAR(256) UTF8",
            "C_Categories VARCHAR(512) UTF8",
            "C_Contacts VARCHAR(512) UTF8",
            "C_Attachments BLOB TEXT UTF8",
            "C_Photos BLOB TEXT UTF8",
            "C_CommentPlainText BLOB TEXT UTF8",
            "C_Comment BLOB BINARY",
            "C_MobileComment BLOB TEXT UTF8",
        })},
        {"ContactPhoto", TSchemaFormat::Current, "T_ContactPhoto", Columns({
            "C_ID INT NOT NULL",
            "C_ContactID INT NOT NULL",
            "C_URL VARCHAR(256) UTF8",
            "C_Data BLOB BINARY",
            "C_PhotoType INT NOT NULL",
        })},
        {"InfoContact", TSchemaFormat::Current, "T_InfoContact", Columns({
            "C_InfoTypeID INT NOT NULL",
            "C_InfoID INT NOT NULL",
            "C_ContactID INT NOT NULL",
        })},
        {"EventLabel", TSchemaFormat::Current, "T_EventLabel", Columns({
            "C_ID INT NOT NULL",
            "C_DeletedFlag D_BOOLEAN NOT NULL",
            "C_Order INT NOT NULL",
            "C_Name VARCHAR(256) UTF8",
            "C_LabelType INT NOT NULL",
            "C_Color INT NOT NULL",
        })},
        {"Event", TSchemaFormat::Current, "T_Event", Columns(RecordHead, {
            "C_ShowOnCalendar D_BOOLEAN DEFAULT 1 NOT NULL",
            "C_HasSpecialItem D_BOOLEAN NOT NULL",
            "C_DeletedEventItems BLOB TEXT UTF8",
            "C_LabelID INT DEFAULT 1 NOT NULL",
            "C_Subject VARCHAR(256) UTF8",
            "C_Location VARCHAR(256) UTF8",
            "C_StartTime TIMESTAMP NOT NULL",
            "C_EndTime TIMESTAMP NOT NULL",
            "C_AllDayFlag D_BOOLEAN NOT NULL",
            "C_Priority SMALLINT NOT NULL",
            "C_RemindType SMALLINT NOT NULL",
            "C_RemindBeforeMinutes INT",
            "C_RemindSpecialTime TIMESTAMP",
            "C_RemindSound VARCHAR(256) UTF8",
            "C_RemindActions BLOB TEXT UTF8",
            "C_RecurrencePattern SMALLINT NOT NULL",
            "C_RecurrenceFrequency INT",
            "C_RecurrenceSubPattern SMALLINT",
            "C_RecurrenceFestivalIdentifier INT",
            "C_CalendarID INT NOT NULL",
            "C_Workdays SMALLINT NOT NULL",
            "C_FirstDayOfWeek SMALLINT NOT NULL",
            "C_RecurrenceRangeType SMALLINT",
            "C_RecurrenceStartDate TIMESTAMP",
            "C_RecurrenceEndDate TIMESTAMP",
            "C_RecurrenceTimes INT",
        }, RecordTail)},
        {"ContactEvent", TSchemaFormat::Current, "T_ContactEvent", Columns({
            "C_ContactID INT NOT NULL",
            "C_EventID INT NOT NULL",
            "C_AnniversaryType SMALLINT NOT NULL",
        })},
        {"EventItem", TSchemaFormat::Current, "T_EventItem", Columns({
            "C_ID INT NOT NULL",
            "C_CreationTime TIMESTAMP NOT NULL",
            "C_LastModificationTime TIMESTAMP NOT NULL",
            "C_GUID D_GUID NOT NULL",
            "C_SyncFlag SMALLINT DEFAULT 0 NOT NULL",
            "C_EventID INT NOT NULL",
            "C_ScheduledTime TIMESTAMP NOT NULL",
            "C_LabelID INT DEFAULT 1 NOT NULL",
            "C_Subject VARCHAR(256) UTF8",
            "C_Location VARCHAR(256) UTF8",
            "C_StartTime TIMESTAMP NOT NULL",
            "C_EndTime TIMESTAMP NOT NULL",
            "C_AllDayFlag D_BOOLEAN NOT NULL",
            "C_Priority SMALLINT NOT NULL",
            "C_RemindType SMALLINT NOT NULL",
            "C_RemindBeforeMinutes INT",
            "C_RemindSpecialTime TIMESTAMP",
            "C_RemindSound VARCHAR(256) UTF8",
            "C_RemindActions BLOB TEXT UTF8",
            "C_CommentPlainText BLOB TEXT UTF8",
            "C_Comment BLOB BINARY",
            "C_MobileComment BLOB TEXT UTF8",
            "C_UseOwnLabel D_BOOLEAN NOT NULL",
            "C_UseOwnSubject D_BOOLEAN NOT NULL",
            "C_UseOwnLocation D_BOOLEAN NOT NULL",
            "C_UseOwnTimeSetting D_BOOLEAN NOT NULL",
            "C_UseOwnPriority D_BOOLEAN NOT NULL",
            "C_UseOwnRemindSetting D_BOOLEAN NOT NULL",
            "C_UseOwnRemindSound D_BOOLEAN NOT NULL",
            "C_UseOwnRemindActions D_BOOLEAN NOT NULL",
            "C_UseOwnComment D_BOOLEAN NOT NULL",
            "C_UseOwnMobileComment D_BOOLEAN NOT NULL",
        })},
        {"TaskLabel", TSchemaFormat::Current, "T_TaskLabel", Columns({
            "C_ID INT NOT NULL",
            "C_DeletedFlag D_BOOLEAN NOT NULL",
            "C_Order INT NOT NULL",
            "C_Name VARCHAR(256) UTF8",
            "C_LabelType INT NOT NULL",
            "C_Color INT NOT NULL",
        })},
        // The task table writes out its own leading columns and ends with the record tail.
        {"Task", TSchemaFormat::Current, "T_Task", Columns({
            "C_ID INT NOT NULL",
            "C_Creator INT DEFAULT 1 NOT NULL",
            "C_Modifier INT DEFAULT 1 NOT NULL",
            "C_AssignedTo INT DEFAULT 1 NOT NULL",
            "C_Private D_BOOLEAN NOT NULL",
            "C_CreationTime TIMESTAMP NOT NULL",
            "C_LastModificationTime TIMESTAMP NOT NULL",
            "C_GUID D_GUID NOT NULL",
            "C_SyncFlag SMALLINT DEFAULT 0 NOT NULL",
            "C_Order DOUBLE PRECISION NOT NULL",
            "C_DeletedFlag D_BOOLEAN NOT NULL",
            "C_AttachmentFlag D_BOOLEAN NOT NULL",
            "C_ShowOnCalendar D_BOOLEAN DEFAULT 1 NOT NULL",
            "C_ParentID INT",
            "C_ScheduledTime TIMESTAMP",
            "C_RegularTaskID INT",
            "C_LabelID INT DEFAULT 1 NOT NULL",
            "C_Subject VARCHAR(256) UTF8",
            "C_Location VARCHAR(256) UTF8",
            "C_StartTime TIMESTAMP",
            "C_EndTime TIMESTAMP",
            "C_EndTimeIsNull D_BOOLEAN NOT NULL",
            "C_CompletionTime TIMESTAMP",
            "C_AllDayFlag D_BOOLEAN NOT NULL",
            "C_Priority SMALLINT NOT NULL",
            "C_State SMALLINT NOT NULL",
            "C_CompletedFlag D_BOOLEAN NOT NULL",
            "C_CompletionPercent SMALLINT NOT NULL",
            "C_RemindType SMALLINT NOT NULL",
            "C_RemindBeforeMinutes INT",
            "C_RemindSpecialTime TIMESTAMP",
            "C_RemindSound VARCHAR(256) UTF8",
            "C_RemindActions BLOB TEXT UTF8",
            "C_FirstDueStartTime TIMESTAMP",
            "C_FirstDueEndTime TIMESTAMP",
            "C_RecurrencePattern SMALLINT NOT NULL",
            "C_RecurrenceFrequency INT",
            "C_RecurrenceSubPattern SMALLINT",
            "C_RecurrenceOnCompletionTime D_BOOLEAN NOT NULL",
            "C_RecurrenceFestivalIdentifier INT",
            "C_RecurrenceRemindType SMALLINT",
            "C_CalendarID INT NOT NULL",
            "C_Workdays SMALLINT NOT NULL",
            "C_FirstDayOfWeek SMALLINT NOT NULL",
            "C_RecurrenceRangeType SMALLINT",
            "C_RecurrenceStartDate TIMESTAMP",
            "C_RecurrenceEndDate TIMESTAMP",
            "C_RecurrenceTimes INT",
            "C_RecurrenceLeftTimes INT",
        }, RecordTail)},
        {"Reminder", TSchemaFormat::Current, "T_Reminder", Columns({
            "C_ID INT NOT NULL",
            "C_CreationTime TIMESTAMP NOT NULL",
            "C_LastModificationTime TIMESTAMP NOT NULL",
            "C_GUID D_GUID NOT NULL",
            "C_SyncFlag SMALLINT DEFAULT 0 NOT NULL",
            "C_UserID INT NOT NULL",
            "C_InfoTypeID INT NOT NULL",
            "C_InfoID INT NOT NULL",
            "C_Subject VARCHAR(256) UTF8",
            "C_Location VARCHAR(256) UTF8",
            "C_AllDayFlag D_BOOLEAN NOT NULL",
            "C_ScheduledTime TIMESTAMP",
            "C_DueTime TIMESTAMP NOT NULL",
            "C_RemindTime TIMESTAMP NOT NULL",
            "C_RemindSound VARCHAR(256) UTF8",
            "C_RemindActions BLOB TEXT UTF8",
        })},
        {"Diary", TSchemaFormat::Current, "T_Diary", Columns(RecordHead, {
            "C_Priority SMALLINT NOT NULL",
            "C_IconKind INT",
            "C_IconKind2 INT",
            "C_Date TIMESTAMP NOT NULL",
            "C_Year SMALLINT NOT NULL",
            "C_Month SMALLINT NOT NULL",
            "C_Title VARCHAR(256) UTF8",
            "C_ContentBrief VARCHAR(256) UTF8",
            "C_ContentPlainText BLOB TEXT UTF8",
            "C_Folders VARCHAR(256) UTF8",
            "C_Categories VARCHAR(512)",
            "C_Contacts VARCHAR(512)",
            "C_Attachments BLOB TEXT UTF8",
            "C_Content BLOB BINARY",
            "C_MobileContent BLOB TEXT UTF8",
        })},
        {"StickyNote", TSchemaFormat::Current, "T_StickyNote", Columns(RecordHead, {
            "C_Priority SMALLINT NOT NULL",
            "C_ShowOnDesktop D_BOOLEAN NOT NULL",
            "C_Folders VARCHAR(256) UTF8",
            "C_Categories VARCHAR(512)",
            "C_Contacts VARCHAR(512)",
            "C_Attachments BLOB TEXT UTF8",
            "C_Content BLOB TEXT UTF8",
            "C_Settings BLOB TEXT UTF8",
            "C_FormBounds BLOB TEXT UTF8",
        })},
        {"UserStickyNote", TSchemaFormat::Current, "T_UserStickyNote", Columns({
            "C_StickyNoteID INT NOT NULL",
            "C_UserID INT NOT NULL",
            "C_ShowOnDesktop D_BOOLEAN NOT NULL",
            "C_Settings BLOB TEXT UTF8",
            "C_FormBounds BLOB TEXT UTF8",
        })},
        {"Note", TSchemaFormat::Current, "T_Note", Columns(RecordHead, {
            "C_Priority SMALLINT NOT NULL",
            "C_Title VARCHAR(256) UTF8",
            "C_ContentBrief VARCHAR(256) UTF8",
            "C_ContentPlainText BLOB TEXT UTF8",
            "C_Folders VARCHAR(256) UTF8",
            "C_Categories VARCHAR(512)",
            "C_Contacts VARCHAR(512)",
            "C_Attachments BLOB TEXT UTF8",
            "C_Content BLOB BINARY",
            "C_MobileContent BLOB TEXT UTF8",
        })},
        {"Password", TSchemaFormat::Current, "T_Password", Columns(RecordHead, {
            "C_Priority SMALLINT NOT NULL",
            "C_Title VARCHAR(256) UTF8",
            "C_Location VARCHAR(256) UTF8",
            "C_UserName VARCHAR(256) UTF8",
            "C_AccountID VARCHAR(256) UTF8",
            "C_Password VARCHAR(256) UTF8",
        }, RecordTail)},
        {"SoftRegCode", TSchemaFormat::Current, "T_SoftRegCode", Columns(RecordHead, {
            "C_Priority SMALLINT NOT NULL",
            "C_SoftwareName VARCHAR(256) UTF8",
            "C_SoftwareVersion VARCHAR(256) UTF8",
            "C_SoftwareURL VARCHAR(256) UTF8",
            "C_RegUserName VARCHAR(256) UTF8",
            "C_RegCode VARCHAR(256) UTF8",
        }, RecordTail)},
        {"EmailAccount", TSchemaFormat::Current, "T_EmailAccount", Columns(RecordHead, {
            "C_Priority SMALLINT NOT NULL",
            "C_EmailAddress VARCHAR(256) UTF8",
            "C_WebmailURL VARCHAR(256) UTF8",
            "C_IncomingHost VARCHAR(256) UTF8",
            "C_IncomingPort INT",
            "C_IncomingUserName VARCHAR(256) UTF8",
            "C_IncomingPassword VARCHAR(256) UTF8",
            "C_IncomingUseSecurePasswordAuth D_BOOLEAN NOT NULL",
            "C_IncomingRequireSSL D_BOOLEAN NOT NULL",
            "C_OutgoingHost VARCHAR(256) UTF8",
            "C_OutgoingPort INT",
            "C_OutgoingAuthenticationType SMALLINT NOT NULL",
            "C_OutgoingSameAsIncoming D_BOOLEAN NOT NULL",
            "C_OutgoingUserName VARCHAR(256) UTF8",
            "C_OutgoingPassword VARCHAR(256) UTF8",
            "C_OutgoingUseSecurePasswordAuth D_BOOLEAN NOT NULL",
            "C_OutgoingRequireSSL D_BOOLEAN NOT NULL",
        }, RecordTail)},
        {"FTPAccount", TSchemaFormat::Current, "T_FTPAccount", Columns(RecordHead, {
            "C_Priority SMALLINT NOT NULL",
            "C_Name VARCHAR(256) UTF8",
            "C_Host VARCHAR(256) UTF8",
            "C_Port INT",
            "C_UserName VARCHAR(256) UTF8",
            "C_Password VARCHAR(256) UTF8",
        }, RecordTail)},
        {"FavoriteURL", TSchemaFormat::Current, "T_FavoriteURL", Columns(RecordHead, {
            "C_Priority SMALLINT NOT NULL",
            "C_Title VARCHAR(256) UTF8",
            "C_URL VARCHAR(256) UTF8",
            "C_UserName VARCHAR(256) UTF8",
            "C_Password VARCHAR(256) UTF8",
        }, RecordTail)},
        // The previous Firebird format.
        {"CommonV3", TSchemaFormat::V3, "T_Common", Columns({
            "C_ID INT NOT NULL",
            "C_FileFlag VARCHAR(256) NOT NULL",
            "C_MajorVer INT NOT NULL",
            "C_MinorVer INT NOT NULL",
            "C_RevisionVer INT NOT NULL",
            "C_CreateOK D_BOOLEAN NOT NULL",
        })},
        {"UserV3", TSchemaFormat::V3, "T_User", Columns({
            "C_ID INT NOT NULL",
            "C_Name VARCHAR(256) NOT NULL",
            "C_FullName VARCHAR(256)",
            "C_Active D_BOOLEAN NOT NULL",
            "C_Super D_BOOLEAN NOT NULL",
            "C_ReadOnly D_BOOLEAN NOT NULL",
            "C_CanEditFolder D_BOOLEAN NOT NULL",
            "C_CanEditLabelType D_BOOLEAN NOT NULL",
        })},
        {"GlobalFileOptionsV3", TSchemaFormat::V3, "T_GlobalFileOptions", Columns({
            "C_ID INT NOT NULL",
            "C_GeneralFileOptions BLOB TEXT",
            "C_OtherOptions BLOB BINARY",
            "C_ModuleOptions BLOB BINARY",
            "C_Categories BLOB BINARY",
        })},
        {"FileOptionsV3", TSchemaFormat::V3, "T_FileOptions", Columns({
            "C_ID INT NOT NULL",
            "C_UserID INT NOT NULL",
            "C_GeneralFileOptions BLOB TEXT",
            "C_CalendarTaskPaneGVSetting BLOB TEXT",
            "C_GlobalSearchResultGVSetting BLOB TEXT",
        })},
        {"InfoTypeV3", TSchemaFormat::V3, "T_InfoType", Columns({
            "C_ID INT NOT NULL",
            "C_InfoTypeGUID VARCHAR(256) NOT NULL",
        })},
        {"CalendarV3", TSchemaFormat::V3, "T_Calendar", Columns({
            "C_ID INT NOT NULL",
            "C_CalendarGUID VARCHAR(256) NOT NULL",
            "C_Name VARCHAR(256)",
            "C_IsGregorianCalendar D_BOOLEAN NOT NULL",
        })},
        {"FolderV3", TSchemaFormat::V3, "T_Folder", Columns({
            "C_ID INT NOT NULL",
            "C_Creator INT DEFAULT 1 NOT NULL",
            "C_Modifier INT DEFAULT 1 NOT NULL",
            "C_CreationTime TIMESTAMP NOT NULL",
            "C_LastModificationTime TIMESTAMP NOT NULL",
            "C_ParentID INT",
            "C_InfoTypeID INT NOT NULL",
            "C_Order INT NOT NULL",
            "C_Name VARCHAR(256)",
            "C_IsDefault D_BOOLEAN NOT NULL",
        })},
        {"ViewSettingV3", TSchemaFormat::V3, "T_ViewSetting", Columns({
            "C_ID INT NOT NULL",
            "C_UserID INT NOT NULL",
            "C_InfoTypeID INT NOT NULL",
            "C_FolderID INT",
            "C_ViewSettingType SMALLINT NOT NULL",
            "C_GeneralViewSetting BLOB TEXT",
            "C_GridViewSetting BLOB TEXT",
        })},
        {"InfoFolderV3", TSchemaFormat::V3, "T_InfoFolder", Columns({
            "C_InfoTypeID INT NOT NULL",
            "C_InfoID INT NOT NULL",
            "C_FolderID INT NOT NULL",
        })},
        {"AttachmentV3", TSchemaFormat::V3, "T_Attachment", Columns({
            "C_ID INT NOT NULL",
            "C_InfoTypeID INT NOT NULL",
            "C_InfoID INT NOT NULL",
            "C_Data BLOB BINARY",
        })},
        {"ContactV3", TSchemaFormat::V3, "T_Contact", Columns(RecordHeadV3, {
            "C_PhotoFlag D_BOOLEAN NOT NULL",
            "C_Priority SMALLINT NOT NULL",
            "C_Salutation VARCHAR(256)",
            "C_FirstName VARCHAR(256)",
            "C_MiddleName VARCHAR(256)",
            "C_LastName VARCHAR(256)",
            "C_FullName VARCHAR(256)",
            "C_FullNameOrder SMALLINT NOT NULL",
            "C_FullNameAbbr VARCHAR(256)",
            "C_Title VARCHAR(256)",
            "C_TitleOrder SMALLINT NOT NULL",
            "C_TitleAbbr VARCHAR(256)",
            "C_Nickname VARCHAR(256)",
            "C_Gender SMALLINT NOT NULL",
            "C_Birthday TIMESTAMP",
            "C_BirthdayCalendarID INT NOT NULL",
            "C_RemindBirthday D_BOOLEAN NOT NULL",
            "C_Anniversary TIMESTAMP",
            "C_AnniversaryCalendarID INT NOT NULL",
            "C_RemindAnniversary D_BOOLEAN NOT NULL",
            "C_Spouse VARCHAR(256)",
            "C_Family VARCHAR(256)",
            "C_Hobby VARCHAR(256)",
            "C_Specialty VARCHAR(256)",
            "C_Strength VARCHAR(256)",
            "C_Personality VARCHAR(256)",
            "C_MailingAddressType SMALLINT NOT NULL",
            "C_HomeStreet VARCHAR(256)",
            "C_HomeCity VARCHAR(256)",
            "C_HomeState VARCHAR(256)",
            "C_HomeZipcode VARCHAR(256)",
            "C_HomeCountry VARCHAR(256)",
            "C_HomePhone VARCHAR(256)",
            "C_HomePhone2 VARCHAR(256)",
            "C_HomePhone3 VARCHAR(256)",
            "C_HomePhone4 VARCHAR(256)",
            "C_HomeFax VARCHAR(256)",
            "C_PersonalWebPage VARCHAR(256)",
            "C_Company VARCHAR(256)",
            "C_WorkPosition VARCHAR(256)",
            "C_Department VARCHAR(256)",
            "C_Office VARCHAR(256)",
            "C_Chief VARCHAR(256)",
            "C_Assistant VARCHAR(256)",
            "C_BusinessStreet VARCHAR(256)",
            "C_BusinessCity VARCHAR(256)",
            "C_BusinessState VARCHAR(256)",
            "C_BusinessZipcode VARCHAR(256)",
            "C_BusinessCountry VARCHAR(256)",
            "C_BusinessPhone VARCHAR(256)",
            "C_BusinessPhone2 VARCHAR(256)",
            "C_BusinessPhone3 VARCHAR(256)",
            "C_BusinessPhone4 VARCHAR(256)",
            "C_BusinessFax VARCHAR(256)",
            "C_BusinessWebPage VARCHAR(256)",
            "C_Email VARCHAR(256)",
            "C_Email2 VARCHAR(256)",
            "C_Email3 VARCHAR(256)",
            "C_Email4 VARCHAR(256)",
            "C_Mobile VARCHAR(256)",
            "C_Mobile2 VARCHAR(256)",
            "C_Mobile3 VARCHAR(256)",
            "C_Mobile4 VARCHAR(256)",
            "C_IM VARCHAR(256)",
            "C_IM2 VARCHAR(256)",
            "C_IM3 VARCHAR(256)",
            "C_IM4 VARCHAR(256)",
            "C_Custom1 VARCHAR(256)",
            "C_Custom2 VARCHAR(256)",
            "C_Custom3 VARCHAR(256)",
            "C_Custom4 VARCHAR(256)",
            "C_Custom5 VARCHAR(256)",
            "C_Custom6 VARCHAR(256)",
            "C_Custom7 VARCHAR(256)",
            "C_Custom8 VARCHAR(256)",
            "C_Folders VARCHAR(256)",
            "C_Categories VARCHAR(512)",
            "C_Contacts VARCHAR(512)",
            "C_Attachments BLOB TEXT",
            "C_Photos BLOB TEXT",
            "C_CommentPlainText BLOB TEXT",
            "C_Comment BLOB BINARY",
        })},
        {"ContactPhotoV3", TSchemaFormat::V3, "T_ContactPhoto", Columns({
            "C_ID INT NOT NULL",
            "C_ContactID INT NOT NULL",
            "C_Data BLOB BINARY",
        })},
        {"InfoContactV3", TSchemaFormat::V3, "T_InfoContact", Columns({
            "C_InfoTypeID INT NOT NULL",
            "C_InfoID INT NOT NULL",
            "C_ContactID INT NOT NULL",
        })},
        {"EventLabelV3", TSchemaFormat::V3, "T_EventLabel", Columns({
            "C_ID INT NOT NULL",
            "C_DeletedFlag D_BOOLEAN NOT NULL",
            "C_Order INT NOT NULL",
            "C_Name VARCHAR(256)",
            "C_LabelType INT NOT NULL",
            "C_Color INT NOT NULL",
        })},
        {"EventV3", TSchemaFormat::V3, "T_Event", Columns(RecordHeadV3, {
            "C_HasSpecialItem D_BOOLEAN NOT NULL",
            "C_DeletedEventItems BLOB TEXT",
            "C_LabelID INT DEFAULT 1 NOT NULL",
            "C_Content VARCHAR(256)",
            "C_Place VARCHAR(256)",
            "C_StartTime TIMESTAMP NOT NULL",
            "C_EndTime TIMESTAMP NOT NULL",
            "C_WholeDayFlag D_BOOLEAN NOT NULL",
            "C_Priority SMALLINT NOT NULL",
            "C_RemindType SMALLINT NOT NULL",
            "C_RemindBeforeMinutes INT",
            "C_RemindSpecialTime TIMESTAMP",
            "C_RemindSoundFile VARCHAR(256)",
            "C_RemindActions BLOB TEXT",
            "C_RecurrencePattern SMALLINT NOT NULL",
            "C_RecurrenceFrequency INT",
            "C_RecurrenceSubPattern SMALLINT",
            "C_RecurrenceFestivalIdentifier INT",
            "C_CalendarID INT NOT NULL",
            "C_Workdays SMALLINT NOT NULL",
            "C_FirstDayOfWeek SMALLINT NOT NULL",
            "C_RecurrenceRangeType SMALLINT",
            "C_RecurrenceStartDate TIMESTAMP",
            "C_RecurrenceEndDate TIMESTAMP",
            "C_RecurrenceTimes INT",
        }, RecordTailV3)},
        {"ContactEventV3", TSchemaFormat::V3, "T_ContactEvent", Columns({
            "C_ContactID INT NOT NULL",
            "C_EventID INT NOT NULL",
            "C_AnniversaryType SMALLINT NOT NULL",
        })},
        {"EventItemV3", TSchemaFormat::V3, "T_EventItem", Columns({
            "C_ID INT NOT NULL",
            "C_EventID INT NOT NULL",
            "C_ScheduledTime TIMESTAMP NOT NULL",
            "C_LabelID INT DEFAULT 1 NOT NULL",
            "C_Content VARCHAR(256)",
            "C_Place VARCHAR(256)",
            "C_StartTime TIMESTAMP NOT NULL",
            "C_EndTime TIMESTAMP NOT NULL",
            "C_WholeDayFlag D_BOOLEAN NOT NULL",
            "C_Priority SMALLINT NOT NULL",
            "C_RemindType SMALLINT NOT NULL",
            "C_RemindBeforeMinutes INT",
            "C_RemindSpecialTime TIMESTAMP",
            "C_RemindSoundFile VARCHAR(256)",
            "C_RemindActions BLOB TEXT",
            "C_Comment BLOB BINARY",
            "C_UseOwnLabelAndColor D_BOOLEAN NOT NULL",
            "C_UseOwnContent D_BOOLEAN NOT NULL",
            "C_UseOwnPlace D_BOOLEAN NOT NULL",
            "C_UseOwnTimeSetting D_BOOLEAN NOT NULL",
            "C_UseOwnPriority D_BOOLEAN NOT NULL",
            "C_UseOwnRemindSetting D_BOOLEAN NOT NULL",
            "C_UseOwnRemindSoundFile D_BOOLEAN NOT NULL",
            "C_UseOwnRemindActions D_BOOLEAN NOT NULL",
            "C_UseOwnComment D_BOOLEAN NOT NULL",
        })},
        {"TaskLabelV3", TSchemaFormat::V3, "T_TaskLabel", Columns({
            "C_ID INT NOT NULL",
            "C_DeletedFlag D_BOOLEAN NOT NULL",
            "C_Order INT NOT NULL",
            "C_Name VARCHAR(256)",
            "C_LabelType INT NOT NULL",
            "C_Color INT NOT NULL",
        })},
        {"TaskV3", TSchemaFormat::V3, "T_Task", Columns({
            "C_ID INT NOT NULL",
            "C_Creator INT DEFAULT 1 NOT NULL",
            "C_Modifier INT DEFAULT 1 NOT NULL",
            "C_Private D_BOOLEAN NOT NULL",
            "C_CreationTime TIMESTAMP NOT NULL",
            "C_LastModificationTime TIMESTAMP NOT NULL",
            "C_Order DOUBLE PRECISION NOT NULL",
            "C_DeletedFlag D_BOOLEAN NOT NULL",
            "C_AttachmentFlag D_BOOLEAN NOT NULL",
            "C_ParentID INT",
            "C_ScheduledTime TIMESTAMP",
            "C_RegularTaskID INT",
            "C_LabelID INT DEFAULT 1 NOT NULL",
            "C_Content VARCHAR(256)",
            "C_Place VARCHAR(256)",
            "C_StartTime TIMESTAMP",
            "C_EndTime TIMESTAMP",
            "C_EndTimeIsNull D_BOOLEAN NOT NULL",
            "C_CompletionTime TIMESTAMP",
            "C_WholeDayFlag D_BOOLEAN NOT NULL",
            "C_Priority SMALLINT NOT NULL",
            "C_State SMALLINT NOT NULL",
            "C_CompletedFlag D_BOOLEAN NOT NULL",
            "C_CompletionPercent SMALLINT NOT NULL",
            "C_RemindType SMALLINT NOT NULL",
            "C_RemindBeforeMinutes INT",
            "C_RemindSpecialTime TIMESTAMP",
            "C_RemindSoundFile VARCHAR(256)",
            "C_RemindActions BLOB TEXT",
            "C_FirstDueStartTime TIMESTAMP",
            "C_FirstDueEndTime TIMESTAMP",
            "C_RecurrencePattern SMALLINT NOT NULL",
            "C_RecurrenceFrequency INT",
            "C_RecurrenceSubPattern SMALLINT",
            "C_RecurrenceOnCompletionTime D_BOOLEAN NOT NULL",
            "C_RecurrenceFestivalIdentifier INT",
            "C_RecurrenceRemindType SMALLINT",
            "C_CalendarID INT NOT NULL",
            "C_Workdays SMALLINT NOT NULL",
            "C_FirstDayOfWeek SMALLINT NOT NULL",
            "C_RecurrenceRangeType SMALLINT",
            "C_RecurrenceStartDate TIMESTAMP",
            "C_RecurrenceEndDate TIMESTAMP",
            "C_RecurrenceTimes INT",
            "C_RecurrenceLeftTimes INT",
        }, RecordTailV3)},
        {"ReminderV3", TSchemaFormat::V3, "T_Reminder", Columns({
            "C_ID INT NOT NULL",
            "C_UserID INT NOT NULL",
            "C_InfoTypeID INT NOT NULL",
            "C_InfoID INT NOT NULL",
            "C_Content VARCHAR(256)",
            "C_Place VARCHAR(256)",
            "C_WholeDayFlag D_BOOLEAN NOT NULL",
            "C_ScheduledTime TIMESTAMP",
            "C_DueTime TIMESTAMP NOT NULL",
            "C_RemindTime TIMESTAMP NOT NULL",
            "C_RemindSoundFile VARCHAR(256)",
            "C_RemindActions BLOB TEXT",
        })},
        {"DiaryV3", TSchemaFormat::V3, "T_Diary", Columns(RecordHeadV3, {
            "C_Priority SMALLINT NOT NULL",
            "C_IconKind INT",
            "C_IconKind2 INT",
            "C_Date TIMESTAMP NOT NULL",
            "C_Year SMALLINT NOT NULL",
            "C_Month SMALLINT NOT NULL",
            "C_Title VARCHAR(256)",
            "C_ContentBrief VARCHAR(256)",
            "C_ContentPlainText BLOB TEXT",
            "C_Folders VARCHAR(256)",
            "C_Categories VARCHAR(512)",
            "C_Contacts VARCHAR(512)",
            "C_Attachments BLOB TEXT",
            "C_Content BLOB BINARY",
        })},
        {"StickyNoteV3", TSchemaFormat::V3, "T_StickyNote", Columns(RecordHeadV3, {
            "C_Priority SMALLINT NOT NULL",
            "C_ShowOnDesktop D_BOOLEAN NOT NULL",
            "C_Folders VARCHAR(256)",
            "C_Categories VARCHAR(512)",
            "C_Contacts VARCHAR(512)",
            "C_Attachments BLOB TEXT",
            "C_Content BLOB TEXT",
            "C_Settings BLOB TEXT",
            "C_FormBounds BLOB TEXT",
        })},
        {"UserStickyNoteV3", TSchemaFormat::V3, "T_UserStickyNote", Columns({
            "C_StickyNoteID INT NOT NULL",
            "C_UserID INT NOT NULL",
            "C_ShowOnDesktop D_BOOLEAN NOT NULL",
            "C_Settings BLOB TEXT",
            "C_FormBounds BLOB TEXT",
        })},
        {"NoteV3", TSchemaFormat::V3, "T_Note", Columns(RecordHeadV3, {
            "C_Priority SMALLINT NOT NULL",
            "C_Title VARCHAR(256)",
            "C_ContentBrief VARCHAR(256)",
            "C_ContentPlainText BLOB TEXT",
            "C_Folders VARCHAR(256)",
            "C_Categories VARCHAR(512)",
            "C_Contacts VARCHAR(512)",
            "C_Attachments BLOB TEXT",
            "C_Content BLOB BINARY",
        })},
        {"PasswordV3", TSchemaFormat::V3, "T_Password", Columns(RecordHeadV3, {
            "C_Priority SMALLINT NOT NULL",
            "C_Title VARCHAR(256)",
            "C_Location VARCHAR(256)",
            "C_UserName VARCHAR(256)",
            "C_AccountID VARCHAR(256)",
            "C_Password VARCHAR(256)",
        }, RecordTailV3)},
        {"SoftRegCodeV3", TSchemaFormat::V3, "T_SoftRegCode", Columns(RecordHeadV3, {
            "C_Priority SMALLINT NOT NULL",
            "C_SoftwareName VARCHAR(256)",
            "C_SoftwareVersion VARCHAR(256)",
            "C_SoftwareURL VARCHAR(256)",
            "C_RegUserName VARCHAR(256)",
            "C_RegCode VARCHAR(256)",
        }, RecordTailV3)},
        {"EmailAccountV3", TSchemaFormat::V3, "T_EmailAccount", Columns(RecordHeadV3, {
            "C_Priority SMALLINT NOT NULL",
            "C_EmailAddress VARCHAR(256)",
            "C_WebmailURL VARCHAR(256)",
            "C_IncomingHost VARCHAR(256)",
            "C_IncomingPort INT",
            "C_IncomingUserName VARCHAR(256)",
            "C_IncomingPassword VARCHAR(256)",
            "C_IncomingUseSecurePasswordAuth D_BOOLEAN NOT NULL",
            "C_IncomingRequireSSL D_BOOLEAN NOT NULL",
            "C_OutgoingHost VARCHAR(256)",
            "C_OutgoingPort INT",
            "C_OutgoingAuthenticationType SMALLINT NOT NULL",
            "C_OutgoingSameAsIncoming D_BOOLEAN NOT NULL",
            "C_OutgoingUserName VARCHAR(256)",
            "C_OutgoingPassword VARCHAR(256)",
            "C_OutgoingUseSecurePasswordAuth D_BOOLEAN NOT NULL",
            "C_OutgoingRequireSSL D_BOOLEAN NOT NULL",
        }, RecordTailV3)},
        {"FTPAccountV3", TSchemaFormat::V3, "T_FTPAccount", Columns(RecordHeadV3, {
            "C_Priority SMALLINT NOT NULL",
            "C_Name VARCHAR(256)",
            "C_Host VARCHAR(256)",
            "C_Port INT",
            "C_UserName VARCHAR(256)",
            "C_Password VARCHAR(256)",
        }, RecordTailV3)},
        {"FavoriteURLV3", TSchemaFormat::V3, "T_FavoriteURL", Columns(RecordHeadV3, {
            "C_Priority SMALLINT NOT NULL",
            "C_Title VARCHAR(256)",
            "C_URL VARCHAR(256)",
            "C_UserName VARCHAR(256)",
            "C_Password VARCHAR(256)",
        }, RecordTailV3)},
    };
    // ValuesIn copies the cases into the column test suite.
    return cases;
}

// Returns the table names of one format in case order; the caller upper-cases and sorts them. That
// gives 32 names for Current and 29 for V3, the counts the isql test expects.
QStringList ExpectedTables(TSchemaFormat AFormat)
{
    QStringList tables;
    // Each case of the format adds its table once; two cases naming one table would make the list
    // expect it twice.
    for (const TTableCase &c : TableCases())
        if (c.Format == AFormat)
            tables << QString::fromLatin1(c.Table);
    return tables;
}

// Turns a case's expected columns into the upper-cased form TableColumns produces.
QStringList ExpectedColumns(const TTableCase &ACase)
{
    QStringList columns;
    for (const char *column : ACase.Expected)
        columns << QString::fromLatin1(column);
    // No sorting, since column order is part of the check.
    return Upper(columns, false);
}

// The expected key constraints of the current format, in the form KeyConstraints writes them. They
// are sorted before comparison, so their order here does not matter. A foreign key without "ON
// DELETE" has the RESTRICT rule.
const QStringList CurrentKeyConstraints = {
    "PK_Common PRIMARY KEY T_Common (C_ID)",
    "PK_User PRIMARY KEY T_User (C_ID)",
    "I_User_Name UNIQUE T_User (C_Name)",
    "PK_GlobalFileOptions PRIMARY KEY T_GlobalFileOptions (C_ID)",
    "PK_SyncInfo PRIMARY KEY T_SyncInfo (C_ID)",
    "PK_FileOptions PRIMARY KEY T_FileOptions (C_ID)",
    "FK_FileOptions_UserID FOREIGN KEY T_FileOptions (C_UserID) -> T_User ON DELETE CASCADE",
    "PK_InfoType PRIMARY KEY T_InfoType (C_ID)",
    "I_InfoType_InfoTypeGUID UNIQUE T_InfoType (C_InfoTypeGUID)",
    "PK_Calendar PRIMARY KEY T_Calendar (C_ID)",
    "I_Calendar_CalendarGUID UNIQUE T_Calendar (C_CalendarGUID)",
    "PK_Folder PRIMARY KEY T_Folder (C_ID)",
    "FK_Folder_InfoTypeID FOREIGN KEY T_Folder (C_InfoTypeID) -> T_InfoType",
    "FK_Folder_ParentID FOREIGN KEY T_Folder (C_ParentID) -> T_Folder ON DELETE SET NULL",
    "FK_Folder_Creator FOREIGN KEY T_Folder (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Folder_Modifier FOREIGN KEY T_Folder (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_ViewSetting PRIMARY KEY T_ViewSetting (C_ID)",
    "FK_ViewSetting_UserID FOREIGN KEY T_ViewSetting (C_UserID) -> T_User ON DELETE CASCADE",
    "FK_ViewSetting_InfoTypeID FOREIGN KEY T_ViewSetting (C_InfoTypeID) -> T_InfoType",
    "FK_ViewSetting_FolderID FOREIGN KEY T_ViewSetting (C_FolderID) -> T_Folder ON DELETE CASCADE",
    "PK_InfoFolder PRIMARY KEY T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID)",
    "FK_InfoFolder_InfoTypeID FOREIGN KEY T_InfoFolder (C_InfoTypeID) -> T_InfoType",
    "FK_InfoFolder_FolderID FOREIGN KEY T_InfoFolder (C_FolderID) -> T_Folder ON DELETE CASCADE",
    "PK_Attachment PRIMARY KEY T_Attachment (C_ID)",
    "FK_Attachment_InfoTypeID FOREIGN KEY T_Attachment (C_InfoTypeID) -> T_InfoType",
    "PK_Sound PRIMARY KEY T_Sound (C_ID)",
    "PK_Contact PRIMARY KEY T_Contact (C_ID)",
    "FK_Contact_BirthdayCalendarID FOREIGN KEY T_Contact (C_BirthdayCalendarID) -> T_Calendar",
    "FK_Contact_ACID FOREIGN KEY T_Contact (C_AnniversaryCalendarID) -> T_Calendar",
    "FK_Contact_Creator FOREIGN KEY T_Contact (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Contact_Modifier FOREIGN KEY T_Contact (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_ContactPhoto PRIMARY KEY T_ContactPhoto (C_ID)",
    "PK_InfoContact PRIMARY KEY T_InfoContact (C_InfoTypeID, C_InfoID, C_ContactID)",
    "FK_InfoContact_InfoTypeID FOREIGN KEY T_InfoContact (C_InfoTypeID) -> T_InfoType",
    "FK_InfoContact_ContactID FOREIGN KEY T_InfoContact (C_ContactID) -> T_Contact ON DELETE CASCADE",
    "PK_EventLabel PRIMARY KEY T_EventLabel (C_ID)",
    "PK_Event PRIMARY KEY T_Event (C_ID)",
    "FK_Event_LabelID FOREIGN KEY T_Event (C_LabelID) -> T_EventLabel ON DELETE SET DEFAULT",
    "FK_Event_CalendarID FOREIGN KEY T_Event (C_CalendarID) -> T_Calendar",
    "FK_Event_Creator FOREIGN KEY T_Event (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Event_Modifier FOREIGN KEY T_Event (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_ContactEvent PRIMARY KEY T_ContactEvent (C_ContactID, C_EventID, C_AnniversaryType)",
    "FK_ContactEvent_ContactID FOREIGN KEY T_ContactEvent (C_ContactID) -> T_Contact ON DELETE CASCADE",
    "FK_ContactEvent_EventID FOREIGN KEY T_ContactEvent (C_EventID) -> T_Event ON DELETE CASCADE",
    "PK_EventItem PRIMARY KEY T_EventItem (C_ID)",
    "FK_EventItem_EventID FOREIGN KEY T_EventItem (C_EventID) -> T_Event ON DELETE CASCADE",
    "FK_EventItem_LabelID FOREIGN KEY T_EventItem (C_LabelID) -> T_EventLabel ON DELETE SET DEFAULT",
    "PK_TaskLabel PRIMARY KEY T_TaskLabel (C_ID)",
    "PK_Task PRIMARY KEY T_Task (C_ID)",
    "FK_Task_LabelID FOREIGN KEY T_Task (C_LabelID) -> T_TaskLabel ON DELETE SET DEFAULT",
    "FK_Task_CalendarID FOREIGN KEY T_Task (C_CalendarID) -> T_Calendar",
    "FK_Task_ParentID FOREIGN KEY T_Task (C_ParentID) -> T_Task ON DELETE SET NULL",
    "FK_Task_Creator FOREIGN KEY T_Task (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Task_Modifier FOREIGN KEY T_Task (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_Reminder PRIMARY KEY T_Reminder (C_ID)",
    "FK_Reminder_UserID FOREIGN KEY T_Reminder (C_UserID) -> T_User ON DELETE CASCADE",
    "FK_Reminder_InfoTypeID FOREIGN KEY T_Reminder (C_InfoTypeID) -> T_InfoType",
    "PK_Diary PRIMARY KEY T_Diary (C_ID)",
    "FK_Diary_Creator FOREIGN KEY T_Diary (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Diary_Modifier FOREIGN KEY T_Diary (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_StickyNote PRIMARY KEY T_StickyNote (C_ID)",
    "FK_StickyNote_Creator FOREIGN KEY T_StickyNote (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_StickyNote_Modifier FOREIGN KEY T_StickyNote (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_UserStickyNote PRIMARY KEY T_UserStickyNote (C_StickyNoteID, C_UserID)",
    "FK_UserStickyNote_StickyNoteID FOREIGN KEY T_UserStickyNote (C_StickyNoteID) -> T_StickyNote ON DELETE CASCADE",
    "FK_UserStickyNote_UserID FOREIGN KEY T_UserStickyNote (C_UserID) -> T_User ON DELETE CASCADE",
    "PK_Note PRIMARY KEY T_Note (C_ID)",
    "FK_Note_Creator FOREIGN KEY T_Note (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Note_Modifier FOREIGN KEY T_Note (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_Password PRIMARY KEY T_Password (C_ID)",
    "FK_Password_Creator FOREIGN KEY T_Password (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Password_Modifier FOREIGN KEY T_Password (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_SoftRegCode PRIMARY KEY T_SoftRegCode (C_ID)",
    "FK_SoftRegCode_Creator FOREIGN KEY T_SoftRegCode (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_SoftRegCode_Modifier FOREIGN KEY T_SoftRegCode (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_EmailAccount PRIMARY KEY T_EmailAccount (C_ID)",
    "FK_EmailAccount_Creator FOREIGN KEY T_EmailAccount (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_EmailAccount_Modifier FOREIGN KEY T_EmailAccount (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_FTPAccount PRIMARY KEY T_FTPAccount (C_ID)",
    "FK_FTPAccount_Creator FOREIGN KEY T_FTPAccount (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_FTPAccount_Modifier FOREIGN KEY T_FTPAccount (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_FavoriteURL PRIMARY KEY T_FavoriteURL (C_ID)",
    "FK_FavoriteURL_Creator FOREIGN KEY T_FavoriteURL (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_FavoriteURL_Modifier FOREIGN KEY T_FavoriteURL (C_Modifier) -> T_User ON DELETE SET DEFAULT",
};

// Compared with the current list, this one adds the unique folder key I_Folder_InfoTypeID_PID_Name
// and FK_Task_RegularTaskID, which sets null. Here FK_Folder_ParentID restricts and
// FK_Task_ParentID cascades, and there are no SyncInfo or Sound keys.
const QStringList V3KeyConstraints = {
    "PK_Common PRIMARY KEY T_Common (C_ID)",
    "PK_User PRIMARY KEY T_User (C_ID)",
    "I_User_Name UNIQUE T_User (C_Name)",
    "PK_GlobalFileOptions PRIMARY KEY T_GlobalFileOptions (C_ID)",
    "PK_FileOptions PRIMARY KEY T_FileOptions (C_ID)",
    "FK_FileOptions_UserID FOREIGN KEY T_FileOptions (C_UserID) -> T_User ON DELETE CASCADE",
    "PK_InfoType PRIMARY KEY T_InfoType (C_ID)",
    "I_InfoType_InfoTypeGUID UNIQUE T_InfoType (C_InfoTypeGUID)",
    "PK_Calendar PRIMARY KEY T_Calendar (C_ID)",
    "I_Calendar_CalendarGUID UNIQUE T_Calendar (C_CalendarGUID)",
    "PK_Folder PRIMARY KEY T_Folder (C_ID)",
    "I_Folder_InfoTypeID_PID_Name UNIQUE T_Folder (C_InfoTypeID, C_ParentID, C_Name)",
    "FK_Folder_InfoTypeID FOREIGN KEY T_Folder (C_InfoTypeID) -> T_InfoType",
    "FK_Folder_Creator FOREIGN KEY T_Folder (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Folder_Modifier FOREIGN KEY T_Folder (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_ViewSetting PRIMARY KEY T_ViewSetting (C_ID)",
    "FK_ViewSetting_UserID FOREIGN KEY T_ViewSetting (C_UserID) -> T_User ON DELETE CASCADE",
    "FK_ViewSetting_InfoTypeID FOREIGN KEY T_ViewSetting (C_InfoTypeID) -> T_InfoType",
    "FK_ViewSetting_FolderID FOREIGN KEY T_ViewSetting (C_FolderID) -> T_Folder ON DELETE CASCADE",
    "PK_InfoFolder PRIMARY KEY T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID)",
    "FK_InfoFolder_InfoTypeID FOREIGN KEY T_InfoFolder (C_InfoTypeID) -> T_InfoType",
    "FK_InfoFolder_FolderID FOREIGN KEY T_InfoFolder (C_FolderID) -> T_Folder ON DELETE CASCADE",
    "PK_Attachment PRIMARY KEY T_Attachment (C_ID)",
    "FK_Attachment_InfoTypeID FOREIGN KEY T_Attachment (C_InfoTypeID) -> T_InfoType",
    "PK_Contact PRIMARY KEY T_Contact (C_ID)",
    "FK_Contact_BirthdayCalendarID FOREIGN KEY T_Contact (C_BirthdayCalendarID) -> T_Calendar",
    "FK_Contact_ACID FOREIGN KEY T_Contact (C_AnniversaryCalendarID) -> T_Calendar",
    "FK_Contact_Creator FOREIGN KEY T_Contact (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Contact_Modifier FOREIGN KEY T_Contact (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_ContactPhoto PRIMARY KEY T_ContactPhoto (C_ID)",
    "PK_InfoContact PRIMARY KEY T_InfoContact (C_InfoTypeID, C_InfoID, C_ContactID)",
    "FK_InfoContact_InfoTypeID FOREIGN KEY T_InfoContact (C_InfoTypeID) -> T_InfoType",
    "FK_InfoContact_ContactID FOREIGN KEY T_InfoContact (C_ContactID) -> T_Contact ON DELETE CASCADE",
    "PK_EventLabel PRIMARY KEY T_EventLabel (C_ID)",
    "PK_Event PRIMARY KEY T_Event (C_ID)",
    "FK_Event_LabelID FOREIGN KEY T_Event (C_LabelID) -> T_EventLabel ON DELETE SET DEFAULT",
    "FK_Event_CalendarID FOREIGN KEY T_Event (C_CalendarID) -> T_Calendar",
    "FK_Event_Creator FOREIGN KEY T_Event (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Event_Modifier FOREIGN KEY T_Event (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_ContactEvent PRIMARY KEY T_ContactEvent (C_ContactID, C_EventID, C_AnniversaryType)",
    "FK_ContactEvent_ContactID FOREIGN KEY T_ContactEvent (C_ContactID) -> T_Contact ON DELETE CASCADE",
    "FK_ContactEvent_EventID FOREIGN KEY T_ContactEvent (C_EventID) -> T_Event ON DELETE CASCADE",
    "PK_EventItem PRIMARY KEY T_EventItem (C_ID)",
    "FK_EventItem_EventID FOREIGN KEY T_EventItem (C_EventID) -> T_Event ON DELETE CASCADE",
    "FK_EventItem_LabelID FOREIGN KEY T_EventItem (C_LabelID) -> T_EventLabel ON DELETE SET DEFAULT",
    "PK_TaskLabel PRIMARY KEY T_TaskLabel (C_ID)",
    "PK_Task PRIMARY KEY T_Task (C_ID)",
    "FK_Task_LabelID FOREIGN KEY T_Task (C_LabelID) -> T_TaskLabel ON DELETE SET DEFAULT",
    "FK_Task_CalendarID FOREIGN KEY T_Task (C_CalendarID) -> T_Calendar",
    "FK_Task_Creator FOREIGN KEY T_Task (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Task_Modifier FOREIGN KEY T_Task (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_Reminder PRIMARY KEY T_Reminder (C_ID)",
    "FK_Reminder_UserID FOREIGN KEY T_Reminder (C_UserID) -> T_User ON DELETE CASCADE",
    "FK_Reminder_InfoTypeID FOREIGN KEY T_Reminder (C_InfoTypeID) -> T_InfoType",
    "PK_Diary PRIMARY KEY T_Diary (C_ID)",
    "FK_Diary_Creator FOREIGN KEY T_Diary (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Diary_Modifier FOREIGN KEY T_Diary (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_StickyNote PRIMARY KEY T_StickyNote (C_ID)",
    "FK_StickyNote_Creator FOREIGN KEY T_StickyNote (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_StickyNote_Modifier FOREIGN KEY T_StickyNote (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_UserStickyNote PRIMARY KEY T_UserStickyNote (C_StickyNoteID, C_UserID)",
    "FK_UserStickyNote_StickyNoteID FOREIGN KEY T_UserStickyNote (C_StickyNoteID) -> T_StickyNote ON DELETE CASCADE",
    "FK_UserStickyNote_UserID FOREIGN KEY T_UserStickyNote (C_UserID) -> T_User ON DELETE CASCADE",
    "PK_Note PRIMARY KEY T_Note (C_ID)",
    "FK_Note_Creator FOREIGN KEY T_Note (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Note_Modifier FOREIGN KEY T_Note (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_Password PRIMARY KEY T_Password (C_ID)",
    "FK_Password_Creator FOREIGN KEY T_Password (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_Password_Modifier FOREIGN KEY T_Password (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_SoftRegCode PRIMARY KEY T_SoftRegCode (C_ID)",
    "FK_SoftRegCode_Creator FOREIGN KEY T_SoftRegCode (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_SoftRegCode_Modifier FOREIGN KEY T_SoftRegCode (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_EmailAccount PRIMARY KEY T_EmailAccount (C_ID)",
    "FK_EmailAccount_Creator FOREIGN KEY T_EmailAccount (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_EmailAccount_Modifier FOREIGN KEY T_EmailAccount (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_FTPAccount PRIMARY KEY T_FTPAccount (C_ID)",
    "FK_FTPAccount_Creator FOREIGN KEY T_FTPAccount (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_FTPAccount_Modifier FOREIGN KEY T_FTPAccount (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "PK_FavoriteURL PRIMARY KEY T_FavoriteURL (C_ID)",
    "FK_FavoriteURL_Creator FOREIGN KEY T_FavoriteURL (C_Creator) -> T_User ON DELETE SET DEFAULT",
    "FK_FavoriteURL_Modifier FOREIGN KEY T_FavoriteURL (C_Modifier) -> T_User ON DELETE SET DEFAULT",
    "FK_Folder_ParentID FOREIGN KEY T_Folder (C_ParentID) -> T_Folder",
    "FK_Task_ParentID FOREIGN KEY T_Task (C_ParentID) -> T_Task ON DELETE CASCADE",
    "FK_Task_RegularTaskID FOREIGN KEY T_Task (C_RegularTaskID) -> T_Task ON DELETE SET NULL",
};

} // namespace

// ---- Every table with its columns in order ---------------------------------

class SchemaTablesColumns : public ::testing::TestWithParam<TTableCase>
{
};

// Compares one table's columns, in order, with the case's expected list.
TEST_P(SchemaTablesColumns, TableHasTheColumnsInOrder)
{
    // Built without a default character set, so that the UTF8 columns show
    // only where the script names the character set itself.
    const TTableCase &c = GetParam();
    // Both formats run against the databases without a default character set, keys 1 and 3 in
    // SchemaDatabase.
    TSchemaSession session(SchemaDatabase(c.Format, TDefaultCharSet::None));
    // The whole column list is compared at once, so a missing, extra or moved column shows in a
    // single diff.
    EXPECT_EQ(Lines(TableColumns(session, QString::fromLatin1(c.Table))), Lines(ExpectedColumns(c)));
}

// Makes one test per case, named by Name, for example
// Schema/SchemaTablesColumns.TableHasTheColumnsInOrder/ContactV3.
INSTANTIATE_TEST_SUITE_P(Schema, SchemaTablesColumns, ::testing::ValuesIn(TableCases()),
                         [](const ::testing::TestParamInfo<TTableCase> &info) { return std::string(info.param.Name); });

// ---- Tables, domains, generators, keys and indexes as a whole -------------

struct TObjectsCase {
    // The gtest name suffix.
    const char *Name;
    TSchemaFormat Format;
    // The database kind. Only Utf8 runs the character set check at the end of the test.
    TDefaultCharSet CharSet;
    // The domains as Domains writes them, in the script's letter case.
    QStringList Domains;
    // The generator names, in the script's letter case.
    QStringList Generators;
    // Points to CurrentKeyConstraints or V3KeyConstraints, which live at namespace scope for the
    // whole program.
    const QStringList *Constraints;
    // The plain indexes as PlainIndexes writes them.
    QStringList Indexes;
    // Lets gtest print a case by its name.
    friend void PrintTo(const TObjectsCase &c, std::ostream *os) { *os << c.Name; }
};

class SchemaTablesObjects : public ::testing::TestWithParam<TObjectsCase>
{
};

// Checks that the script made exactly these tables, domains, generators, keys and indexes, with
// nothing extra.
TEST_P(SchemaTablesObjects, ScriptMakesExactlyTheseObjects)
{
    const TObjectsCase &c = GetParam();
    // Current uses key 0, the Utf8 database; V3 uses key 3, shared with the column and V3 rules
    // tests.
    TSchemaSession session(SchemaDatabase(c.Format, c.CharSet));
    // The expected tables come from TableCases, so the table list needs no separate upkeep here.
    EXPECT_EQ(Lines(UserTables(session)), Lines(Upper(ExpectedTables(c.Format), true)));
    EXPECT_EQ(Lines(Domains(session)), Lines(Upper(c.Domains, true)));
    // Kept in a variable because the loop below reads each listed generator.
    const QStringList generators = Generators(session);
    EXPECT_EQ(Lines(generators), Lines(Upper(c.Generators, true)));
    // GEN_ID with step 0 reads a generator without changing it. Each generator must still be 0
    // after the script.
    for (const QString &generator : generators)
        EXPECT_EQ(session.Scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generator)),
                  QStringLiteral("0"))
            << generator.toStdString();
    // Constraints is dereferenced because the case holds a pointer to one of the two lists.
    EXPECT_EQ(Lines(KeyConstraints(session)), Lines(Upper(*c.Constraints, true)));
    EXPECT_EQ(Lines(PlainIndexes(session)), Lines(Upper(c.Indexes, true)));
    // Only the Current case uses a Utf8 database.
    if (c.CharSet == TDefaultCharSet::Utf8) {
        // Every text column is UTF8: the unmarked ones take the database default.
        EXPECT_EQ(Lines(session.Column(QStringLiteral(
                      "SELECT TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME) "
                      "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                      "WHERE rf.RDB$RELATION_NAME STARTING WITH 'T_' AND (f.RDB$FIELD_TYPE IN (14, 37) "
                      "OR (f.RDB$FIELD_TYPE = 261 AND f.RDB$FIELD_SUB_TYPE = 1)) AND f.RDB$CHARACTER_SET_ID <> 4"))),
                  "");
    }
}

namespace {

// 23 generator names in the script's letter case, the count the isql test expects for Current.
const QStringList CurrentGenerators = {
    "G_User_ID", "G_SyncInfo_ID", "G_FileOptions_ID", "G_InfoType_ID", "G_Calendar_ID", "G_Folder_ID",
    "G_ViewSetting_ID", "G_Attachment_ID", "G_Sound_ID", "G_Contact_ID", "G_ContactPhoto_ID", "G_Event_ID",
    "G_EventItem_ID", "G_Task_ID", "G_Reminder_ID", "G_Diary_ID", "G_StickyNote_ID", "G_Note_ID",
    "G_Password_ID", "G_SoftRegCode_ID", "G_EmailAccount_ID", "G_FTPAccount_ID", "G_FavoriteURL_ID"};

// The current list without the SyncInfo and Sound generators, which leaves 21 names, the V3 count
// in the isql test.
QStringList V3Generators()
{
    QStringList generators = CurrentGenerators;
    // removeAll compares case-sensitively, so these names must match the list's spelling exactly.
    generators.removeAll(QStringLiteral("G_SyncInfo_ID"));
    generators.removeAll(QStringLiteral("G_Sound_ID"));
    return generators;
}

// D_GUID has no check and no NOT NULL of its own; its columns add NOT NULL themselves.
const QStringList CurrentDomains = {"D_BOOLEAN SMALLINT CHECK (VALUE IN (0,1))", "D_GUID CHAR(38)"};
const QStringList V3Domains = {"D_BOOLEAN SMALLINT CHECK (VALUE IN (0,1))"};

// Plain indexes only. Unique keys made as constraints are in the key lists instead.
const QStringList CurrentIndexes = {"I_DeleteLog_ITID_DT T_DeleteLog (C_InfoTypeID, C_DeletedTime)",
                                    "I_Reminder_ITID_IID T_Reminder (C_InfoTypeID, C_InfoID)",
                                    "I_Reminder_UID_RT T_Reminder (C_UserID, C_RemindTime)",
                                    "I_Task_Order T_Task (C_Order)"};
// The previous format has a single plain index.
const QStringList V3Indexes = {"I_Task_Order T_Task (C_Order)"};

} // namespace

// Two cases, one per format. The V3/Utf8 database kind is never built.
INSTANTIATE_TEST_SUITE_P(
    Schema, SchemaTablesObjects,
    ::testing::Values(
        TObjectsCase{"Current", TSchemaFormat::Current, TDefaultCharSet::Utf8, CurrentDomains, CurrentGenerators,
                     &CurrentKeyConstraints, CurrentIndexes},
        TObjectsCase{"V3", TSchemaFormat::V3, TDefaultCharSet::None, V3Domains, V3Generators(), &V3KeyConstraints,
                     V3Indexes}),
    [](const ::testing::TestParamInfo<TObjectsCase> &info) { return std::string(info.param.Name); });

// ---- The script files themselves -------------------------------------------

TEST(SchemaTablesScriptFile, PlainAsciiWithUnquotedNamesAndNoSectionMarks)
{
    // Checks both scripts; a failure names its format through the trace below.
    for (TSchemaFormat format : {TSchemaFormat::Current, TSchemaFormat::V3}) {
        SCOPED_TRACE(FormatFolder(format).toStdString());
        const QByteArray bytes = SchemaBytes(format);
        // The ASSERT ends this test at once: an empty read would make every later check pass or
        // fail for the wrong reason.
        ASSERT_FALSE(bytes.isEmpty());
        for (char ch : bytes)
            ASSERT_TRUE(static_cast<unsigned char>(ch) < 128 && ch != '\r' && ch != '\t') << int(ch);
        // No double quotes means no quoted, case-kept names, so every name reaches the catalogue
        // upper-cased, as Upper assumes.
        EXPECT_FALSE(bytes.contains('"'));
        // toUpper makes the match ignore case. The script must keep the default semicolon
        // terminator throughout.
        EXPECT_FALSE(bytes.toUpper().contains("SET TERM"));
        // Rejects runs of four or more semicolons.
        EXPECT_FALSE(bytes.contains(";;;;"));
        // The previous format's script names no character set at all, which TypeText would
        // otherwise show on its columns.
        if (format == TSchemaFormat::V3) {
            EXPECT_FALSE(bytes.toUpper().contains("CHARACTER SET"));
        }
        // The file must end with a newline.
        EXPECT_TRUE(bytes.endsWith('\n'));
        // trimmed drops the trailing whitespace first, so the last real character must be a
        // semicolon that ends the final statement.
        EXPECT_TRUE(bytes.trimmed().endsWith(';'));
    }
}

// ---- Rules that the keys and defaults carry ------------------------------

// A session on the current schema with users 1 "SYSDBA" and 2 "ANN", record
// types 1 and 3, calendar 1, event and task labels 1 and 2, and folder 10 of
// user 2 with the sub-folder 11.
class SchemaTablesRules : public ::testing::Test
{
protected:
    // Opens a new session per test on the shared Current/Utf8 database. Its rollback in TearDown
    // removes these rows again, so every test starts from the same rows.
    void SetUp() override
    {
        // Key 0 of SchemaDatabase; the file is built by the first test that asks for it.
        FSession = std::make_unique<TSchemaSession>(SchemaDatabase(TSchemaFormat::Current, TDefaultCharSet::Utf8));
        TSchemaSession &s = *FSession;
        // User 1 must exist: creators and modifiers default to 1, and the SET DEFAULT keys hand
        // rows back to it.
        s.Insert("T_User", {{"C_ID", "1"}, {"C_Name", "'SYSDBA'"}, {"C_Active", "1"}, {"C_Super", "1"}});
        // Insert fills ANN's C_Super with 0.
        s.Insert("T_User", {{"C_ID", "2"}, {"C_Name", "'ANN'"}, {"C_Active", "1"}});
        // Record types 1 and 3 are made and 2 is left free, so an insert naming type 2 breaks
        // FK_InfoFolder_InfoTypeID. Their GUIDs are distinct Insert fillers.
        s.Insert("T_InfoType", {{"C_ID", "1"}});
        s.Insert("T_InfoType", {{"C_ID", "3"}});
        // Insert fills C_CalendarGUID.
        s.Insert("T_Calendar", {{"C_ID", "1"}, {"C_IsGregorianCalendar", "1"}});
        // Label 1 is the default of C_LabelID and the target of SET DEFAULT when label 2 is
        // deleted.
        for (const char *id : {"1", "2"}) {
            s.Insert("T_EventLabel", {{"C_ID", id}});
            s.Insert("T_TaskLabel", {{"C_ID", id}});
        }
        // Folder 10 is inserted before 11 because 11 refers to it through C_ParentID.
        s.Insert("T_Folder", {{"C_ID", "10"}, {"C_InfoTypeID", "1"}, {"C_Creator", "2"}, {"C_Modifier", "2"}});
        s.Insert("T_Folder", {{"C_ID", "11"}, {"C_InfoTypeID", "1"}, {"C_ParentID", "10"}, {"C_Creator", "2"},
                              {"C_Modifier", "2"}});
    }
    // Destroying the session rolls back everything the test and SetUp did.
    void TearDown() override { FSession.reset(); }

    // Helpers that take Latin-1 SQL text and pass it to the session.
    QString Scalar(const char *ASQL) { return FSession->Scalar(QString::fromLatin1(ASQL)); }
    void Exec(const char *ASQL) { FSession->Exec(QString::fromLatin1(ASQL)); }

    // Created in SetUp, so each test has its own transaction.
    std::unique_ptr<TSchemaSession> FSession;
};

// D_BOOLEAN's check and the column's NOT NULL together allow only 0 and 1.
TEST_F(SchemaTablesRules, BooleanDomainTakesOnlyZeroAndOne)
{
    // Setting 1 succeeds first, so the final read shows that the three refused updates left the
    // value alone.
    Exec("UPDATE T_User SET C_Super = 1 WHERE C_ID = 2");
    EXPECT_THROW(Exec("UPDATE T_User SET C_Super = 2 WHERE C_ID = 2"), EFIBError);
    EXPECT_THROW(Exec("UPDATE T_User SET C_Super = -1 WHERE C_ID = 2"), EFIBError);
    // NULL fails on the column's own NOT NULL rather than on the domain's check.
    EXPECT_THROW(Exec("UPDATE T_User SET C_Super = NULL WHERE C_ID = 2"), EFIBError);
    // A failed statement does not undo the earlier update in the same transaction.
    EXPECT_EQ(Scalar("SELECT C_Super FROM T_User WHERE C_ID = 2"), "1");
}

// Leaves out columns that have defaults and reads back the values the engine put there.
TEST_F(SchemaTablesRules, NewRowsTakeTheDefaults)
{
    // Creator, modifier and sync flag are left out, so their defaults 1, 1 and 0 apply. The
    // calendar ids are given because those foreign keys need existing rows.
    FSession->Insert("T_Contact", {{"C_ID", "100"}, {"C_BirthdayCalendarID", "1"}, {"C_AnniversaryCalendarID", "1"}});
    EXPECT_EQ(Scalar("SELECT C_Creator || ',' || C_Modifier || ',' || C_SyncFlag FROM T_Contact"), "1,1,0");
    // Folder 10 from SetUp never named C_Visible, so it holds the default.
    EXPECT_EQ(Scalar("SELECT C_Visible FROM T_Folder WHERE C_ID = 10"), "1");
    // Leaves out C_ShowOnCalendar and C_LabelID; the default label 1 exists from SetUp.
    FSession->Insert("T_Event", {{"C_ID", "200"}, {"C_CalendarID", "1"}});
    EXPECT_EQ(Scalar("SELECT C_ShowOnCalendar || ',' || C_LabelID FROM T_Event"), "1,1");
    // Refers to event 200 just inserted, since C_EventID is a foreign key.
    FSession->Insert("T_EventItem", {{"C_ID", "300"}, {"C_EventID", "200"}});
    EXPECT_EQ(Scalar("SELECT C_LabelID || ',' || C_SyncFlag FROM T_EventItem"), "1,0");
    // C_AssignedTo defaults to 1 even though no foreign key on it is expected.
    FSession->Insert("T_Task", {{"C_ID", "500"}, {"C_CalendarID", "1"}});
    EXPECT_EQ(Scalar("SELECT C_AssignedTo || ',' || C_ShowOnCalendar || ',' || C_LabelID FROM T_Task"), "1,1,1");
}

// Checks the unique keys on user names and record type GUIDs, and the length of D_GUID.
TEST_F(SchemaTablesRules, NamesAndGuidsAreUnique)
{
    // The same name as user 2.
    EXPECT_THROW(FSession->Insert("T_User", {{"C_ID", "3"}, {"C_Name", "'ANN'"}}), EFIBError);
    // 'Ann' differs from 'ANN' only in case and is accepted, so the uniqueness of C_Name is
    // case-sensitive.
    FSession->Insert("T_User", {{"C_ID", "3"}, {"C_Name", "'Ann'"}});
    const char *guid = "'{F5E19E90-33F6-4115-92E6-075576E1DC86}'";
    FSession->Insert("T_InfoType", {{"C_ID", "2"}, {"C_InfoTypeGUID", guid}});
    // The GUID of type 2 is repeated, which breaks I_InfoType_InfoTypeGUID.
    EXPECT_THROW(FSession->Insert("T_InfoType", {{"C_ID", "4"}, {"C_InfoTypeGUID", guid}}), EFIBError);
    // This value is 39 characters, one more than D_GUID's CHAR(38), so the insert fails on length,
    // not on a duplicate.
    EXPECT_THROW(FSession->Insert("T_Calendar", {{"C_ID", "2"}, {"C_CalendarGUID", "'{F5E19E90-33F6-4115-92E6-075576E1DC86}x'"}}),
                 EFIBError);
}

// User 2 owns or shares rows in several tables before the delete.
TEST_F(SchemaTablesRules, DeletingAUserHandsItsRowsToTheAdministratorAndDropsItsOwnRows)
{
    TSchemaSession &s = *FSession;
    // Creator and modifier are both 2, so both must change after the delete.
    s.Insert("T_Contact", {{"C_ID", "100"}, {"C_Creator", "2"}, {"C_Modifier", "2"}, {"C_BirthdayCalendarID", "1"},
                           {"C_AnniversaryCalendarID", "1"}});
    s.Insert("T_Task", {{"C_ID", "500"}, {"C_Creator", "2"}, {"C_Modifier", "2"}, {"C_CalendarID", "1"}});
    s.Insert("T_StickyNote", {{"C_ID", "400"}, {"C_Creator", "2"}, {"C_Modifier", "2"}});
    // One link per user to the same note, so the cascade can be seen to keep the other user's row.
    s.Insert("T_UserStickyNote", {{"C_StickyNoteID", "400"}, {"C_UserID", "2"}});
    s.Insert("T_UserStickyNote", {{"C_StickyNoteID", "400"}, {"C_UserID", "1"}});
    s.Insert("T_FileOptions", {{"C_ID", "1"}, {"C_UserID", "2"}});
    s.Insert("T_ViewSetting", {{"C_ID", "1"}, {"C_UserID", "2"}, {"C_InfoTypeID", "1"}});
    // Reminders of both users. C_InfoID has no foreign key, so 100 need not name a row of any
    // table.
    s.Insert("T_Reminder", {{"C_ID", "1"}, {"C_UserID", "2"}, {"C_InfoTypeID", "1"}, {"C_InfoID", "100"}});
    s.Insert("T_Reminder", {{"C_ID", "2"}, {"C_UserID", "1"}, {"C_InfoTypeID", "1"}, {"C_InfoID", "100"}});

    // For rows naming user 2, the SET DEFAULT keys move creator and modifier to 1, and the CASCADE
    // keys delete the per-user rows.
    Exec("DELETE FROM T_User WHERE C_ID = 2");

    EXPECT_EQ(Scalar("SELECT C_Creator || ',' || C_Modifier FROM T_Contact"), "1,1");
    EXPECT_EQ(Scalar("SELECT C_Creator || ',' || C_Modifier FROM T_Task"), "1,1");
    EXPECT_EQ(Scalar("SELECT C_Creator || ',' || C_Modifier FROM T_StickyNote"), "1,1");
    // Both folders from SetUp belonged to user 2; LIST gives "1,1;1,1" in either order.
    EXPECT_EQ(Scalar("SELECT LIST(C_Creator || ',' || C_Modifier, ';') FROM T_Folder"), "1,1;1,1");
    // Only user 1's link remains.
    EXPECT_EQ(Scalar("SELECT LIST(C_UserID) FROM T_UserStickyNote"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM T_FileOptions"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM T_ViewSetting"), "0");
    // Only the reminder of user 1 remains.
    EXPECT_EQ(Scalar("SELECT LIST(C_ID) FROM T_Reminder"), "2");
}

// Folder 10 has sub-folder 11 from SetUp; members and views are added here.
TEST_F(SchemaTablesRules, DeletingAFolderFreesItsSubFoldersAndDropsItsMembersAndViews)
{
    TSchemaSession &s = *FSession;
    s.Insert("T_InfoFolder", {{"C_InfoTypeID", "1"}, {"C_InfoID", "100"}, {"C_FolderID", "10"}});
    s.Insert("T_InfoFolder", {{"C_InfoTypeID", "1"}, {"C_InfoID", "100"}, {"C_FolderID", "11"}});
    s.Insert("T_ViewSetting", {{"C_ID", "1"}, {"C_UserID", "2"}, {"C_InfoTypeID", "1"}, {"C_FolderID", "10"}});
    // View setting 2 has no folder and survives the delete.
    s.Insert("T_ViewSetting", {{"C_ID", "2"}, {"C_UserID", "2"}, {"C_InfoTypeID", "1"}});

    // Deleting folder 10 triggers the folder keys: SET NULL on the sub-folder, CASCADE on members
    // and views.
    Exec("DELETE FROM T_Folder WHERE C_ID = 10");

    // FK_Folder_ParentID sets the sub-folder's parent to NULL. COALESCE turns that into -1 so the
    // result is not "<null>".
    EXPECT_EQ(Scalar("SELECT COALESCE(C_ParentID, -1) FROM T_Folder WHERE C_ID = 11"), "-1");
    EXPECT_EQ(Scalar("SELECT LIST(C_FolderID) FROM T_InfoFolder"), "11");
    EXPECT_EQ(Scalar("SELECT LIST(C_ID) FROM T_ViewSetting"), "2");
    // Record type 2 was never inserted, so FK_InfoFolder_InfoTypeID refuses the row.
    EXPECT_THROW(s.Insert("T_InfoFolder", {{"C_InfoTypeID", "2"}, {"C_InfoID", "1"}, {"C_FolderID", "11"}}), EFIBError);
}

// Walks the task, label, contact, event, calendar and record type keys in one transaction, so each
// step sees the rows the previous steps left.
TEST_F(SchemaTablesRules, DeletingTasksContactsAndLabelsFollowsTheirKeys)
{
    TSchemaSession &s = *FSession;
    s.Insert("T_Task", {{"C_ID", "500"}, {"C_CalendarID", "1"}, {"C_LabelID", "2"}});
    // Task 501 refers to task 500 twice, as its parent and as its regular task.
    s.Insert("T_Task", {{"C_ID", "501"}, {"C_CalendarID", "1"}, {"C_ParentID", "500"}, {"C_RegularTaskID", "500"}});
    s.Insert("T_Contact", {{"C_ID", "100"}, {"C_BirthdayCalendarID", "1"}, {"C_AnniversaryCalendarID", "1"}});
    s.Insert("T_Event", {{"C_ID", "200"}, {"C_CalendarID", "1"}, {"C_LabelID", "2"}});
    s.Insert("T_EventItem", {{"C_ID", "300"}, {"C_EventID", "200"}, {"C_LabelID", "2"}});
    s.Insert("T_ContactEvent", {{"C_ContactID", "100"}, {"C_EventID", "200"}, {"C_AnniversaryType", "1"}});
    // Type 3 from SetUp. C_InfoID 500 is not checked by any key.
    s.Insert("T_InfoContact", {{"C_InfoTypeID", "3"}, {"C_InfoID", "500"}, {"C_ContactID", "100"}});

    // A sub-task stays, at the top of the tree.
    Exec("DELETE FROM T_Task WHERE C_ID = 500");
    // FK_Task_ParentID set the parent to NULL. C_RegularTaskID keeps 500 because the current
    // format has no foreign key on it.
    EXPECT_EQ(Scalar("SELECT COALESCE(C_ParentID, -1) || ',' || C_RegularTaskID FROM T_Task"), "-1,500");

    // A deleted label hands its events, occurrences and tasks to label 1.
    s.Insert("T_Task", {{"C_ID", "502"}, {"C_CalendarID", "1"}, {"C_LabelID", "2"}});
    // Both label tables are emptied of label 2, and their rows move to the default label 1.
    Exec("DELETE FROM T_EventLabel WHERE C_ID = 2");
    Exec("DELETE FROM T_TaskLabel WHERE C_ID = 2");
    EXPECT_EQ(Scalar("SELECT C_LabelID FROM T_Event"), "1");
    EXPECT_EQ(Scalar("SELECT C_LabelID FROM T_EventItem"), "1");
    EXPECT_EQ(Scalar("SELECT C_LabelID FROM T_Task WHERE C_ID = 502"), "1");

    // A contact takes its contact links and birthday links along; an event its occurrences.
    Exec("DELETE FROM T_Contact WHERE C_ID = 100");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM T_InfoContact"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM T_ContactEvent"), "0");
    // Event 200 is deleted after the contact; its occurrence 300 goes by cascade.
    Exec("DELETE FROM T_Event WHERE C_ID = 200");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM T_EventItem"), "0");

    // A calendar or record type in use cannot go.
    EXPECT_THROW(Exec("DELETE FROM T_Calendar WHERE C_ID = 1"), EFIBError);
    EXPECT_THROW(Exec("DELETE FROM T_InfoType WHERE C_ID = 1"), EFIBError);
}

// The previous format: sub-tasks go with their parent, a folder with
// sub-folders cannot be deleted, and folder names are unique per parent.
TEST(SchemaTablesRulesV3, TaskTreeAndFolderKeysOfThePreviousFormat)
{
    // Uses the same V3/None database as the other previous-format tests. The session's rollback at
    // the end of the scope leaves that database unchanged.
    TSchemaSession s(SchemaDatabase(TSchemaFormat::V3, TDefaultCharSet::None));
    // User 1 and task label 1 are inserted because folder creators and task labels default to 1,
    // and their foreign keys need those rows.
    s.Insert("T_User", {{"C_ID", "1"}, {"C_Name", "'SYSDBA'"}});
    s.Insert("T_InfoType", {{"C_ID", "1"}, {"C_InfoTypeGUID", "'{F5E19E90-33F6-4115-92E6-075576E1DC86}'"}});
    // Insert fills the NOT NULL C_CalendarGUID of this format.
    s.Insert("T_Calendar", {{"C_ID", "1"}});
    s.Insert("T_TaskLabel", {{"C_ID", "1"}});
    s.Insert("T_Task", {{"C_ID", "500"}, {"C_CalendarID", "1"}});
    s.Insert("T_Task", {{"C_ID", "501"}, {"C_CalendarID", "1"}, {"C_ParentID", "500"}});
    // Task 502 names task 501, not 500, as its regular task.
    s.Insert("T_Task", {{"C_ID", "502"}, {"C_CalendarID", "1"}, {"C_RegularTaskID", "501"}});
    // All three tasks would break D_BOOLEAN's check with 2, so the update fails and changes
    // nothing.
    EXPECT_THROW(s.Exec(QStringLiteral("UPDATE T_Task SET C_WholeDayFlag = 2")), EFIBError);

    // FK_Task_ParentID cascades to task 501. Task 502's C_RegularTaskID named 501, so
    // FK_Task_RegularTaskID sets it to NULL.
    s.Exec(QStringLiteral("DELETE FROM T_Task WHERE C_ID = 500"));
    EXPECT_EQ(s.Scalar(QStringLiteral("SELECT LIST(C_ID) FROM T_Task")), "502");
    EXPECT_EQ(s.Scalar(QStringLiteral("SELECT COALESCE(C_RegularTaskID, -1) FROM T_Task")), "-1");

    // The folders get names because the unique key of this format includes C_Name.
    s.Insert("T_Folder", {{"C_ID", "10"}, {"C_InfoTypeID", "1"}, {"C_Name", "'A'"}});
    s.Insert("T_Folder", {{"C_ID", "11"}, {"C_InfoTypeID", "1"}, {"C_ParentID", "10"}, {"C_Name", "'B'"}});
    // The same type, parent and name as folder 11, so the unique key on (C_InfoTypeID, C_ParentID,
    // C_Name) refuses it.
    EXPECT_THROW(s.Insert("T_Folder", {{"C_ID", "12"}, {"C_InfoTypeID", "1"}, {"C_ParentID", "10"}, {"C_Name", "'B'"}}),
                 EFIBError);
    // The same name with no parent is accepted: a NULL parent does not equal 10.
    s.Insert("T_Folder", {{"C_ID", "12"}, {"C_InfoTypeID", "1"}, {"C_Name", "'B'"}});
    // Folder 11 still refers to 10, and FK_Folder_ParentID has no delete rule in this format.
    EXPECT_THROW(s.Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_ID = 10")), EFIBError);
}

// ---- The command-line tool reads the scripts -------------------------------

struct TIsqlCase {
    // The gtest name suffix.
    const char *Name;
    TSchemaFormat Format;
    TDefaultCharSet CharSet;
    // The expected number of user relations, views included.
    int Tables;
    // The expected number of user generators.
    int Generators;
    friend void PrintTo(const TIsqlCase &c, std::ostream *os) { *os << c.Name; }
};

class SchemaTablesIsql : public ::testing::TestWithParam<TIsqlCase>
{
};

// Runs a script through the isql command-line tool on a new database, then counts what it made.
TEST_P(SchemaTablesIsql, IsqlRunsTheScriptWithoutErrors)
{
    const TIsqlCase &c = GetParam();
    // Looks for isql-fb on the PATH. The test is skipped, not failed, where it is absent.
    QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    // Each run gets a new, uncached database, since isql writes into it.
    const QString file = NewDatabase(c.CharSet);

    QProcess process;
    // -bail makes isql stop at the first failing statement and -q runs it quietly. -i names the
    // script, and the database path comes last.
    process.start(isql, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-bail"),
                         QStringLiteral("-q"), QStringLiteral("-i"), SchemaPath(c.Format), file});
    // Waits up to 120000 ms, two minutes; a timeout or a failure to start ends the test here.
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // Any text on standard error fails the test, even with exit code 0.
    EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()).toStdString(), "");

    // Opens the database isql filled; the session's rollback changes nothing here.
    TSchemaSession session(file);
    // Counts the user relations and compares them with the case's table count.
    EXPECT_EQ(session.Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              QString::number(c.Tables));
    EXPECT_EQ(session.Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              QString::number(c.Generators));
}

// The counts 32/23 and 29/21 match TableCases and the generator lists, so a table or generator
// added to a script must change both.
INSTANTIATE_TEST_SUITE_P(Schema, SchemaTablesIsql,
                         ::testing::Values(TIsqlCase{"Current", TSchemaFormat::Current, TDefaultCharSet::Utf8, 32, 23},
                                           TIsqlCase{"V3", TSchemaFormat::V3, TDefaultCharSet::None, 29, 21}),
                         [](const ::testing::TestParamInfo<TIsqlCase> &info) { return std::string(info.param.Name); });

} // namespace SchemaTablesTests
