/*
 * Implements a data set that runs a SELECT, and any further statements, and reads every row into
 * memory. It can also write changed rows back as generated INSERT, UPDATE and DELETE statements.
 * Opening prepares the query, builds field definitions from its columns (cached on the query as a
 * shape), and loads rows through LoadRowsOf, which decodes common types straight from the row
 * buffer. Writes map each field to a column of the update table through ColumnOf. They bind values
 * positionally in the order the ? marks appear, and run in the update transaction or in a short
 * one of their own.
 */
#include "platform/fibplus/FIBDataSet.h"

#include "platform/core/PlatformTexts.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QRegularExpression>

#include <ibase.h>

#include <cstring>

namespace {

// A column name as SQL text: plain upper-case names as they are, others quoted.
QString SqlName(const QString &AName)
{
    // Example: C_ID stays C_ID, while My "x" becomes "My ""x""", with inner quotes doubled.
    if (IsPlainIdentifier(AName) && AName == AName.toUpper())
        return AName;
    QString quoted = AName;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

// The fields a data set makes of a statement's columns, kept with the statement.
struct TFIBDataSetShape
{
    TFieldDefs FieldDefs;
    // Index-aligned with FieldDefs: entry i holds the source column and table of field i.
    QStringList ColumnNames;
    QStringList ColumnTables;
};

TFIBDataSet::TFIBDataSet() : FQuery(std::make_unique<TFIBQuery>())
{
    // Matches the default kind, dkReader.
    SetReadOnly(true);
}

TFIBDataSet::~TFIBDataSet()
{
    // Rows go before the query they came from.
    Close();
}

void TFIBDataSet::SetDatabase(TFIBDatabase *ADatabase)
{
    FDatabase = ADatabase;
    FQuery->SetDatabase(ADatabase);
}

void TFIBDataSet::SetTransaction(TFIBTransaction *ATransaction)
{
    FTransaction = ATransaction;
    FQuery->SetTransaction(ATransaction);
}

void TFIBDataSet::SetSelectSQL(const QString &ASQL)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot change the SQL of an open data set"));
    FSelectSQL = ASQL;
    FMoreSelectSQL.clear();
    FStructureOnly = false;
    FQuery->SetSQL(ASQL);
}

void TFIBDataSet::SetMoreSelectSQL(const QStringList &ASQLs)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot change the SQL of an open data set"));
    FMoreSelectSQL = ASQLs;
}

void TFIBDataSet::SetKind(TFIBDataSetKind AKind)
{
    FKind = AKind;
    SetReadOnly(AKind == TFIBDataSetKind::dkReader);
}

void TFIBDataSet::InternalInitFieldDefs()
{
    // Preparing here means field definitions exist before any row is fetched, also for
    // StructureOnly.
    FQuery->Prepare();
    if (!FQuery->IsSelect())
        throw EFIBComponentError(QStringLiteral("The SQL of a data set must be a SELECT"));
    // The shape is built once per prepared query and reused by later opens and refreshes.
    if (!FQuery->Shape()) {
        auto shape = std::make_shared<TFIBDataSetShape>();
        for (const TFIBColumn &column : FQuery->Columns()) {
            // Three columns named ID give fields ID, ID_1 and ID_2. A name already taken by a
            // later column's suffix moves on to the next number.
            QString name = column.Name;
            // A name repeated by a join gets a number.
            for (int n = 1; shape->FieldDefs.IndexOf(name) >= 0; ++n)
                name = column.Name + QLatin1Char('_') + QString::number(n);
            shape->FieldDefs.Add(name, column.FieldType(), column.FieldSize(), !column.Nullable);
            shape->ColumnNames.append(column.FieldName);
            shape->ColumnTables.append(column.Relation);
        }
        FQuery->SetShape(std::move(shape));
    }
    const TFIBDataSetShape &shape = *FQuery->Shape();
    // The field definitions are copied, so the data set does not share them with the cached shape.
    FieldDefs() = shape.FieldDefs;
    FColumnNames = shape.ColumnNames;
    FColumnTables = shape.ColumnTables;
}

void TFIBDataSet::InternalLoadRows()
{
    // With StructureOnly on, no statement runs and the data set opens empty.
    if (!FStructureOnly)
        LoadRows();
}

void TFIBDataSet::LoadRows()
{
    // All statements load inside one BeginLoad/EndLoad, so their rows form one result.
    BeginLoad();
    LoadRowsOf(*FQuery);
    for (const QString &sql : std::as_const(FMoreSelectSQL)) {
        TFIBQuery more(FDatabase, FTransaction);
        more.SetSQL(sql);
        more.Prepare();
        // The check compares only the number of columns; rows are decoded with each statement's
        // own columns.
        if (more.Columns().size() != FQuery->Columns().size())
            throw EFIBComponentError(QStringLiteral("The statements of a data set give different columns"));
        LoadRowsOf(more);
    }
    EndLoad();
}

void TFIBDataSet::LoadRowsOf(TFIBQuery &AQuery)
{
    // The argument false passes to ExecQuery; rows are then fetched one at a time with FetchRow.
    AQuery.ExecQuery(false);
    const std::vector<TFIBColumn> &columns = AQuery.Columns();
    const int count = static_cast<int>(columns.size());
    Firebird::IAttachment *attachment = FDatabase->CheckAttachment();
    Firebird::ITransaction *transaction = FTransaction->CheckTransaction();
    // The common column kinds are read straight from the message buffer;
    // texts go to the row packer as views of the buffer (it copies them).
    enum class TPlan { Int32, Int64, Varying, Timestamp, Other };
    // The plan is fixed once per statement, so the per-row loop only switches on it and falls back
    // to Decode for anything else.
    std::vector<TPlan> plans(count, TPlan::Other);
    for (int i = 0; i < count; ++i) {
        const TFIBColumn &column = columns[i];
        if (column.Type == SQL_LONG && column.Scale == 0)
            plans[i] = TPlan::Int32;
        else if (column.Type == SQL_INT64 && column.Scale == 0)
            plans[i] = TPlan::Int64;
        else if (column.Type == SQL_VARYING && column.FieldType() == TFieldType::ftString)
            plans[i] = TPlan::Varying;
        else if (column.Type == SQL_TIMESTAMP)
            plans[i] = TPlan::Timestamp;
    }
    // One list is reused for every row, so each slot is overwritten or reset per column.
    QList<Variant> values(count);
    Variant *value = values.data();
    try {
        while (AQuery.FetchRow()) {
            const unsigned char *buffer = AQuery.RowBuffer();
            for (int i = 0; i < count; ++i) {
                const TFIBColumn &column = columns[i];
                short isNull;
                std::memcpy(&isNull, buffer + column.NullOffset, sizeof(isNull));
                if (isNull) {
                    // Resetting only a non-null slot avoids building a new empty Variant for each
                    // null.
                    if (!value[i].isNull())
                        value[i] = Variant();
                    continue;
                }
                const unsigned char *data = buffer + column.Offset;
                switch (plans[i]) {
                case TPlan::Int32: {
                    qint32 v;
                    std::memcpy(&v, data, sizeof(v));
                    value[i].setValue(v);
                    break;
                }
                case TPlan::Int64: {
                    qint64 v;
                    std::memcpy(&v, data, sizeof(v));
                    value[i].setValue(v);
                    break;
                }
                case TPlan::Varying: {
                    unsigned short length;
                    std::memcpy(&length, data, sizeof(length));
                    // The bytes are not copied here. The view is valid only until the next fetch,
                    // which is why LoadRow must take its copy before then.
                    value[i].setValue(QByteArray::fromRawData(reinterpret_cast<const char *>(data + 2), length));
                    break;
                }
                case TPlan::Timestamp: {
                    int date;
                    unsigned time;
                    std::memcpy(&date, data, sizeof(date));
                    std::memcpy(&time, data + 4, sizeof(time));
                    // A timestamp is stored as a TDateTime double, the same as the stored form of
                    // Decode.
                    value[i].setValue(TFIBValues::FromIscTimestamp(date, time));
                    break;
                }
                case TPlan::Other:
                    value[i] = TFIBValues::Decode(column, buffer, attachment, transaction, TFIBValueForm::Stored);
                    break;
                }
            }
            // LoadRow is called once per fetched row, with the values in column order.
            LoadRow(values);
        }
    } catch (...) {
        // The query is closed whether loading ends normally or by an exception, so a failed load
        // leaves no open cursor.
        AQuery.Close();
        throw;
    }
    AQuery.Close();
}

void TFIBDataSet::InternalClose()
{
    FQuery->Close();
}

void TFIBDataSet::Refresh()
{
    // The data set must be in browse mode; pending edits are not reloaded over.
    CheckBrowseMode();
    const int recNo = RecNo();
    DisableControls();
    try {
        Close();
        Open();
        // A row number beyond the new row count, such as 7 when only 5 rows remain, leaves the
        // position where Open put it.
        if (recNo > 0 && recNo <= RecordCount())
            SetRecNo(recNo);
    } catch (...) {
        // Controls are re-enabled on both paths, so a failed reopen does not leave them frozen.
        EnableControls();
        throw;
    }
    EnableControls();
}

QStringList TFIBDataSet::KeyFieldList() const
{
    QStringList result;
    // "ID; NAME,,X" gives ID, NAME and X. Empty and blank pieces are dropped.
    for (const QString &name : FKeyFields.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            result.append(name.trimmed());
    return result;
}

void TFIBDataSet::CheckUpdateTable() const
{
    if (FUpdateTableName.trimmed().isEmpty())
        throw EFIBComponentError(QStringLiteral("Data set has no update table"));
    // At least one field must map to the update table, or no statement could name a column.
    for (int i = 0; i < FColumnNames.size(); ++i)
        if (!ColumnOf(i).isEmpty())
            return;
    throw EFIBComponentError(QStringLiteral("No field of the data set comes from table '%1'").arg(FUpdateTableName));
}

// The first mapped field's relation is used, so the table keeps the engine's spelling even when
// UpdateTableName differs in case.
QString TFIBDataSet::UpdateTableSql() const
{
    // The table's name as the engine spells it.
    for (int i = 0; i < FColumnTables.size(); ++i)
        if (!ColumnOf(i).isEmpty())
            return SqlName(FColumnTables[i]);
    // Reached only when no field maps to the update table.
    return SqlName(FUpdateTableName.trimmed());
}

QString TFIBDataSet::ColumnOf(int AFieldIndex) const
{
    // Indexes past the statement's columns, and expressions, have no column.
    if (AFieldIndex >= FColumnNames.size() || FColumnNames[AFieldIndex].isEmpty())
        return QString();
    // Table names compare case-insensitively, so "clients" matches a relation reported as CLIENTS.
    return FColumnTables[AFieldIndex].compare(FUpdateTableName.trimmed(), Qt::CaseInsensitive) == 0
        ? FColumnNames[AFieldIndex]
        : QString();
}

TFIBParam TFIBDataSet::WriteParam(TField *AField, bool AOldValue) const
{
    TFIBParam param;
    const TFieldType type = AField->DataType();
    const bool dateTime = type == TFieldType::ftDateTime || type == TFieldType::ftDate || type == TFieldType::ftTime;
    // Only current, non-null date and time values are bound through SetAsDateTime; old values and
    // nulls go through SetValue.
    if (dateTime && !AOldValue && !AField->IsNull())
        param.SetAsDateTime(AField->AsDateTime());
    else
        param.SetValue(AOldValue ? AField->OldValue() : AField->Value());
    return param;
}

qint64 TFIBDataSet::RunWrite(const QString &ASQL, const QList<TFIBParam> &AValues, bool AExpectRow)
{
    // The update transaction wins; otherwise the read transaction is used.
    TFIBTransaction *transaction = FUpdateTransaction ? FUpdateTransaction : FTransaction;
    if (!transaction)
        throw EFIBComponentError(QStringLiteral("Data set has no update transaction"));
    // A transaction that is not running is started here in read-write mode, and it is committed or
    // rolled back before returning.
    const bool own = !transaction->InTransaction();
    if (own) {
        transaction->SetMode(TFIBTransactionMode::tmReadWrite);
        transaction->StartTransaction();
    }
    try {
        TFIBQuery query(FDatabase, transaction);
        query.SetParamCheck(false);
        query.SetSQL(ASQL);
        query.Prepare();
        // Parameters bind by position, so AValues must follow the order of the ? marks: SET values
        // first, then key values.
        for (int i = 0; i < AValues.size(); ++i) {
            if (AValues[i].IsDateTime())
                query.Param(i).SetAsDateTime(AValues[i].Value().toDouble());
            else
                query.Param(i).SetValue(AValues[i].Value());
        }
        query.ExecQuery();
        const qint64 rows = query.RowsAffected();
        // No affected row means the row was changed or deleted since it was read, or its key no
        // longer matches. The error rolls back the transaction started here.
        if (AExpectRow && rows == 0)
            throw EDatabaseError(TPlatformTexts::RecordChangedByAnotherUser());
        query.Close();
        if (own)
            transaction->Commit();
        return rows;
    } catch (...) {
        // A transaction started here is rolled back; one already running is left for its owner.
        if (own)
            transaction->SafeRollback();
        throw;
    }
}

QStringList TFIBDataSet::KeyConditions(bool AOldValues, QList<TFIBParam> &AValues)
{
    QStringList where;
    for (const QString &key : KeyFieldList()) {
        TField *field = FieldByName(key);
        // A key field that is not an update-table column is matched by its field name instead.
        const QString column = ColumnOf(field->Index());
        where.append(SqlName(column.isEmpty() ? field->FieldName() : column) + QStringLiteral("=?"));
        // Old values find the row as it was read; current values are used when the key is taken as
        // it stands.
        AValues.append(WriteParam(field, AOldValues));
    }
    // A write without a key would touch every row, so it is refused.
    if (where.isEmpty())
        throw EFIBComponentError(QStringLiteral("Data set has no key fields"));
    return where;
}

int TFIBDataSet::UpdateCurrentRow(const QList<int> &AFieldIndexes)
{
    if (State() != TDataSetState::dsInsert && State() != TDataSetState::dsEdit)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    QList<TFIBParam> values;
    QStringList sets;
    for (int index : AFieldIndexes) {
        const QString column = ColumnOf(index);
        if (column.isEmpty())
            continue;
        sets.append(SqlName(column) + QStringLiteral("=?"));
        values.append(WriteParam(Fields().Field(index), false));
    }
    // Nothing ran; the caller sees -1 rather than a row count.
    if (sets.isEmpty())
        return -1;
    // Current key values are used here, unlike InternalPostRow, which uses the stored ones.
    const QStringList where = KeyConditions(false, values);
    return static_cast<int>(RunWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                         .arg(UpdateTableSql(), sets.join(QLatin1Char(',')),
                                              where.join(QStringLiteral(" AND "))),
                                     values, false));
}

void TFIBDataSet::WriteInsert(const QList<int> &AFieldIndexes)
{
    CheckUpdateTable();
    QList<TFIBParam> values;
    QStringList names;
    QStringList marks;
    for (int index : AFieldIndexes) {
        const QString column = ColumnOf(index);
        if (column.isEmpty())
            continue;
        names.append(SqlName(column));
        marks.append(QStringLiteral("?"));
        values.append(WriteParam(Fields().Field(index), false));
    }
    const QString table = UpdateTableSql();
    // With no writable column, the row gets the table's defaults only.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')),
                                                              marks.join(QLatin1Char(',')));
    RunWrite(sql, values, false);
}

void TFIBDataSet::InsertCurrentRow()
{
    if (State() != TDataSetState::dsInsert && State() != TDataSetState::dsEdit)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    QList<int> filled;
    // Null fields are left out, so their columns take the table's defaults.
    for (int i = 0; i < FieldCount(); ++i)
        if (!Fields().Field(i)->IsNull())
            filled.append(i);
    WriteInsert(filled);
}

void TFIBDataSet::InternalPostRow(const TDataSetRowChange &AChange)
{
    // Reader and offline data sets keep changes in memory only.
    if (FKind != TFIBDataSetKind::dkOnline)
        return;
    if (AChange.Kind == TRowChangeKind::rckInsert) {
        // The changed fields of the new row become the inserted columns.
        WriteInsert(AChange.ChangedFields);
        return;
    }
    CheckUpdateTable();
    const QString table = UpdateTableSql();
    QList<TFIBParam> values;
    QStringList sets;
    for (int index : AChange.ChangedFields) {
        const QString column = ColumnOf(index);
        if (column.isEmpty())
            continue;
        sets.append(SqlName(column) + QStringLiteral("=?"));
        values.append(WriteParam(Fields().Field(index), false));
    }
    // No changed field belongs to the update table, so no statement runs.
    if (sets.isEmpty())
        return;
    // Old key values let the UPDATE find the row even when a key field itself was changed.
    const QStringList where = KeyConditions(true, values);
    // true: the update must hit a row, or it raises.
    RunWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                 .arg(table, sets.join(QLatin1Char(',')), where.join(QStringLiteral(" AND "))),
             values, true);
}

void TFIBDataSet::InternalDeleteRow(const TDataSetRowChange &AChange)
{
    (void)AChange;
    if (FKind != TFIBDataSetKind::dkOnline)
        return;
    CheckUpdateTable();
    QList<TFIBParam> values;
    // Keys are taken from the stored values, so the row as read is deleted.
    const QStringList where = KeyConditions(true, values);
    RunWrite(QStringLiteral("DELETE FROM %1 WHERE %2").arg(UpdateTableSql(), where.join(QStringLiteral(" AND "))),
             values, true);
}
