/*
 * Helpers for schema tests that build Firebird databases from a format's bundled SQL script, then
 * fill and query them. The script resource is split into sections on ";;;;" lines. Section 1
 * becomes a cached template database that NewSchemaFile copies, and later sections can be run with
 * RunScript, with UserSection substituting a quoted user name. InsertRow reads the system tables
 * so that it can fill each NOT NULL column the caller left out with a placeholder value, and
 * InsertBaseRows uses it to seed shared rows in one transaction. Exec, Scalar and Column each run
 * one statement in their own transaction and commit it.
 */
#include "tests/datafile/schema/SchemaTestSupport.h"

#include "datafile/schema/SqlResources.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBScript.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

namespace {

// Current maps to one resource name, and every other format maps to the other.
QString ScriptName(TSchemaFormat AFormat)
{
    return AFormat == TSchemaFormat::Current ? QStringLiteral("FIREBIRDSQL") : QStringLiteral("FIREBIRDSQLV3");
}

// The script that makes a format's template database, kept for the program's
// life (the template is known by the address of its text).
const char *TemplateScript(TSchemaFormat AFormat)
{
    // Slot 0 holds Current and slot 1 holds any other format. Each buffer is filled once and never
    // changed afterwards, so repeated calls return the same pointer.
    static QByteArray scripts[2];
    QByteArray &script = scripts[AFormat == TSchemaFormat::Current ? 0 : 1];
    if (script.isEmpty()) {
        QString text;
        // For V3 only, the template first resets the default character set and commits, and only
        // then runs section 1.
        if (AFormat == TSchemaFormat::V3)
            text = QStringLiteral("ALTER DATABASE SET DEFAULT CHARACTER SET NONE;\nCOMMIT;\n");
        text += TSchemaTestSupport::Section(AFormat, 1);
        script = text.toUtf8();
    }
    return script.constData();
}

// Uses the caller's transaction when one is given; otherwise it creates and owns one. Only an
// owned transaction is committed by Done, or rolled back when the object is destroyed. A given
// transaction is started if idle, but ending it stays with the caller.
class TOwnTransaction
{
public:
    TOwnTransaction(TFIBDatabase *ADatabase, TFIBTransaction *AGiven)
    {
        if (AGiven) {
            FTransaction = AGiven;
        } else {
            FOwn = std::make_unique<TFIBTransaction>(ADatabase);
            FTransaction = FOwn.get();
        }
        if (!FTransaction->InTransaction())
            FTransaction->StartTransaction();
    }
    ~TOwnTransaction()
    {
        if (FOwn)
            FOwn->SafeRollback();
    }
    TFIBTransaction *Get() const { return FTransaction; }
    void Done()
    {
        if (FOwn)
            FOwn->Commit();
    }

private:
    std::unique_ptr<TFIBTransaction> FOwn;
    TFIBTransaction *FTransaction = nullptr;
};

} // namespace

// Splits on a line holding exactly ";;;;", with LF or CRLF endings, and counts from 1. For
// example, "A\n;;;;\nB" splits into A and B, so index 2 returns "B". An index of 0 or one past the
// last section throws. The resource is read and split again on every call.
QString TSchemaTestSupport::Section(TSchemaFormat AFormat, int AIndex)
{
    const QStringList sections
        = TSqlResources::Text(ScriptName(AFormat)).split(QRegularExpression(QStringLiteral("\\r?\\n;;;;\\r?\\n")));
    if (AIndex < 1 || AIndex > sections.size())
        throw Exception(QStringLiteral("No section %1 in the script").arg(AIndex));
    return sections.at(AIndex - 1);
}

QString TSchemaTestSupport::UserSection(TSchemaFormat AFormat, int AIndex, const QString &AUserName)
{
    QString quoted = AUserName;
    // Doubling each quote and wrapping the name in quotes makes a delimited identifier, so my"user
    // becomes "my""user". Every %USER_NAME% is replaced, whatever its case.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    QString text = Section(AFormat, AIndex);
    text.replace(QStringLiteral("%USER_NAME%"), quoted, Qt::CaseInsensitive);
    return text;
}

QString TSchemaTestSupport::NewSchemaFile(TSchemaFormat AFormat)
{
    // The template is identified by the address of the cached text, so each format keeps reusing
    // one template.
    return TFirebirdTestSupport::CopyOfTemplate(TemplateScript(AFormat));
}

void TSchemaTestSupport::RunScript(TFIBDatabase *ADatabase, const QString &AScript)
{
    TFIBTransaction transaction(ADatabase);
    TFIBScript script(ADatabase, &transaction);
    script.SetScript(AScript);
    script.ExecuteScript();
}

// Seeds info types 1 to 11, calendar 1, labels 1 and 2 for events and tasks, and four active
// users, of which SYSDBA and CAROL have C_Super set to 1. It also adds folder 1 with info type 1.
// All of these share one transaction, committed at the end.
void TSchemaTestSupport::InsertBaseRows(TFIBDatabase *ADatabase)
{
    TFIBTransaction transaction(ADatabase);
    transaction.StartTransaction();
    for (int id = 1; id <= 11; ++id)
        InsertRow(ADatabase, QStringLiteral("T_InfoType"), {{QStringLiteral("C_ID"), id}}, {}, &transaction);
    InsertRow(ADatabase, QStringLiteral("T_Calendar"), {{QStringLiteral("C_ID"), 1}}, {}, &transaction);
    for (const char *table : {"T_EventLabel", "T_TaskLabel"})
        for (int id = 1; id <= 2; ++id)
            InsertRow(ADatabase, QString::fromLatin1(table), {{QStringLiteral("C_ID"), id}}, {}, &transaction);
    const struct {
        int Id;
        const char *Name;
        int Super;
    } users[] = {{1, "SYSDBA", 1}, {2, "ALICE", 0}, {3, "BOB", 0}, {4, "CAROL", 1}};
    for (const auto &user : users)
        InsertRow(ADatabase, QStringLiteral("T_User"),
                  {{QStringLiteral("C_ID"), user.Id},
                   {QStringLiteral("C_Name"), QString::fromLatin1(user.Name)},
                   {QStringLiteral("C_Active"), 1},
                   {QStringLiteral("C_Super"), user.Super}},
                  {}, &transaction);
    InsertRow(ADatabase, QStringLiteral("T_Folder"),
              {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_InfoTypeID"), 1}},
              {}, &transaction);
    transaction.Commit();
}

// ABaseTable, when not empty, names the table whose column metadata is read, while the insert
// still goes into ATarget. Keys are uppercased so that they match the trimmed system-table names.
void TSchemaTestSupport::InsertRow(TFIBDatabase *ADatabase, const QString &ATarget, const QMap<QString, QVariant> &AValues,
                                   const QString &ABaseTable, TFIBTransaction *ATransaction)
{
    TOwnTransaction transaction(ADatabase, ATransaction);
    QMap<QString, QVariant> given;
    for (auto it = AValues.cbegin(); it != AValues.cend(); ++it)
        given.insert(it.key().toUpper(), it.value());

    TFIBQuery meta(ADatabase, transaction.Get());
    meta.SetSQL(QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME), TRIM(rf.RDB$FIELD_SOURCE), f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ? AND (rf.RDB$NULL_FLAG = 1 OR f.RDB$NULL_FLAG = 1) "
        "ORDER BY rf.RDB$FIELD_POSITION"));
    // Unquoted Firebird names are stored in uppercase, so the lookup uppercases the table name.
    meta.Param(0).SetAsString((ABaseTable.isEmpty() ? ATarget : ABaseTable).toUpper());
    meta.ExecQuery();
    QStringList columns;
    QStringList values;
    for (; !meta.Eof(); meta.Next()) {
        const QString name = meta.AsString(0);
        if (given.contains(name))
            continue;
        const QString domain = meta.AsString(1);
        const int type = static_cast<int>(meta.AsInt64(2));
        columns.append(name);
        // Defaults by column: the D_BOOLEAN domain gets 0, date and time types get
        // CURRENT_TIMESTAMP, and text gets a fresh GUID cut to the field length. For example, a
        // length of 10 keeps the first 10 of the GUID's 38 characters. Anything else gets 1.
        if (domain == QLatin1String("D_BOOLEAN"))
            values.append(QStringLiteral("0"));
        else if (type == 35 || type == 12 || type == 13)   // timestamp, date, time
            values.append(QStringLiteral("CURRENT_TIMESTAMP"));
        else if (type == 14 || type == 37)   // char, varchar
            values.append(QLatin1Char('\'') + NewGUID().left(static_cast<int>(meta.AsInt64(3))) + QLatin1Char('\''));
        else
            values.append(QStringLiteral("1"));
    }
    meta.Close();
    // Given columns follow the defaulted ones and are bound as named parameters, such as :C_ID.
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        columns.append(it.key());
        values.append(QLatin1Char(':') + it.key());
    }
    TFIBQuery insert(ADatabase, transaction.Get());
    insert.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(ATarget, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        insert.ParamByName(it.key()).SetValue(it.value());
    insert.ExecQuery();
    // Commits only when the transaction is owned here; a caller's transaction stays open.
    transaction.Done();
}

qint64 TSchemaTestSupport::Exec(TFIBDatabase *ADatabase, const QString &ASQL)
{
    TFIBTransaction transaction(ADatabase);
    transaction.StartTransaction();
    TFIBQuery query(ADatabase, &transaction);
    query.SetSQL(ASQL);
    query.ExecQuery();
    // The row count is read before the query is closed and committed.
    const qint64 rows = query.RowsAffected();
    query.Close();
    transaction.Commit();
    return rows;
}

QVariant TSchemaTestSupport::Scalar(TFIBDatabase *ADatabase, const QString &ASQL)
{
    TFIBTransaction transaction(ADatabase);
    transaction.StartTransaction();
    TFIBQuery query(ADatabase, &transaction);
    query.SetSQL(ASQL);
    query.ExecQuery();
    QVariant value;
    // An empty result leaves an invalid QVariant.
    if (!query.Eof())
        value = query.FieldValue(0);
    query.Close();
    transaction.Commit();
    return value;
}

QStringList TSchemaTestSupport::Column(TFIBDatabase *ADatabase, const QString &ASQL)
{
    TFIBTransaction transaction(ADatabase);
    transaction.StartTransaction();
    TFIBQuery query(ADatabase, &transaction);
    query.SetSQL(ASQL);
    query.ExecQuery();
    QStringList values;
    for (; !query.Eof(); query.Next())
        values.append(query.AsString(0).trimmed());
    query.Close();
    transaction.Commit();
    return values;
}

QString TSchemaTestSupport::NewGUID()
{
    // Returns the 38-character braced form in uppercase.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
