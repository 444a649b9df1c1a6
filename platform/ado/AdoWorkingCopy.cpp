/*
 * Keeps an in-memory SQLite database as the working copy of an Access data file. LoadFile fills it
 * either from a Jet file read through mdbtools, creating each user table and inserting its rows,
 * or from a saved SQLite image, and SaveToFile writes the serialised image back. Every statement
 * reaches SQLite through Run, which prepares it, binds the parameters, steps through it and
 * collects the rows. Execute and Query pass Access SQL through the translator first, while Insert,
 * Update, Delete and the schema readers build SQLite text directly with quoted names. Nested
 * transactions are numbered savepoints counted by FTransactionLevel, and an image is loaded only
 * while no transaction is active.
 */
#include "platform/ado/AdoWorkingCopy.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/AdoSqlTranslator.h"
#include "platform/core/DateTime.h"
#include "platform/core/SafeSave.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <mdbtools.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace
{
// The DateValue SQL function drops the time fraction of a day number, so 36526.75 gives 36526, and
// NULL stays NULL. trunc rounds toward zero, which matches the way days before the base count
// their time away from zero: -1.5 gives -1.
void AdoDateValue(sqlite3_context *AContext, int AArgc, sqlite3_value **AArgv)
{
    if (AArgc != 1 || sqlite3_value_type(AArgv[0]) == SQLITE_NULL) {
        sqlite3_result_null(AContext);
        return;
    }
    sqlite3_result_double(AContext, std::trunc(sqlite3_value_double(AArgv[0])));
}

QString AdoQuoteName(const QString &AName)
{
    QString name = AName;
    // Doubles embedded double quotes so any name becomes a single quoted identifier: a"b becomes
    // "a""b".
    name.replace(u'"', QStringLiteral("\"\""));
    return u'"' + name + u'"';
}

// The working-copy type of a Jet column (a text column's size counts bytes:
// two a character in Jet 4, one in Jet 3).
QString AdoTypeOfJetColumn(const MdbColumn *AColumn, bool AJet3)
{
    switch (AColumn->col_type) {
    case MDB_BOOL: return QStringLiteral("YESNO_INT");
    case MDB_BYTE: return QStringLiteral("TINYINT");
    case MDB_INT: return QStringLiteral("SMALLINT");
    case MDB_LONGINT: return QStringLiteral("INT");
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: return QStringLiteral("FLOAT");
    case MDB_DATETIME: return QStringLiteral("DATETIME_REAL");
    // A Jet 4 size of 100 bytes gives VARCHAR(50), and the max turns a size of 0 into VARCHAR(1).
    case MDB_TEXT: return QStringLiteral("VARCHAR(%1)").arg(std::max(1, AJet3 ? AColumn->col_size : AColumn->col_size / 2));
    case MDB_MEMO: return QStringLiteral("MEMO_TEXT");
    // Every other type, OLE and binary included, is kept as a blob.
    default: return QStringLiteral("IMAGE_BLOB");
    }
}

// The value of a fetched Jet column, from the text mdbtools rendered.
QVariant AdoJetValue(MdbHandle *AMdb, MdbColumn *AColumn, const QByteArray &AText, int ALength)
{
    // OLE and binary values are read in full through mdbtools, not from the bound text buffer. The
    // block mdb_ole_read_full returns is copied into the QByteArray and then freed.
    if (AColumn->col_type == MDB_OLE || AColumn->col_type == MDB_BINARY) {
        if (ALength <= 0 && AColumn->cur_value_len <= 0)
            return QVariant();
        size_t size = 0;
        void *data = mdb_ole_read_full(AMdb, AColumn, &size);
        QByteArray bytes(static_cast<const char *>(data), static_cast<qsizetype>(size));
        free(data);
        return bytes;
    }
    // An empty rendering becomes NULL, except in yes/no columns, which always give a value.
    if (ALength <= 0 && AColumn->col_type != MDB_BOOL)
        return QVariant();
    const QString text = QString::fromUtf8(AText.constData(), ALength);
    switch (AColumn->col_type) {
    // True is kept as -1 and false as 0, the same values Run binds for a bool.
    case MDB_BOOL: return text.trimmed() == QLatin1String("1") ? -1 : 0;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return text.toLongLong();
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: return text.toDouble();
    case MDB_DATETIME: {
        // Read as a wall-clock time: also one the local zone skips.
        const QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!TDateTimeConv::HasWallTime(when))
            return QVariant();
        return TDateTimeConv::FromQDateTime(when);
    }
    default: return text;
    }
}

// Closes the mdbtools handle at scope exit unless the handle has been set to nullptr.
struct TMdbCloser
{
    MdbHandle *Handle;
    ~TMdbCloser()
    {
        if (Handle)
            mdb_close(Handle);
    }
};

// The Access file opened by mdbtools with its catalogue read; nullptr for a
// file that is no readable Access file.
MdbHandle *AdoOpenJetCatalog(const QString &AFileName)
{
    // mdbtools reads pages without checking the file's length: a file
    // shorter than its header page is refused here.
    if (QFileInfo(AFileName).size() < 4096)
        return nullptr;
    TMdbCloser mdb{mdb_open(QFile::encodeName(AFileName).constData(), MDB_NOFLAGS)};
    if (!mdb.Handle)
        return nullptr;
    mdb_set_date_fmt(mdb.Handle, "%Y-%m-%d %H:%M:%S");
    // A catalogue that cannot be read also counts as an unreadable file, and the closer releases
    // the handle.
    if (!mdb_read_catalog(mdb.Handle, MDB_TABLE))
        return nullptr;
    // Hands the handle to the caller and clears it in the closer, so the closer does not close it.
    return std::exchange(mdb.Handle, nullptr);
}
} // namespace

// A new copy is an empty in-memory database with DateValue registered.
TAdoWorkingCopy::TAdoWorkingCopy()
{
    OpenDb();
}

void TAdoWorkingCopy::OpenDb()
{
    // ":memory:" gives a private database that is gone once closed; its content lasts only through
    // Image or SaveToFile.
    if (sqlite3_open(":memory:", &FDb) != SQLITE_OK)
        throw EAdoError(QStringLiteral("The working copy cannot be created."));
    // A saved copy read back is outside input: its schema may not call
    // functions with side effects nor write the engine's own tables.
    sqlite3_db_config(FDb, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(FDb, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    CreateFunctions();
}

TAdoWorkingCopy::~TAdoWorkingCopy()
{
    sqlite3_close(FDb);
}

void TAdoWorkingCopy::CreateFunctions()
{
    // Registered with exactly one argument and as deterministic, so Access SQL such as
    // DateValue(x) runs in queries and indexes.
    sqlite3_create_function(FDb, "DateValue", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &AdoDateValue, nullptr,
                            nullptr);
}

void TAdoWorkingCopy::LoadJetFile(const QString &AFileName)
{
    const QString invalid = QStringLiteral("'%1' is not a readable Access file.").arg(AFileName);
    TMdbCloser mdb{AdoOpenJetCatalog(AFileName)};
    if (!mdb.Handle)
        throw EAdoInvalidFile(invalid);
    // The whole load runs inside one savepoint, so a failure in any table removes every table and
    // row already copied.
    Execute(QStringLiteral("SAVEPOINT load_jet"));
    try {
        for (unsigned int i = 0; i < mdb.Handle->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb.Handle->catalog, i));
            // Only user tables are copied; other catalogue objects and system tables are skipped.
            if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
                continue;
            MdbTableDef *table = mdb_read_table(entry);
            if (!table)
                throw EAdoInvalidFile(invalid);
            mdb_read_columns(table);
            QStringList definitions;
            QStringList names;
            for (unsigned int c = 0; c < table->num_cols; ++c) {
                auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
                const QString name = QString::fromUtf8(column->name);
                names << name;
                definitions << AdoQuoteName(name) + u' ' + AdoTypeOfJetColumn(column, IS_JET3(mdb.Handle));
            }
            const QString tableName = QString::fromUtf8(entry->object_name);
            Execute(QStringLiteral("CREATE TABLE ") + AdoQuoteName(tableName) + u'(' + definitions.join(u',') + u')');
            // Each column gets a buffer of 200000 bytes plus one terminating byte. On each fetch,
            // mdbtools writes the rendered text into it and the length into "lengths".
            const int bindSize = 200000;
            mdb_set_bind_size(mdb.Handle, bindSize);
            QList<QByteArray> buffers(static_cast<qsizetype>(table->num_cols), QByteArray(bindSize + 1, '\0'));
            QList<int> lengths(static_cast<qsizetype>(table->num_cols), 0);
            // mdb_bind_column numbers columns from 1.
            for (unsigned int c = 0; c < table->num_cols; ++c)
                mdb_bind_column(table, static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
            mdb_rewind_table(table);
            while (mdb_fetch_row(table)) {
                QList<QPair<QString, QVariant>> values;
                for (unsigned int c = 0; c < table->num_cols; ++c) {
                    auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
                    values.append({names[c], AdoJetValue(mdb.Handle, column, buffers[c], lengths[c])});
                }
                // Each row becomes one parameterised INSERT, with names and values in table column
                // order.
                Insert(tableName, values);
            }
            mdb_free_tabledef(table);
        }
        Execute(QStringLiteral("RELEASE load_jet"));
    } catch (...) {
        // The rollback undoes only this load, and the release then ends the savepoint before the
        // exception is rethrown.
        Execute(QStringLiteral("ROLLBACK TO load_jet"));
        Execute(QStringLiteral("RELEASE load_jet"));
        throw;
    }
}

bool TAdoWorkingCopy::IsReadableJetFile(const QString &AFileName)
{
    const TMdbCloser mdb{AdoOpenJetCatalog(AFileName)};
    return mdb.Handle != nullptr;
}

bool TAdoWorkingCopy::IsImageHeader(const QByteArray &AHead)
{
    // The 16-byte header of a SQLite database file, the terminating zero byte included.
    static const QByteArray header("SQLite format 3", 16);
    return AHead.startsWith(header);
}

void TAdoWorkingCopy::LoadFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EAdoInvalidFile(QStringLiteral("'%1' cannot be read.").arg(AFileName));
    // A file that does not start with the SQLite header is tried as a Jet file, which LoadJetFile
    // reopens by name.
    if (!IsImageHeader(file.peek(16))) {
        file.close();
        LoadJetFile(AFileName);
        return;
    }
    LoadImage(file.readAll());
}

QByteArray TAdoWorkingCopy::Image()
{
    sqlite3_int64 size = 0;
    // With flags 0, SQLite returns a new copy that must be freed with sqlite3_free, which happens
    // after it is copied into the QByteArray.
    unsigned char *data = sqlite3_serialize(FDb, "main", &size, 0);
    if (!data)
        throw EAdoError(QStringLiteral("The working copy cannot be saved."));
    QByteArray image(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    sqlite3_free(data);
    return image;
}

void TAdoWorkingCopy::LoadImage(const QByteArray &AImage)
{
    const QString invalid = QStringLiteral("The data is no readable working copy.");
    // Replacing the main database would drop any open savepoints, so loading is refused while one
    // is active.
    if (FTransactionLevel != 0)
        throw EAdoError(QStringLiteral("The working copy is in a transaction."));
    if (!IsImageHeader(AImage))
        throw EAdoInvalidFile(invalid);
    // The buffer comes from sqlite3_malloc64 because SQLITE_DESERIALIZE_FREEONCLOSE hands it to
    // SQLite, which frees it on close, and RESIZEABLE lets SQLite grow it.
    auto *buffer = static_cast<unsigned char *>(sqlite3_malloc64(static_cast<sqlite3_uint64>(AImage.size())));
    if (!buffer)
        throw EAdoError(QStringLiteral("Out of memory."));
    memcpy(buffer, AImage.constData(), static_cast<size_t>(AImage.size()));
    if (sqlite3_deserialize(FDb, "main", buffer, AImage.size(), AImage.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        throw EAdoInvalidFile(invalid);
    try {
        // quick_check must return exactly one row reading "ok". A damaged image gives other rows,
        // or an EAdoError from Run.
        const TResult check = Query(QStringLiteral("PRAGMA quick_check"));
        if (check.Rows.size() != 1 || check.Rows.first().value(0).toString() != QLatin1String("ok"))
            throw EAdoInvalidFile(invalid);
    } catch (const EAdoError &) {
        // Nothing of a damaged image stays.
        sqlite3_close(FDb);
        FDb = nullptr;
        // A fresh empty copy with DateValue replaces it, so the object stays usable after the
        // failure.
        OpenDb();
        throw EAdoInvalidFile(invalid);
    }
}

void TAdoWorkingCopy::SaveToFile(const QString &AFileName)
{
    // The image is taken before the file is touched, so a failure to serialise leaves the file as
    // it was.
    TSafeSave::WriteFile(AFileName, Image());
}

void TAdoWorkingCopy::Run(const QString &ASQL, const QVariantList &AParams, TResult *AResult, int *AChanged)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = ASQL.toUtf8();
    // Only the first statement of ASQL is prepared; with a null tail pointer, any text after it is
    // ignored.
    if (sqlite3_prepare_v2(FDb, sql.constData(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw EAdoError(QString::fromUtf8(sqlite3_errmsg(FDb)) + QStringLiteral(" (") + ASQL + u')');
    // Finalises the statement on every exit, the throws below included.
    struct TFinalize
    {
        sqlite3_stmt *S;
        ~TFinalize() { sqlite3_finalize(S); }
    } finalize{statement};
    for (int i = 0; i < AParams.size(); ++i) {
        const QVariant &value = AParams[i];
        // Parameters bind by position from 1. Invalid or null variants bind NULL, a bool binds -1
        // or 0, and any type not listed binds as its text.
        if (!value.isValid() || value.isNull()) {
            sqlite3_bind_null(statement, i + 1);
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob64(statement, i + 1, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::Bool) {
            sqlite3_bind_int(statement, i + 1, value.toBool() ? -1 : 0);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            sqlite3_bind_double(statement, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                   value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong) {
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text64(statement, i + 1, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    const int columns = sqlite3_column_count(statement);
    if (AResult) {
        for (int c = 0; c < columns; ++c) {
            // Declared types map back to Access types, so a DATETIME_REAL column reports DATETIME.
            // A column with no declared type, such as an expression, gets an empty type.
            const char *declared = sqlite3_column_decltype(statement, c);
            AResult->Columns.append({QString::fromUtf8(sqlite3_column_name(statement, c)),
                                     declared ? TAdoSqlTranslator::AccessTypeOf(QString::fromUtf8(declared))
                                              : QString()});
        }
    }
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            break;
        // Any step result other than a row or done, a constraint failure for example, throws, and
        // the finaliser still runs.
        if (step != SQLITE_ROW)
            throw EAdoError(QString::fromUtf8(sqlite3_errmsg(FDb)) + QStringLiteral(" (") + ASQL + u')');
        // Without AResult the statement is still stepped to the end, so its writes complete.
        if (!AResult)
            continue;
        QVariantList row;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER: row << static_cast<qint64>(sqlite3_column_int64(statement, c)); break;
            case SQLITE_FLOAT: row << sqlite3_column_double(statement, c); break;
            case SQLITE_TEXT:
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                                         sqlite3_column_bytes(statement, c));
                break;
            case SQLITE_BLOB:
                row << QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, c)),
                                  sqlite3_column_bytes(statement, c));
                break;
            default: row << QVariant(); break;
            }
        }
        AResult->Rows.append(row);
    }
    // sqlite3_changes counts the rows of the most recent INSERT, UPDATE or DELETE, so after any
    // other statement it reports the count left from that earlier one.
    if (AChanged)
        *AChanged = sqlite3_changes(FDb);
}

int TAdoWorkingCopy::Execute(const QString &ASQL)
{
    // A constraint change is not run: it is kept in FIgnoredStatements and reports 0 changed rows.
    if (TAdoSqlTranslator::IsIgnoredConstraintStatement(ASQL)) {
        FIgnoredStatements << ASQL;
        return 0;
    }
    int changed = 0;
    Run(TAdoSqlTranslator::Translate(ASQL), {}, nullptr, &changed);
    return changed;
}

TAdoWorkingCopy::TResult TAdoWorkingCopy::Query(const QString &ASQL)
{
    TResult result;
    Run(TAdoSqlTranslator::Translate(ASQL), {}, &result, nullptr);
    return result;
}

void TAdoWorkingCopy::Insert(const QString &ATableName, const QList<QPair<QString, QVariant>> &AValues)
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (const auto &value : AValues) {
        names << AdoQuoteName(value.first);
        marks << QStringLiteral("?");
        params << value.second;
    }
    // Names are quoted and values go as parameters, so no value is spliced into the SQL text.
    Run(QStringLiteral("INSERT INTO ") + AdoQuoteName(ATableName) + u'(' + names.join(u',') + QStringLiteral(") VALUES(") +
            marks.join(u',') + u')',
        params, nullptr, nullptr);
}

int TAdoWorkingCopy::Update(const QString &ATableName, const QList<QPair<QString, QVariant>> &AKeys,
                            const QList<QPair<QString, QVariant>> &AValues)
{
    // With nothing to set, no statement runs and the result is 0 changed rows.
    if (AValues.isEmpty())
        return 0;
    QStringList sets;
    QStringList wheres;
    QVariantList params;
    // The parameter order follows the text: all SET values first, then the key values.
    for (const auto &value : AValues) {
        sets << AdoQuoteName(value.first) + QStringLiteral("=?");
        params << value.second;
    }
    for (const auto &key : AKeys) {
        wheres << AdoQuoteName(key.first) + QStringLiteral("=?");
        params << key.second;
    }
    int changed = 0;
    // An empty AKeys leaves out the WHERE, so every row of the table is updated.
    Run(QStringLiteral("UPDATE ") + AdoQuoteName(ATableName) + QStringLiteral(" SET ") + sets.join(u',') +
            (wheres.isEmpty() ? QString() : QStringLiteral(" WHERE ") + wheres.join(QStringLiteral(" AND "))),
        params, nullptr, &changed);
    return changed;
}

int TAdoWorkingCopy::Delete(const QString &ATableName, const QList<QPair<QString, QVariant>> &AKeys)
{
    QStringList wheres;
    QVariantList params;
    for (const auto &key : AKeys) {
        wheres << AdoQuoteName(key.first) + QStringLiteral("=?");
        params << key.second;
    }
    int changed = 0;
    // As in Update, an empty AKeys leaves out the WHERE and deletes every row.
    Run(QStringLiteral("DELETE FROM ") + AdoQuoteName(ATableName) +
            (wheres.isEmpty() ? QString() : QStringLiteral(" WHERE ") + wheres.join(QStringLiteral(" AND "))),
        params, nullptr, &changed);
    return changed;
}

void TAdoWorkingCopy::BeginTransaction()
{
    // Level 1 opens savepoint t1 and level 2 opens t2; each name matches the level at which it is
    // later closed.
    Execute(QStringLiteral("SAVEPOINT t%1").arg(++FTransactionLevel));
}

void TAdoWorkingCopy::CommitTransaction()
{
    if (FTransactionLevel == 0)
        throw EAdoError(QStringLiteral("No transaction is active."));
    // Releasing the innermost savepoint merges its changes into the enclosing one, and the level
    // then drops by one.
    Execute(QStringLiteral("RELEASE t%1").arg(FTransactionLevel--));
}

void TAdoWorkingCopy::RollbackTransaction()
{
    if (FTransactionLevel == 0)
        throw EAdoError(QStringLiteral("No transaction is active."));
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE follows to end it.
    Execute(QStringLiteral("ROLLBACK TO t%1").arg(FTransactionLevel));
    Execute(QStringLiteral("RELEASE t%1").arg(FTransactionLevel--));
}

QStringList TAdoWorkingCopy::TableNames()
{
    QStringList names;
    for (const QVariantList &row :
         Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")).Rows)
        names << row.value(0).toString();
    return names;
}

QList<TAdoWorkingCopy::TColumn> TAdoWorkingCopy::TableColumns(const QString &ATableName)
{
    QList<TColumn> columns;
    TResult info;
    Run(QStringLiteral("PRAGMA table_info(") + AdoQuoteName(ATableName) + u')', {}, &info, nullptr);
    for (const QVariantList &row : info.Rows)
        columns.append({row.value(1).toString(), TAdoSqlTranslator::AccessTypeOf(row.value(2).toString())});
    return columns;
}
