/*
 * Keeps an ordered list of sort fields and renders it as an ORDER BY clause, optionally restricted
 * to known columns, and edits the ORDER BY of existing SQL text. ForEachUnquoted visits the
 * positions outside quotes, and WordAt matches case-insensitive whole words, so ORDER inside a
 * longer name or a quoted text is never taken. ApplyToSQL cuts at the first such ORDER and appends
 * the new sort; ExcludeOrderBy removes every ORDER BY phrase.
 */
#include "persistence/views/DataSetSortInfo.h"

#include "persistence/connection/KwConnectionBase.h"

namespace {

bool IsWordChar(QChar AChar)
{
    // _ and $ count as identifier characters, so ORDER in ORDER_NO or A$ORDER is not a whole word.
    return AChar.isLetterOrNumber() || AChar == QLatin1Char('_') || AChar == QLatin1Char('$');
}

// True when AWord (ASCII letters) stands at APos of ASQL as a whole word.
bool WordAt(const QString &ASQL, qsizetype APos, QLatin1StringView AWord)
{
    // Bounds check before mid, so a word running past the end of ASQL never matches.
    if (APos + AWord.size() > ASQL.size())
        return false;
    if (QStringView(ASQL).mid(APos, AWord.size()).compare(AWord, Qt::CaseInsensitive) != 0)
        return false;
    if (APos > 0 && IsWordChar(ASQL.at(APos - 1)))
        return false;
    const qsizetype after = APos + AWord.size();
    return after >= ASQL.size() || !IsWordChar(ASQL.at(after));
}

// The positions of ASQL outside quoted texts ('...') and quoted identifiers
// ("..."), in order; a doubled quote inside stays inside.
template <typename F>
void ForEachUnquoted(const QString &ASQL, F AVisit)
{
    // Null outside quotes, otherwise the opening quote, so a double quote inside '...' does not
    // close it. In 'it''s' the middle quotes close and reopen, and no quote character is visited.
    QChar quote;
    for (qsizetype i = 0; i < ASQL.size(); ++i) {
        const QChar c = ASQL.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();  // a doubled quote closes and reopens
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        // The visitor returns false to stop the scan early.
        if (!AVisit(i))
            return;
    }
}

// The position of the first whole word ORDER outside quotes, or -1.
qsizetype FindOrder(const QString &ASQL)
{
    qsizetype found = -1;
    ForEachUnquoted(ASQL, [&](qsizetype APos) {
        if (WordAt(ASQL, APos, QLatin1StringView("ORDER"))) {
            found = APos;
            return false;
        }
        return true;
    });
    return found;
}

// The end of the phrase ORDER BY starting at APos (any blanks between the
// words), or -1 when none starts there.
qsizetype OrderByEnd(const QString &ASQL, qsizetype APos)
{
    if (!WordAt(ASQL, APos, QLatin1StringView("ORDER")))
        return -1;
    // Skips the five letters of ORDER.
    qsizetype i = APos + 5;
    const qsizetype blanks = i;
    while (i < ASQL.size() && ASQL.at(i).isSpace())
        ++i;
    // At least one blank must separate the words: for "ORDER  BY x" at 0, i stops at 7, BY matches
    // and 9 is returned; "ORDERBY" gives -1.
    if (i == blanks || !WordAt(ASQL, i, QLatin1StringView("BY")))
        return -1;
    return i + 2;
}

bool StartsWithOrder(const QString &AText)
{
    // Leading blanks in ASort do not hide its ORDER.
    const QString trimmed = AText.trimmed();
    return WordAt(trimmed, 0, QLatin1StringView("ORDER"));
}

} // namespace

TFieldSortInfo *TDataSetSortInfo::AddField(const QString &AFieldName, TSortDirection ADirection)
{
    return Add(std::make_unique<TFieldSortInfo>(AFieldName, ADirection));
}

QString TDataSetSortInfo::GetFieldName(int AIndex) const
{
    return Items(AIndex)->FieldName();
}

TSortDirection TDataSetSortInfo::GetSortDirection(int AIndex) const
{
    return Items(AIndex)->SortDirection();
}

std::unique_ptr<TFieldSortInfo> TDataSetSortInfo::CreateItem() const
{
    return std::make_unique<TFieldSortInfo>(QString(), sdAscending);
}

QString TDataSetSortInfo::AsSQL() const
{
    if (Count() == 0)
        return QString();
    QString result = QStringLiteral(" ORDER BY");
    for (int i = 0; i < Count(); ++i) {
        const TFieldSortInfo *field = Items(i);
        // Fields A ascending and B descending give " ORDER BY A,B DESC".
        result += i == 0 ? QLatin1Char(' ') : QLatin1Char(',');
        result += field->FieldName();
        if (field->SortDirection() == sdDescending)
            result += QLatin1String(" DESC");
    }
    return result;
}

QString TDataSetSortInfo::AsSQLForColumns(const QStringList &AColumns) const
{
    TDataSetSortInfo known;
    for (int i = 0; i < Count(); ++i) {
        const TFieldSortInfo *field = Items(i);
        // Keeps the sort order and the names as spelled in this object, not as spelled in
        // AColumns.
        if (AColumns.contains(field->FieldName(), Qt::CaseInsensitive))
            known.AddField(field->FieldName(), field->SortDirection());
    }
    return known.AsSQL();
}

QString TDataSetSortInfo::AsSQLForTable(TkwConnectionBase &AConn, const QString &ATableName) const
{
    // Skips the column query when there is nothing to sort.
    if (Count() == 0)
        return QString();
    return AsSQLForColumns(AConn.GetTableColumns(ATableName, gtckAll).split(QLatin1Char(','), Qt::SkipEmptyParts));
}

QString TDataSetSortInfo::ApplyToSQL(const QString &ASQL, const QString &ASort)
{
    const qsizetype orderPos = FindOrder(ASQL);
    // Everything from ORDER on is cut, so "SELECT * FROM T ORDER BY A" with ASort "B" becomes
    // "SELECT * FROM T " and then "SELECT * FROM T  ORDER BY B", with both blanks kept.
    QString result = orderPos < 0 ? ASQL : ASQL.left(orderPos);
    // An empty sort only strips the existing clause.
    if (ASort.isEmpty())
        return result;
    if (!StartsWithOrder(ASort))
        result += QLatin1String(" ORDER BY ");
    else if (!result.isEmpty() && !result.back().isSpace() && !ASort.front().isSpace())
        result += QLatin1Char(' ');  // keep ORDER apart from the last word of the query
    return result + ASort;
}

QString TDataSetSortInfo::ExcludeOrderBy(const QString &ASQL)
{
    QString result;
    result.reserve(ASQL.size());
    qsizetype copied = 0;
    qsizetype skipTo = 0;
    // copied is the next character still to copy and skipTo the end of the last removed phrase, so
    // positions inside it are not tested again. Only ORDER, BY and the blanks between them are
    // cut; text before and after is kept.
    ForEachUnquoted(ASQL, [&](qsizetype APos) {
        if (APos < skipTo)
            return true;
        const qsizetype end = OrderByEnd(ASQL, APos);
        if (end >= 0) {
            result += QStringView(ASQL).mid(copied, APos - copied);
            copied = end;
            skipTo = end;
        }
        return true;
    });
    // The text after the last phrase is appended, then the whole result is trimmed.
    result += QStringView(ASQL).mid(copied);
    return result.trimmed();
}
