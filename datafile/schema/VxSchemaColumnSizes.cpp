/*
 * Reads a create-tables script with regular expressions once its "--" comments are removed. Each
 * table's CHAR and VARCHAR columns are recorded with their sizes. Each view written as SELECT *
 * FROM one table then receives a copy of that table's list. Names are kept in script order for
 * TableNames and keyed in upper case for the case-insensitive lookups.
 */
#include "datafile/schema/VxSchemaColumnSizes.h"

#include <QtCore/QRegularExpression>

namespace {

// The script without its "--" comments.
QString WithoutComments(const QString &AScript)
{
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    QString text = AScript;
    return text.remove(comment);
}

} // namespace

TVxSchemaColumnSizes::TVxSchemaColumnSizes(const QString &AScript)
{
    const QString script = WithoutComments(AScript);
    // The lazy body ends at the first line whose first non-blank is ")" followed by ";", so each
    // table stops at its own closing bracket.
    static const QRegularExpression table(QStringLiteral("CREATE\\s+TABLE\\s+(\\w+)\\s*\\((.*?)\\n\\s*\\)\\s*;"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    // Matches a line such as "C_Name VARCHAR(100)," giving {"C_Name", 100}; a line starting with a
    // constraint or a type without a size yields nothing.
    static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::MultilineOption);
    static const QRegularExpression view(
        QStringLiteral("CREATE\\s+VIEW\\s+(\\w+)\\s+AS\\s+SELECT\\s+\\*\\s+FROM\\s+(\\w+)\\b"),
        QRegularExpression::CaseInsensitiveOption);

    for (auto tables = table.globalMatch(script); tables.hasNext();) {
        const QRegularExpressionMatch match = tables.next();
        QList<TVxColumnSize> columns;
        for (auto it = column.globalMatch(match.captured(2)); it.hasNext();) {
            const QRegularExpressionMatch c = it.next();
            columns.append({c.captured(1), c.captured(2).toInt()});
        }
        // Tables without sized columns are left out, so TableNames lists only names that ColumnsOf
        // answers for.
        if (columns.isEmpty())
            continue;
        FTableNames.append(match.captured(1));
        FColumns.insert(match.captured(1).toUpper(), columns);
    }
    for (auto views = view.globalMatch(script); views.hasNext();) {
        const QRegularExpressionMatch match = views.next();
        const auto source = FColumns.constFind(match.captured(2).toUpper());
        // A view of another view is found only when that view was added earlier, and a name
        // already known is not overwritten.
        if (source == FColumns.constEnd() || FColumns.contains(match.captured(1).toUpper()))
            continue;
        FTableNames.append(match.captured(1));
        FColumns.insert(match.captured(1).toUpper(), *source);
    }
}

QList<TVxColumnSize> TVxSchemaColumnSizes::ColumnsOf(const QString &ATableName) const
{
    return FColumns.value(ATableName.toUpper());
}

int TVxSchemaColumnSizes::SizeOf(const QString &ATableName, const QString &AColumn) const
{
    for (const TVxColumnSize &column : FColumns.value(ATableName.toUpper()))
        if (column.Column.compare(AColumn, Qt::CaseInsensitive) == 0)
            return column.Size;
    return 0;
}
