/*
 * Provides the parts every engine connection shares. Open and Close wrap the engine's DoOpen and
 * DoClose, a per-table cache holds structure data sets, queued procedures run when the outermost
 * transaction ends, "?" parameters are bound as literals, and default SQL literal and LIKE syntax
 * is supplied. Engine subclasses run the statements and report transaction ends through
 * NestedTransactionRolledBack and OutermostTransactionEnded, which run the procedures queued by
 * CallWhenTransactionEnds. StructureDataSet fills the cache on a table's first use, Open and Close
 * empty it, and CreateDataHolder and GetTableColumns read from it. VarToSQL picks a literal method
 * by variant type, and BindParamsAsLiterals calls it for each parameter.
 */
#include "persistence/connection/KwConnectionBase.h"

#include "foundation/collections/KwHashStrObjMap.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/VariantKind.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QMetaType>

#include <cmath>
#include <utility>

namespace {

// "0.0#" with "." as the decimal separator: one or two decimals, rounded.
// QString::number formats without regard to any locale.
QString FormatFloatSQL(double AValue)
{
    // NaN and infinities have no SQL literal and raise EConvertError before any formatting.
    if (!std::isfinite(AValue))
        throw EConvertError(QStringLiteral("%1 is not a valid floating point value for SQL")
                                .arg(QString::number(AValue)));
    // Two decimals, then one trailing zero dropped: 1.5 gives "1.50" then "1.5", 2 gives "2.00"
    // then "2.0", and 1.25 stays "1.25"; at least one decimal always remains.
    QString text = QString::number(AValue, 'f', 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // A small negative value such as -0.001 rounds to "-0.00", is chopped to "-0.0" and is written
    // as "0.0".
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

// Blanks and control characters off both ends.
QString TrimControls(const QString &AText)
{
    qsizetype begin = 0;
    qsizetype end = AText.size();
    // Code units up to 32 (space and the C0 control characters) count as blank; an all-blank text
    // gives an empty string.
    while (begin < end && AText.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && AText.at(end - 1).unicode() <= 32)
        --end;
    return AText.mid(begin, end - begin);
}

bool AcceptsField(TFieldType AType, TGetTableColumnsKind AKind)
{
    // The text-column kinds take string and memo fields, or string fields only; a kind outside the
    // switch gives false.
    switch (AKind) {
    case gtckAll:
        return true;
    case gtckAllExcludeBlob:
        return AType != TFieldType::ftBlob;
    case gtckAllTextColumns:
        return AType == TFieldType::ftString || AType == TFieldType::ftMemo;
    case gtckAllTextColumnsExcludeMemo:
        return AType == TFieldType::ftString;
    }
    return false;
}

} // namespace

TkwConnectionBase::TkwConnectionBase()
    : FDataHolders(TkwHashStrObjMap::Create(true, false))
{
}

TkwConnectionBase::~TkwConnectionBase() = default;

void TkwConnectionBase::Open(const QString &ADataSource, const QString &AUserName, const QString &APassword,
                             bool AExclusive)
{
    // The cache is emptied before DoOpen so that structures read from the previously open database
    // are not reused for the new one.
    ClearDataHolders();
    DoOpen(ADataSource, AUserName, APassword, AExclusive);
}

void TkwConnectionBase::Close()
{
    ClearDataHolders();
    // Pending procedures are dropped without being called, before DoClose, so nothing DoClose
    // reports can run them.
    FTransactionEndProcs.clear();
    DoClose();
}

bool TkwConnectionBase::CallWhenTransactionEnds(TTransactionEndProc AProc)
{
    if (!AProc || !InTransaction())
        return false;
    // Procedures run in the order they were registered; each entry starts unmarked and is marked
    // only by nested rollbacks after this point.
    FTransactionEndProcs.append({std::move(AProc), false});
    return true;
}

void TkwConnectionBase::NestedTransactionRolledBack()
{
    // Only entries registered so far are marked: register A, roll back a nested level, register B,
    // commit the outer transaction, and A is told true while B is told false.
    for (TPendingTransactionEnd &pending : FTransactionEndProcs)
        pending.RolledBack = true;
}

void TkwConnectionBase::OutermostTransactionEnded(bool ARolledBack)
{
    // Taken first: a procedure may start and end a transaction of its own.
    const QList<TPendingTransactionEnd> pending = std::exchange(FTransactionEndProcs, {});
    for (const TPendingTransactionEnd &entry : pending) {
        try {
            // A procedure is told rolled back when the whole transaction was, or when a nested
            // rollback marked it.
            entry.Proc(ARolledBack || entry.RolledBack);
        } catch (...) {
            // The transaction has ended whatever a listener makes of it.
        }
    }
}

void TkwConnectionBase::ClearDataHolders()
{
    FDataHolders->Clear();
}

IDataSetSourcePtr TkwConnectionBase::ExecuteQuery(const QString &ASQL, TkwDataSetType ADataSetType)
{
    switch (ADataSetType) {
    case dstReader:
        return ExecuteReader(ASQL);
    case dstOffline:
        return ExecuteOffline(ASQL);
    case dstOnline:
        return ExecuteOnline(ASQL);
    }
    return nullptr;
}

IDataSetSourcePtr TkwConnectionBase::ExecuteQueryParts(const QStringList &ASQLs, TkwDataSetType ADataSetType)
{
    // No statements give nullptr; a single statement is a plain ExecuteQuery.
    if (ASQLs.isEmpty())
        return nullptr;
    IDataSetSourcePtr result = ExecuteQuery(ASQLs.first(), ADataSetType);
    if (!result || ASQLs.size() == 1)
        return result;
    // The rows of the later statements (read as readers) are appended as
    // stored rows: an online result writes them back like its own rows when
    // they are posted or deleted later, and loading them writes nothing.
    TDataSet *target = result->DataSet();
    // One values list as wide as the first result is reused for every row, and every later
    // statement must give the same number of columns. For example, three statements giving 10, 4
    // and 0 rows end as one result of 14 rows, in statement order.
    const int fieldCount = target->FieldCount();
    QList<Variant> values(fieldCount);
    // EndLoad follows BeginLoad on failure too, before the error is passed on; rows of parts read
    // before the failure stay appended.
    target->BeginLoad();
    try {
        for (qsizetype i = 1; i < ASQLs.size(); ++i) {
            // Each later part is read as a reader, whatever ADataSetType is.
            IDataSetSourcePtr part = ExecuteReader(ASQLs.at(i));
            const TDataSet *source = part->DataSet();
            if (source->FieldCount() != fieldCount)
                throw EDatabaseError(QStringLiteral("The statements of one result gave %1 and %2 columns")
                                         .arg(fieldCount)
                                         .arg(source->FieldCount()));
            const int rowCount = source->RecordCount();
            for (int row = 0; row < rowCount; ++row) {
                for (int field = 0; field < fieldCount; ++field)
                    values[field] = source->RowValue(row, field);
                target->LoadRow(values);
            }
        }
    } catch (...) {
        target->EndLoad();
        throw;
    }
    target->EndLoad();
    return result;
}

void TkwConnectionBase::ExecuteMultiQuery(const QString &ASQL)
{
    // Statements run one by one through the plain ExecuteNonQuery; an exception leaves the earlier
    // ones done and the later ones not run.
    for (const QString &statement : SplitStatements(ASQL))
        ExecuteNonQuery(statement);
}

QStringList TkwConnectionBase::SplitStatements(const QString &ASQL)
{
    QStringList statements;
    // The pieces between ";" are trimmed of blanks and control characters, and empty ones are
    // dropped: "A;  ;\nB;" gives "A" and "B".
    for (const QString &piece : TStrUtils::Split(ASQL, QStringLiteral(";"))) {
        const QString statement = TrimControls(piece);
        if (!statement.isEmpty())
            statements.append(statement);
    }
    return statements;
}

bool TkwConnectionBase::IsOnlineDataSet(const IDataSetSourcePtr &ADataSetSource) const
{
    // A null source counts as not online.
    return ADataSetSource && IsOnlineDataSet(ADataSetSource->DataSet());
}

TDataSet *TkwConnectionBase::StructureDataSet(const QString &ATableName)
{
    // A table's structure is made once with AOnline false and is then served from the cache until
    // the next Open or Close.
    if (TObject *cached = FDataHolders->Get(ATableName))
        return static_cast<TDataSet *>(cached);
    std::unique_ptr<TDataSet> dataSet = CreateTableDataSet(ATableName, false);
    if (!dataSet)
        throw EInvalidOperation(QStringLiteral("No structure data set for table '%1'").arg(ATableName));
    TDataSet *result = dataSet.get();
    // release hands the data set to the map; the returned pointer is the one the map now holds.
    FDataHolders->Put(ATableName, dataSet.release());
    return result;
}

IDataSetSourcePtr TkwConnectionBase::CreateDataHolder(const QString &ATableName, bool AOnline)
{
    std::unique_ptr<TDataSet> dataSet;
    // Online holders, and engines that cannot clone, get a fresh table data set; otherwise the
    // cached structure is copied, so the table is queried only on its first use.
    if (AOnline || !CanCloneTableDataSet())
        dataSet = CreateTableDataSet(ATableName, AOnline);
    else
        dataSet = CloneTableDataSet(StructureDataSet(ATableName));
    if (!dataSet)
        throw EInvalidOperation(QStringLiteral("No data set for table '%1'").arg(ATableName));
    return TDataSetSource::Create(std::move(dataSet));
}

bool TkwConnectionBase::InsertHolderRow(const IDataSetSourcePtr &AHolder, const QString &ATableName)
{
    (void)AHolder;
    (void)ATableName;
    return false;
}

bool TkwConnectionBase::UpdateHolderRow(const IDataSetSourcePtr &AHolder, const QString &ATableName,
                                        const QList<int> &AFieldIndexes, bool &ARowFound)
{
    (void)AHolder;
    (void)ATableName;
    (void)AFieldIndexes;
    // ARowFound is set to true so that a false result reads as a refusal to write from the holder,
    // not as a vanished row.
    ARowFound = true;
    return false;
}

void TkwConnectionBase::PostOnlineRow(const IDataSetSourcePtr &ARow)
{
    if (!ARow)
        throw EInvalidOperation(QStringLiteral("No row to post"));
    ARow->Post();
}

std::unique_ptr<TDataSet> TkwConnectionBase::CloneTableDataSet(TDataSet *ASource)
{
    if (ASource == nullptr)
        return nullptr;
    return ASource->CopyStructure();
}

QString TkwConnectionBase::GetTableColumns(const QString &ATableName, TGetTableColumnsKind AKind)
{
    // Reads the cached structure; when no field is accepted the result is an empty string.
    const TDataSet *dataSet = StructureDataSet(ATableName);
    QStringList names;
    const TFields &fields = dataSet->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const TField *field = fields[i];
        if (AcceptsField(field->DataType(), AKind))
            names.append(field->FieldName());
    }
    return names.join(QLatin1Char(','));
}

QString TkwConnectionBase::VarToSQL(const Variant &AValue) const
{
    // Invalid and null variants give an empty string, as do types without a case below and dates
    // that do not convert.
    if (!AValue.isValid() || AValue.isNull())
        return QString();
    switch (AValue.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::UShort:
        // Char and short types are written through toInt.
        return IntToSQL(AValue.toInt());
    case QMetaType::Float:
    case QMetaType::Double:
        return FloatToSQL(AValue.toDouble());
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: {
        TDateTime value = 0;
        if (!VariantToDateTime(AValue, value))
            return QString();
        return DateTimeToSQL(value);
    }
    case QMetaType::Bool:
        return BoolToSQL(AValue.toBool());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned int and the 64-bit types go through toLongLong, so an unsigned int of
        // 3000000000 is written in full instead of overflowing an int.
        return Int64ToSQL(AValue.toLongLong());
    case QMetaType::QString:
        return StrToSQL(AValue.toString());
    default:
        return QString();
    }
}

QString TkwConnectionBase::BindParamsAsLiterals(const QString &ASQL, const QList<Variant> &AParams) const
{
    QString result;
    // The reserve guesses about eight characters per bound value beyond the length of the text.
    result.reserve(ASQL.size() + AParams.size() * 8);
    qsizetype next = 0;
    QChar quote;
    // Scans one character at a time while tracking the quote that opened the current literal, so a
    // "?" inside quotes is copied: "A = ? AND B = 'x?'" with the value 5 gives "A = 5 AND B =
    // 'x?'".
    for (const QChar c : ASQL) {
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes and reopens it: the same text.
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            // More placeholders than values raise as soon as the first surplus "?" is met.
            if (next >= AParams.size())
                throw EDatabaseError(QStringLiteral("The statement has more parameters than the %1 values given")
                                         .arg(AParams.size()));
            const Variant &value = AParams.at(next++);
            // Null and invalid values become NULL without calling VarToSQL, whose empty result
            // would otherwise mean an unsupported type.
            if (!value.isValid() || value.isNull()) {
                result += QStringLiteral("NULL");
                continue;
            }
            const QString literal = VarToSQL(value);
            // next has already moved on, so the message numbers the parameter from 1.
            if (literal.isEmpty())
                throw EDatabaseError(QStringLiteral("Parameter %1: a value of type %2 has no SQL literal")
                                         .arg(next)
                                         .arg(QString::fromLatin1(value.typeName())));
            result += literal;
            continue;
        }
        result += c;
    }
    // Fewer placeholders than values are caught only after the whole text is scanned: two "?" with
    // three values raise "has 2 parameters, 3 values".
    if (next != AParams.size())
        throw EDatabaseError(
            QStringLiteral("The statement has %1 parameters, %2 values were given").arg(next).arg(AParams.size()));
    return result;
}

int TkwConnectionBase::ExecuteNonQuery(const QString &ASQL, const QList<Variant> &AParams)
{
    return ExecuteNonQuery(BindParamsAsLiterals(ASQL, AParams));
}

IDataSetSourcePtr TkwConnectionBase::ExecuteQuery(const QString &ASQL, const QList<Variant> &AParams,
                                                  TkwDataSetType ADataSetType)
{
    return ExecuteQuery(BindParamsAsLiterals(ASQL, AParams), ADataSetType);
}

QString TkwConnectionBase::KeyFieldsOf(const QString &ATableName) const
{
    // An assigned handler decides alone, even when it returns an empty string.
    if (FOnGetKeyFields)
        return FOnGetKeyFields(ATableName);
    return QStringLiteral("C_ID");
}

QString TkwConnectionBase::IntToSQL(int AValue) const
{
    return QString::number(AValue);
}

QString TkwConnectionBase::Int64ToSQL(qint64 AValue) const
{
    return QString::number(AValue);
}

QString TkwConnectionBase::FloatToSQL(double AValue) const
{
    return FormatFloatSQL(AValue);
}

QString TkwConnectionBase::CurrToSQL(double AValue) const
{
    return FormatFloatSQL(AValue);
}

QString TkwConnectionBase::BoolToSQL(bool AValue) const
{
    return AValue ? QStringLiteral("-1") : QStringLiteral("0");
}

QString TkwConnectionBase::StrToSQL(const QString &AValue) const
{
    QString text = AValue;
    // Single quotes are doubled and the text is wrapped in quotes: O'Brien gives 'O''Brien';
    // double quotes and all other characters pass unchanged.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString TkwConnectionBase::WideStrToSQL(const QString &AValue) const
{
    return StrToSQL(AValue);
}

QString TkwConnectionBase::DateTimeToFilterSQL(TDateTime AValue) const
{
    return DateTimeToSQL(AValue);
}

QString TkwConnectionBase::GetTopClause() const
{
    return QStringLiteral("TOP");
}

QString TkwConnectionBase::GetWildcardOfZeroOrMoreCharacters() const
{
    return QStringLiteral("%");
}

QString TkwConnectionBase::GetWildcardOfOneCharacter() const
{
    return QStringLiteral("_");
}

QString TkwConnectionBase::GetEscapeCharacter() const
{
    return QStringLiteral("\\");
}

QString TkwConnectionBase::StrToLikeCondition(const QString &AValue, TConditionPosition AConditionPosition) const
{
    const QString many = GetWildcardOfZeroOrMoreCharacters();
    const QString one = GetWildcardOfOneCharacter();
    QString text = AValue;
    switch (AConditionPosition) {
    case cpFilterOfDataSet:
        // In a data-set filter each wildcard is doubled to stand for itself: "50%" gives "50%%".
        text.replace(many, many + many);
        text.replace(one, one + one);
        return text;
    case cpSQLOfDB: {
        // The escape character first, so that the escapes added next stay single.
        const QString escape = GetEscapeCharacter();
        if (!escape.isEmpty())
            text.replace(escape, escape + escape);
        // Each wildcard then gets the escape in front: with the default characters "a\b_5%" gives
        // "a\\b\_5\%"; with an empty escape the wildcards stay as they are.
        text.replace(many, escape + many);
        text.replace(one, escape + one);
        return text;
    }
    }
    return QString();
}

QString TkwConnectionBase::GetFilterOfIsNull() const
{
    return QStringLiteral("IS NULL");
}
