#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/TObject.h"
#include "platform/core/Variant.h"
#include "platform/fibplus/FIBColumn.h"
#include "platform/fibplus/FIBParam.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TFIBDatabase;
class TFIBTransaction;
class TFIBStatus;
struct TFIBDataSetShape;

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

// One SQL statement on a database and transaction. Values travel only as
// parameters: "?" in the text, or ":Name" (found by name ignoring case; one
// name may appear several times). ExecQuery runs it; a SELECT (or a procedure
// with output values) is then on its first row, Eof when there is none, and
// Next moves on.
class TFIBQuery : public TObject
{
public:
    TFIBQuery(TFIBDatabase *ADatabase = nullptr, TFIBTransaction *ATransaction = nullptr);
    ~TFIBQuery() override;
    TFIBQuery(const TFIBQuery &) = delete;
    TFIBQuery &operator=(const TFIBQuery &) = delete;

    TFIBDatabase *Database() const { return FDatabase; }
    void SetDatabase(TFIBDatabase *ADatabase);
    TFIBTransaction *Transaction() const { return FTransaction; }
    void SetTransaction(TFIBTransaction *ATransaction);

    const QString &SQL() const { return FSQL; }
    // Unprepares; parameters are those of the new text, all NULL.
    void SetSQL(const QString &ASQL);
    // Off: ":name" in the text is left alone (procedural code, scripts).
    bool ParamCheck() const { return FParamCheck; }
    void SetParamCheck(bool AValue);

    void Prepare();
    void Unprepare();
    bool Prepared() const { return FStatement != nullptr; }
    // isc_info_sql_stmt_xxx of the prepared statement.
    int StatementType() const { return FStatementType; }
    bool IsSelect() const;

    // --- Parameters (known from the text before Prepare; the "?" ones after it)
    int ParamCount() const { return static_cast<int>(FParams.size()); }
    TFIBParam &Param(int AIndex);
    // EFIBComponentError "Parameter '%s' not found".
    TFIBParam &ParamByName(const QString &AName);
    TFIBParam *FindParam(const QString &AName);

    // --- Running
    void ExecQuery();
    // Closes the result; the statement stays prepared. Never raises.
    void Close();
    bool Open() const { return FHasRow || FCursor != nullptr; }
    bool Eof() const { return FEof; }
    void Next();
    // Rows inserted, updated or deleted by the last run.
    qint64 RowsAffected() const { return FRowsAffected; }

    // --- The current row
    int FieldCount() const { return static_cast<int>(FColumns.size()); }
    const std::vector<TFIBColumn> &Columns() const { return FColumns; }
    QString FieldName(int AIndex) const;
    // -1 when absent; names ignore case.
    int FieldIndex(const QString &AName) const;
    bool IsNull(int AIndex) const;
    // The public form (see TFIBValueForm); EFIBComponentError without a current row.
    Variant FieldValue(int AIndex) const;
    Variant FieldValue(const QString &AName) const;
    // The value decoded in another form (a data set's stored form, say).
    Variant FieldValue(int AIndex, TFIBValueForm AForm) const;
    QString AsString(int AIndex) const;
    qint64 AsInt64(int AIndex) const;
    double AsFloat(int AIndex) const;
    bool AsBoolean(int AIndex) const;
    TDateTime AsDateTime(int AIndex) const;
    QByteArray AsBytes(int AIndex) const;

    // Moves to the next row and answers false at the end, without Eof's
    // one-row lookahead: the loop of a loader (ExecQuery then FetchRow ...)
    // reads rows straight from RowBuffer. Only after ExecQuery with AFetch false.
    void ExecQuery(bool AFetchFirst);
    bool FetchRow();
    const unsigned char *RowBuffer() const { return FOutBuffer.data(); }

    // What a data set derived from the prepared statement's columns; it stays
    // with the statement while the statement is kept for reuse.
    const std::shared_ptr<const TFIBDataSetShape> &Shape() const { return FShape; }
    void SetShape(std::shared_ptr<const TFIBDataSetShape> AShape) { FShape = std::move(AShape); }

private:
    friend class TFIBDatabase;
    void ParseParams();
    void CheckColumn(int AIndex) const;
    void BuildInput();
    void FreeInput();
    void FetchInto();
    // Whether the statement may serve the next query of the same text.
    bool Reusable() const;

    TFIBDatabase *FDatabase;
    TFIBTransaction *FTransaction;
    QString FSQL;
    QString FTranslatedSQL;
    bool FParamCheck = true;

    std::vector<TFIBParam> FParams;
    std::vector<int> FSlots;      // "?" of the translated text -> FParams index

    Firebird::IStatement *FStatement = nullptr;
    QByteArray FStatementText;    // the prepared text, the key of the database's statement cache
    int FStatementReuses = 0;     // how often the statement came from the cache
    std::shared_ptr<const TFIBDataSetShape> FShape;
    Firebird::IResultSet *FCursor = nullptr;
    Firebird::IMessageMetadata *FInMeta = nullptr;
    Firebird::IMessageMetadata *FOutMeta = nullptr;
    Firebird::IMessageMetadata *FInMetaUsed = nullptr;   // owned when it differs from FInMeta
    std::vector<TFIBColumn> FInColumns;
    std::vector<TFIBColumn> FColumns;
    std::vector<unsigned char> FInBuffer;
    std::vector<unsigned char> FOutBuffer;
    unsigned FOutLength = 0;  // of the prepared statement's output message
    std::unique_ptr<TFIBStatus> FFetchStatus;   // reused by every fetch
    int FStatementType = 0;
    bool FHasRow = false;
    bool FEof = true;
    bool FSingleRow = false;
    qint64 FRowsAffected = 0;
};
