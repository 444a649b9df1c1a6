/*
 * Runs one SQL statement through the engine's object interface. SetSQL turns ":Name" markers into
 * "?" and maps each "?" to a TFIBParam through FSlots. Prepare takes a statement from the
 * database's cache or prepares a new one, then reads its input and output columns. ExecQuery
 * writes the parameter values into an input message and either opens a cursor or executes once;
 * Next and FetchRow then fill FOutBuffer, which the field readers decode. Unprepare hands a
 * reusable statement back to the database's cache, keyed by its UTF-8 text, and frees any other.
 * While attached, the query is listed in its database's FQueries.
 */
#include "platform/fibplus/FIBQuery.h"

#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBSQLParser.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace {

constexpr unsigned CharSetUtf8 = 4;

bool IsTextType(unsigned AType)
{
    return AType == SQL_TEXT || AType == SQL_VARYING;
}

// A text goes in the declared parameter itself: a VARCHAR or CHAR that holds
// its bytes (a CHAR is padded with blanks, as the engine pads it).
bool FitsAsDeclared(const TFIBColumn &AColumn, const QByteArray &ABytes)
{
    // Only text columns can fit, and the test counts UTF-8 bytes: a 10-byte text fits a column of
    // Length 10, while an 11-byte one makes BuildInput retype the slot.
    return IsTextType(AColumn.Type) && static_cast<unsigned>(ABytes.size()) <= AColumn.Length;
}

bool IsTextVariant(const Variant &AValue)
{
    // A QByteArray is not treated as text here, so bytes given for a numeric parameter go through
    // the numeric conversions instead of being sent as VARCHAR.
    const int id = AValue.typeId();
    return id == QMetaType::QString || id == QMetaType::QChar;
}

template<typename T>
void WriteAs(unsigned char *AData, T AValue)
{
    // memcpy writes at any offset of the message buffer without alignment or aliasing trouble, in
    // host byte order.
    std::memcpy(AData, &AValue, sizeof(T));
}

TDateTime VariantToDateTime(const Variant &AValue, const QString &AName)
{
    switch (AValue.typeId()) {
    case QMetaType::QDate: return TDateTimeConv::FromQDate(AValue.toDate());
    case QMetaType::QDateTime: return TDateTimeConv::FromQDateTime(AValue.toDateTime());
    // A bare time becomes a fraction of a day with no date part: 06:00 is 21600000 ms / 86400000 =
    // 0.25.
    case QMetaType::QTime: return AValue.toTime().msecsSinceStartOfDay() / 86400000.0;
    default: break;
    }
    // Any other value is read as a day count, such as a plain TDateTime number. A text that is no
    // number raises EConvertError.
    bool ok = false;
    const double value = AValue.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("Parameter '%1': value is no date").arg(AName));
    return value;
}

qint64 VariantToScaled(const Variant &AValue, int AScale, const QString &AName)
{
    bool ok = false;
    const int id = AValue.typeId();
    // Floating values are scaled and then rounded. With scale -2, 3.14159 * 100 = 314.159 rounds
    // to 314.
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double v = AValue.toDouble() * double(TFIBValues::Pow10(-AScale));
        // The bound keeps the rounded value inside the qint64 range (about 9.22e18) and also
        // rejects NaN and infinities.
        if (!std::isfinite(v) || std::fabs(v) > 9.2e18)
            throw EConvertError(QStringLiteral("Parameter '%1': value out of range").arg(AName));
        return std::llround(v);
    }
    const qint64 v = id == QMetaType::Bool ? (AValue.toBool() ? 1 : 0) : AValue.toLongLong(&ok);
    if (id != QMetaType::Bool && !ok)
        throw EConvertError(QStringLiteral("Parameter '%1': value is no number").arg(AName));
    // For scale 0 the factor is 1, so the check is skipped. With scale -2 the factor is 100 and 5
    // becomes 500. The limits are divided rather than v multiplied, so that the test itself cannot
    // overflow.
    const qint64 factor = TFIBValues::Pow10(-AScale);
    if (factor > 1 && (v > std::numeric_limits<qint64>::max() / factor || v < std::numeric_limits<qint64>::min() / factor))
        throw EConvertError(QStringLiteral("Parameter '%1': value out of range").arg(AName));
    return v * factor;
}

// The order matters: byte arrays pass unchanged. A SetAsDateTime value holds a plain double, so
// only the flag lets it be formatted as a timestamp text. A QDateTime goes through TDateTime so
// that both produce the same text form.
QByteArray VariantToBytes(const Variant &AValue, bool AIsDateTime)
{
    if (AValue.typeId() == QMetaType::QByteArray)
        return AValue.toByteArray();
    if (AIsDateTime)
        return TDateTimeConv::ToQDateTime(AValue.toDouble()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    if (AValue.typeId() == QMetaType::QDateTime)
        return TDateTimeConv::ToQDateTime(TDateTimeConv::FromQDateTime(AValue.toDateTime()))
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
            .toUtf8();
    if (AValue.typeId() == QMetaType::Bool)
        return AValue.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    return AValue.toString().toUtf8();
}

} // namespace

// FDatabase starts null so that SetDatabase sees a change and registers the query in the
// database's FQueries.
TFIBQuery::TFIBQuery(TFIBDatabase *ADatabase, TFIBTransaction *ATransaction)
    : FDatabase(nullptr), FTransaction(ATransaction)
{
    SetDatabase(ADatabase);
}

TFIBQuery::~TFIBQuery()
{
    // Runs while FDatabase is still set, so a reusable statement goes back to that database's
    // cache before the query leaves its list.
    Unprepare();
    if (FDatabase)
        FDatabase->FQueries.removeOne(this);
}

void TFIBQuery::SetDatabase(TFIBDatabase *ADatabase)
{
    if (ADatabase != FDatabase) {
        // Unprepare runs while FDatabase is still the old database, so a statement prepared on its
        // attachment returns to its own cache.
        Unprepare();
        if (FDatabase)
            FDatabase->FQueries.removeOne(this);
        FDatabase = ADatabase;
        if (FDatabase)
            FDatabase->FQueries.append(this);
    }
}

void TFIBQuery::SetTransaction(TFIBTransaction *ATransaction)
{
    if (ATransaction != FTransaction) {
        // Only the result is closed; the statement stays prepared across the change of
        // transaction.
        Close();
        FTransaction = ATransaction;
    }
}

void TFIBQuery::SetSQL(const QString &ASQL)
{
    // Runs even for the same text. ParseParams rebuilds FParams, so all values set before are
    // lost.
    Unprepare();
    FSQL = ASQL;
    ParseParams();
}

void TFIBQuery::SetParamCheck(bool AValue)
{
    // Setting the same value keeps the prepared statement and the parameter values.
    if (AValue == FParamCheck)
        return;
    Unprepare();
    FParamCheck = AValue;
    ParseParams();
}

void TFIBQuery::ParseParams()
{
    FParams.clear();
    FSlots.clear();
    QStringList names;
    // The parser adds one entry to names per "?" of the translated text, empty for a positional
    // one. With ParamCheck off, names stays empty and Prepare supplies the parameters.
    FTranslatedSQL = FParamCheck ? TFIBSQLParser::TranslateParams(FSQL, names) : FSQL;
    for (const QString &name : names) {
        // Named repeats share one TFIBParam: "a = :X or b = :X" gives names [X, X], one parameter
        // and FSlots [0, 0]. Unnamed entries are never merged, so each "?" gets its own parameter.
        int index = -1;
        if (!name.isEmpty())
            for (int i = 0; i < static_cast<int>(FParams.size()); ++i)
                if (FParams[i].Name().compare(name, Qt::CaseInsensitive) == 0) {
                    index = i;
                    break;
                }
        if (index < 0) {
            FParams.emplace_back(name);
            index = static_cast<int>(FParams.size()) - 1;
        }
        FSlots.push_back(index);
    }
}

void TFIBQuery::Prepare()
{
    // Already prepared: nothing happens, not even a check of the database or the transaction.
    if (FStatement)
        return;
    if (!FDatabase)
        throw EFIBComponentError(QStringLiteral("Query has no database"));
    if (!FTransaction)
        throw EFIBComponentError(QStringLiteral("Query has no transaction"));
    if (FSQL.trimmed().isEmpty())
        throw EFIBComponentError(QStringLiteral("Query has no SQL text"));
    IAttachment *attachment = FDatabase->CheckAttachment();
    ITransaction *transaction = FTransaction->CheckTransaction();
    QByteArray text = FTranslatedSQL.toUtf8();
    TFIBDatabase::TPreparedStatement cached;
    // A cached statement brings its metadata, columns and Shape with it, so nothing is read from
    // the engine. Reuses counts how often it came back.
    if (FDatabase->TakeCachedStatement(text, cached)) {
        FStatement = cached.Statement;
        FStatementType = cached.Type;
        FInMeta = cached.InMeta;
        FOutMeta = cached.OutMeta;
        FInColumns = std::move(cached.InColumns);
        FColumns = std::move(cached.Columns);
        FShape = std::move(cached.Shape);
        FStatementText = std::move(text);
        FStatementReuses = cached.Reuses + 1;
    } else {
        TFIBStatus status;
        IStatement *statement = attachment->prepare(&status, transaction, static_cast<unsigned>(text.size()), text.constData(), 3,
                                                    IStatement::PREPARE_PREFETCH_METADATA);
        status.Check();
        // Counts and the trace are only for fresh prepares; a cache hit reaches neither.
        ++FDatabase->FStatementCounts.Prepared;
        if (FDatabase->FStatementTrace)
            FDatabase->FStatementTrace(FSQL, TFIBDatabase::TStatementEvent::sePrepared);
        // Set before the metadata calls, so the catch below can hand the statement to Unprepare
        // for freeing.
        FStatement = statement;
        FStatementText = std::move(text);
        FStatementReuses = 0;
        try {
            FStatementType = static_cast<int>(FStatement->getType(&status));
            status.Check();
            FInMeta = FStatement->getInputMetadata(&status);
            status.Check();
            FOutMeta = FStatement->getOutputMetadata(&status);
            status.Check();
            FInColumns = TFIBColumn::FromMetadata(FInMeta);
            FColumns = TFIBColumn::FromMetadata(FOutMeta);
        } catch (...) {
            // Type 0 makes Reusable false, so Unprepare frees this half-read statement instead of
            // caching it.
            FStatementType = 0;   // never kept for reuse
            Unprepare();
            throw;
        }
    }
    // Covers cached and fresh statements alike.
    try {
        TFIBStatus status;
        FOutLength = FOutMeta->getMessageLength(&status);
        status.Check();
        // "?" the text did not show (procedural statements): unnamed parameters.
        const int count = static_cast<int>(FInColumns.size());
        // A mismatch replaces every parameter, named ones and their values included. With
        // ParamCheck off and a procedure taking 2 inputs, names is empty, so 2 unnamed parameters
        // are made for slots 0 and 1.
        if (static_cast<int>(FSlots.size()) != count) {
            FParams.clear();
            FSlots.clear();
            for (int i = 0; i < count; ++i) {
                FParams.emplace_back(QString());
                FSlots.push_back(i);
            }
        }
    } catch (...) {
        FStatementType = 0;   // never kept for reuse
        Unprepare();
        throw;
    }
}

bool TFIBQuery::Reusable() const
{
    // Only these statement types go to the cache, and only while the database is connected; DDL
    // and every other type are freed.
    switch (FStatementType) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
    case isc_info_sql_stmt_exec_procedure:
    case isc_info_sql_stmt_savepoint:
        return FDatabase && FDatabase->Connected();
    default:
        return false;
    }
}

void TFIBQuery::FreeInput()
{
    // FInMeta belongs to the statement and goes with it, so only a rebuilt copy is released here.
    if (FInMetaUsed && FInMetaUsed != FInMeta)
        FInMetaUsed->release();
    FInMetaUsed = nullptr;
}

void TFIBQuery::Unprepare()
{
    // The cursor is closed first, then the input metadata freed. The statement, its text,
    // metadata, columns and Shape are then moved into one package for the cache.
    Close();
    FreeInput();
    TFIBDatabase::TPreparedStatement prepared;
    prepared.SQL = std::move(FStatementText);
    prepared.Reuses = FStatementReuses;
    prepared.Statement = FStatement;
    prepared.Type = FStatementType;
    prepared.InMeta = FInMeta;
    prepared.OutMeta = FOutMeta;
    prepared.InColumns = std::move(FInColumns);
    prepared.Columns = std::move(FColumns);
    prepared.Shape = std::move(FShape);
    if (FStatement && Reusable())
        FDatabase->CacheStatement(std::move(prepared));
    else
        TFIBDatabase::FreeStatement(prepared);
    // FParams is untouched, so parameter values survive Unprepare; only the statement state is
    // reset.
    FStatement = nullptr;
    FInMeta = FOutMeta = nullptr;
    FStatementText.clear();
    FShape.reset();
    FInColumns.clear();
    FColumns.clear();
    FStatementType = 0;
}

bool TFIBQuery::IsSelect() const
{
    return FStatementType == isc_info_sql_stmt_select || FStatementType == isc_info_sql_stmt_select_for_upd;
}

TFIBParam &TFIBQuery::Param(int AIndex)
{
    // An index past the known parameters triggers Prepare, but only inside an active transaction.
    // This lets the positional parameters of procedural text be reached before ExecQuery; the
    // index is then checked against the possibly grown count.
    if (AIndex >= ParamCount() && !FStatement && FDatabase && FTransaction && FTransaction->InTransaction())
        Prepare();
    CheckIndex(AIndex, ParamCount());
    return FParams[AIndex];
}

TFIBParam *TFIBQuery::FindParam(const QString &AName)
{
    // Unnamed parameters are skipped, so only ":Name" parameters can be found, ignoring case.
    for (TFIBParam &param : FParams)
        if (!param.Name().isEmpty() && param.Name().compare(AName, Qt::CaseInsensitive) == 0)
            return &param;
    return nullptr;
}

TFIBParam &TFIBQuery::ParamByName(const QString &AName)
{
    TFIBParam *param = FindParam(AName);
    if (!param)
        throw EFIBComponentError(QStringLiteral("Parameter '%1' not found").arg(AName));
    return *param;
}

void TFIBQuery::BuildInput()
{
    FreeInput();
    const int count = static_cast<int>(FInColumns.size());
    // Without inputs, the statement's own metadata is used and the buffer is empty, so ExecQuery
    // passes no input message.
    if (count == 0) {
        FInMetaUsed = FInMeta;
        FInBuffer.clear();
        return;
    }
    // Texts longer than the declared size, texts for other types and values
    // of untyped parameters travel as VARCHAR of their own length.
    std::vector<QByteArray> texts(count);
    std::vector<bool> asText(count, false);
    bool rebuild = false;
    // First pass: decides which values go as text. These are values for text columns, for untyped
    // (SQL_NULL) slots, and QString or QChar values for non-blob columns. A QString "42" for an
    // INTEGER slot goes as text for the engine to convert. NULL values keep the declared type.
    for (int i = 0; i < count; ++i) {
        const TFIBColumn &column = FInColumns[i];
        const TFIBParam &param = FParams[FSlots[i]];
        const Variant &value = param.Value();
        if (value.isNull())
            continue;
        const bool textType = IsTextType(column.Type);
        if (textType || column.Type == SQL_NULL || (column.Type != SQL_BLOB && IsTextVariant(value))) {
            texts[i] = VariantToBytes(value, param.IsDateTime());
            asText[i] = true;
            if (!FitsAsDeclared(column, texts[i]))
                rebuild = true;
        }
    }
    // Offsets come from this copy, which is replaced by the rebuilt metadata's columns when slots
    // change type.
    std::vector<TFIBColumn> columns = FInColumns;
    TFIBStatus status;
    if (rebuild) {
        IMetadataBuilder *builder = FInMeta->getBuilder(&status);
        status.Check();
        try {
            for (int i = 0; i < count; ++i) {
                if (!asText[i])
                    continue;
                const TFIBColumn &column = FInColumns[i];
                // A text that fits keeps its declared slot; only the ones that do not fit are
                // retyped.
                if (FitsAsDeclared(column, texts[i]))
                    continue;
                // The slot becomes a VARCHAR of the text's exact byte length, at least 1 so that
                // an empty text still gets a length. Text columns keep their charset; others get
                // UTF-8, the encoding VariantToBytes produces. For example, "abcdef" for a
                // VARCHAR(4) becomes a 6-byte VARCHAR.
                builder->setType(&status, i, SQL_VARYING + 1);
                builder->setSubType(&status, i, 0);
                builder->setScale(&status, i, 0);
                builder->setLength(&status, i, std::max<unsigned>(1, static_cast<unsigned>(texts[i].size())));
                builder->setCharSet(&status, i, IsTextType(column.Type) ? column.CharSet : CharSetUtf8);
                status.Check();
            }
            FInMetaUsed = builder->getMetadata(&status);
            status.Check();
        } catch (...) {
            builder->release();
            throw;
        }
        builder->release();
        // The rebuilt message has its own offsets and lengths, so the columns are read again from
        // it.
        columns = TFIBColumn::FromMetadata(FInMetaUsed);
    } else {
        FInMetaUsed = FInMeta;
    }
    const unsigned length = FInMetaUsed->getMessageLength(&status);
    status.Check();
    // The buffer is zero-filled to the message's length; slots of NULL values stay zero.
    FInBuffer.assign(length, 0);
    unsigned char *buffer = FInBuffer.data();
    IAttachment *attachment = FDatabase->CheckAttachment();
    ITransaction *transaction = FTransaction->CheckTransaction();
    for (int i = 0; i < count; ++i) {
        const TFIBColumn &column = columns[i];
        const TFIBParam &param = FParams[FSlots[i]];
        const Variant &value = param.Value();
        // Unnamed parameters are named by their 1-based position in error messages.
        const QString name = param.Name().isEmpty() ? QString::number(i + 1) : param.Name();
        if (value.isNull()) {
            // -1 in the null indicator marks NULL and 0 a value; both are written for every slot.
            WriteAs<short>(buffer + column.NullOffset, -1);
            continue;
        }
        WriteAs<short>(buffer + column.NullOffset, 0);
        unsigned char *data = buffer + column.Offset;
        switch (column.Type) {
        case SQL_VARYING: {
            const QByteArray &bytes = texts[i];
            if (static_cast<unsigned>(bytes.size()) > column.Length)
                throw EConvertError(QStringLiteral("Parameter '%1': text too long").arg(name));
            // A VARCHAR slot holds a 2-byte length followed by the bytes.
            WriteAs<unsigned short>(data, static_cast<unsigned short>(bytes.size()));
            std::memcpy(data + 2, bytes.constData(), bytes.size());
            break;
        }
        case SQL_TEXT: {
            const QByteArray &bytes = texts[i];
            // A CHAR slot is blank-filled before the copy. A text longer than Length was retyped
            // to VARCHAR above, so the copy here is whole.
            std::memset(data, ' ', column.Length);
            std::memcpy(data, bytes.constData(), std::min<size_t>(bytes.size(), column.Length));
            break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            // Integer slots carry the column's scale: 12.34 for a scale -2 SMALLINT becomes 1234,
            // while 40000 for scale 0 exceeds the short range and raises.
            const qint64 v = VariantToScaled(value, column.Scale, name);
            if (column.Type == SQL_SHORT) {
                if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
                    throw EConvertError(QStringLiteral("Parameter '%1': value out of range").arg(name));
                WriteAs<short>(data, static_cast<short>(v));
            } else if (column.Type == SQL_LONG) {
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    throw EConvertError(QStringLiteral("Parameter '%1': value out of range").arg(name));
                WriteAs<int>(data, static_cast<int>(v));
            } else {
                WriteAs<qint64>(data, v);
            }
            break;
        }
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            bool ok = false;
            const double v = value.toDouble(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("Parameter '%1': value is no number").arg(name));
            // A FLOAT slot takes the double narrowed to float, with no range check.
            if (column.Type == SQL_FLOAT)
                WriteAs<float>(data, static_cast<float>(v));
            else
                WriteAs<double>(data, v);
            break;
        }
        case SQL_BOOLEAN:
            *data = value.toBool() ? 1 : 0;
            break;
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP: {
            int date = 0;
            unsigned time = 0;
            // Dates and times go through the engine's date and time encoding. DATE writes only the
            // date part, TIME only the time, and TIMESTAMP the date followed by the time at offset
            // 4.
            TFIBValues::ToIscTimestamp(VariantToDateTime(value, name), date, time);
            if (column.Type == SQL_TYPE_DATE) {
                WriteAs<int>(data, date);
            } else if (column.Type == SQL_TYPE_TIME) {
                WriteAs<unsigned>(data, time);
            } else {
                WriteAs<int>(data, date);
                WriteAs<unsigned>(data + 4, time);
            }
            break;
        }
        case SQL_BLOB: {
            // Any value, a date or a number included, is turned into bytes, written as a blob, and
            // the result written into the slot.
            const QByteArray bytes = VariantToBytes(value, param.IsDateTime());
            TFIBValues::WriteBlob(attachment, transaction, bytes, data);
            break;
        }
        default:
            throw EFIBComponentError(QStringLiteral("Parameter '%1': unsupported type %2").arg(name).arg(column.Type));
        }
    }
}

void TFIBQuery::ExecQuery()
{
    // The parameterless form leaves the query on its first row.
    ExecQuery(true);
}

void TFIBQuery::ExecQuery(bool AFetchFirst)
{
    Prepare();
    // Closes the previous result, which also resets Eof and the single-row state.
    Close();
    // Kept statements would hold the objects a schema change alters.
    if (FStatementType == isc_info_sql_stmt_ddl)
        FDatabase->FreeStatementCache();
    BuildInput();
    ++FDatabase->FStatementCounts.Executed;
    if (FDatabase->FStatementTrace)
        FDatabase->FStatementTrace(FSQL, TFIBDatabase::TStatementEvent::seExecuted);
    // The output message is made when the statement first runs: a statement
    // prepared only for its columns (an empty holder's) needs none.
    if (FOutBuffer.size() != FOutLength)
        FOutBuffer.assign(FOutLength, 0);
    ITransaction *transaction = FTransaction->CheckTransaction();
    TFIBStatus status;
    FRowsAffected = 0;
    // With no inputs a null message is passed, matching the empty buffer BuildInput left.
    void *inBuffer = FInBuffer.empty() ? nullptr : FInBuffer.data();
    if (IsSelect()) {
        FCursor = FStatement->openCursor(&status, transaction, FInMetaUsed, inBuffer, FOutMeta, 0);
        status.Check();
        FEof = false;
        // Next fetches through FetchRow and sets Eof when there is no row. Without AFetchFirst,
        // the caller drives FetchRow itself.
        if (AFetchFirst)
            Next();
        return;
    }
    // A non-SELECT runs once. Output values, such as those of a procedure, land in FOutBuffer.
    const bool hasOutput = !FColumns.empty();
    FStatement->execute(&status, transaction, FInMetaUsed, inBuffer, hasOutput ? FOutMeta : nullptr,
                        hasOutput ? FOutBuffer.data() : nullptr);
    status.Check();
    FRowsAffected = static_cast<qint64>(FStatement->getAffectedRecords(&status));
    if (status.Failed()) {
        // The statement ran, its count was not had: a lost connection is no
        // count of 0 (a caller would take the row it changed for gone).
        const EFIBError error = EFIBError::FromStatus(status.Get());
        status.Clear();
        if (error.IsLostConnection())
            throw error;
        // Any other failure to read the count is taken as 0 rows.
        FRowsAffected = 0;
    }
    // Output values form one row. FSingleRow lets the following Next end it without any cursor.
    if (hasOutput) {
        FHasRow = true;
        FSingleRow = true;
        FEof = false;
    } else {
        FEof = true;
    }
}

bool TFIBQuery::FetchRow()
{
    if (!FCursor)
        return false;
    // The status object is made once and reused by every fetch of the query.
    if (!FFetchStatus)
        FFetchStatus = std::make_unique<TFIBStatus>();
    TFIBStatus &status = *FFetchStatus;
    const int rc = FCursor->fetchNext(status.Get(), FOutBuffer.data());
    if (rc == IStatus::RESULT_OK) {
        FHasRow = true;
        return true;
    }
    // On an error the status is cleared for the next fetch, the cursor closed, and the error
    // raised.
    if (status.Failed()) {
        const EFIBError error = EFIBError::FromStatus(status.Get());
        status.Clear();
        Close();
        throw error;
    }
    // At the end of the rows the cursor is closed; when closing fails, the cursor is released
    // instead, and either way it is dropped.
    FHasRow = false;
    FEof = true;
    FCursor->close(status.Get());
    if (status.Failed()) {
        status.Clear();
        FCursor->release();
    }
    FCursor = nullptr;
    return false;
}

void TFIBQuery::Next()
{
    // The one row of an executed statement is consumed by the first Next after ExecQuery.
    if (FSingleRow) {
        FSingleRow = false;
        FHasRow = false;
        FEof = true;
        return;
    }
    if (!FCursor) {
        FHasRow = false;
        FEof = true;
        return;
    }
    // Eof follows FetchRow directly, so it turns true only once a fetch finds no row.
    FEof = !FetchRow();
}

void TFIBQuery::Close()
{
    if (FCursor) {
        TFIBStatus status;
        FCursor->close(&status);
        // As in FetchRow: a cursor whose close fails is released instead.
        if (status.Failed())
            FCursor->release();
        FCursor = nullptr;
    }
    FHasRow = false;
    FSingleRow = false;
    FEof = true;
}

QString TFIBQuery::FieldName(int AIndex) const
{
    CheckIndex(AIndex, FieldCount());
    return FColumns[AIndex].Name;
}

int TFIBQuery::FieldIndex(const QString &AName) const
{
    // The first match wins, ignoring case.
    for (int i = 0; i < FieldCount(); ++i)
        if (FColumns[i].Name.compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TFIBQuery::CheckColumn(int AIndex) const
{
    CheckIndex(AIndex, FieldCount());
    // After the end of the rows FHasRow is false, so reading a field raises instead of returning
    // stale buffer data.
    if (!FHasRow)
        throw EFIBComponentError(QStringLiteral("Query has no current row"));
}

bool TFIBQuery::IsNull(int AIndex) const
{
    CheckColumn(AIndex);
    short flag;
    // memcpy reads the indicator at any offset of the row buffer without alignment trouble.
    std::memcpy(&flag, FOutBuffer.data() + FColumns[AIndex].NullOffset, sizeof(flag));
    return flag != 0;
}

Variant TFIBQuery::FieldValue(int AIndex, TFIBValueForm AForm) const
{
    CheckColumn(AIndex);
    return TFIBValues::Decode(FColumns[AIndex], FOutBuffer.data(), FDatabase->CheckAttachment(),
                              FTransaction->CheckTransaction(), AForm);
}

Variant TFIBQuery::FieldValue(int AIndex) const
{
    return FieldValue(AIndex, TFIBValueForm::Public);
}

Variant TFIBQuery::FieldValue(const QString &AName) const
{
    const int index = FieldIndex(AName);
    if (index < 0)
        throw EFIBComponentError(QStringLiteral("Field '%1' not found").arg(AName));
    return FieldValue(index);
}

QString TFIBQuery::AsString(int AIndex) const
{
    const Variant value = FieldValue(AIndex);
    // Byte values are read as UTF-8 text.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

qint64 TFIBQuery::AsInt64(int AIndex) const
{
    return FieldValue(AIndex).toLongLong();
}

double TFIBQuery::AsFloat(int AIndex) const
{
    return FieldValue(AIndex).toDouble();
}

bool TFIBQuery::AsBoolean(int AIndex) const
{
    return FieldValue(AIndex).toBool();
}

TDateTime TFIBQuery::AsDateTime(int AIndex) const
{
    // The stored form is read as a day count, and NULL gives 0.0 rather than raising.
    const Variant value = FieldValue(AIndex, TFIBValueForm::Stored);
    return value.isNull() ? 0.0 : value.toDouble();
}

QByteArray TFIBQuery::AsBytes(int AIndex) const
{
    const Variant value = FieldValue(AIndex, TFIBValueForm::Stored);
    return value.toByteArray();
}
