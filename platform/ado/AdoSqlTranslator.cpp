/*
 * Rewrites Access SQL into SQLite SQL with textual passes. It strips trailing semicolons and moves
 * a leading TOP n to a trailing LIMIT n. Then, only in the parts outside single-quoted texts, it
 * replaces #date# literals with day numbers and, in CREATE and ALTER statements, renames the Jet
 * type words. AccessTypeOf undoes that renaming when declared types are read back. Day numbers
 * count from 30 December 1899 as day zero, with the time of day as a fraction.
 */
#include "platform/ado/AdoSqlTranslator.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

namespace
{
// Applies AReplace to the parts of ASQL outside single-quoted texts.
template <typename F>
QString AdoOutsideQuotes(const QString &ASQL, F &&AReplace)
{
    // Walks the text once, collecting unquoted runs in "plain" and copying quoted text as it is.
    // Each unquoted run goes through AReplace when a quote opens, and the last run goes through it
    // at the end.
    QString result;
    QString plain;
    bool quoted = false;
    for (qsizetype i = 0; i < ASQL.size(); ++i) {
        const QChar c = ASQL.at(i);
        if (c == u'\'') {
            if (!quoted) {
                result += AReplace(plain);
                plain.clear();
                quoted = true;
                result += c;
            } else if (i + 1 < ASQL.size() && ASQL.at(i + 1) == u'\'') {
                result += QStringLiteral("''");
                ++i;
            } else {
                quoted = false;
                result += c;
            }
        } else if (quoted) {
            result += c;
        } else {
            plain += c;
        }
    }
    // The trailing unquoted run. An empty run is passed when the text ends with, or inside, a
    // quoted text.
    result += AReplace(plain);
    return result;
}

QString AdoFormatDays(double ADays)
{
    // 17 significant digits let the day number round-trip as a double without losing the time
    // fraction.
    return QString::number(ADays, 'g', 17);
}
} // namespace

bool TAdoSqlTranslator::DateLiteralToDays(const QString &ALiteral, double &ADays)
{
    // Accepts only a four-digit year, month and day, an optional hour:minute and optional seconds.
    // Spaces are allowed just inside the hashes.
    static const QRegularExpression pattern(
        QStringLiteral("^#\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*#$"));
    const QRegularExpressionMatch m = pattern.match(ALiteral);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // An impossible date such as 2026-02-30 is rejected, and Translate then leaves the literal
    // unchanged.
    if (!date.isValid())
        return false;
    // Missing time parts capture as empty texts, which convert to 0, so "#2026-01-14#" gives
    // midnight.
    const int seconds = m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60 + m.captured(6).toInt();
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    // Before the base day the time counts away from zero, as Access keeps it.
    const double fraction = seconds / 86400.0;
    // For 1899-12-29 12:00, days is -1 and the fraction 0.5, which gives -1.5 rather than -0.5;
    // 1899-12-31 06:00 gives 1.25.
    ADays = days >= 0 ? days + fraction : days - fraction;
    return true;
}

QString TAdoSqlTranslator::Translate(const QString &ASQL)
{
    // Only a TOP right after the leading SELECT is moved; a TOP in a subquery stays as written.
    static const QRegularExpression top(QStringLiteral("^\\s*SELECT\\s+TOP\\s+(\\d+)\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    // The date pattern cannot cross a quote or a second hash. A matched text that is no valid date
    // is copied unchanged.
    static const QRegularExpression dateLiteral(QStringLiteral("#[^#']*#"));
    static const QRegularExpression types(
        QStringLiteral("\\b(YESNO|DATETIME|MEMO|IMAGE)\\b"), QRegularExpression::CaseInsensitiveOption);
    QString sql = ASQL.trimmed();
    // Trailing semicolons are removed first so LIMIT lands inside the statement: "SELECT TOP 5 *
    // FROM t;" becomes "SELECT * FROM t LIMIT 5".
    while (sql.endsWith(u';'))
        sql.chop(1);
    QString limit;
    if (const QRegularExpressionMatch m = top.match(sql); m.hasMatch()) {
        limit = m.captured(1);
        sql = QStringLiteral("SELECT ") + sql.mid(m.capturedEnd());
    }
    // Type words are rewritten only in statements that define tables, so a column named Memo in a
    // SELECT keeps its name.
    const bool defines = sql.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
                         sql.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive);
    sql = AdoOutsideQuotes(sql, [&](const QString &APart) {
        QString part = APart;
        QRegularExpressionMatchIterator it = dateLiteral.globalMatch(part);
        QString out;
        qsizetype last = 0;
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            double days = 0;
            out += part.mid(last, m.capturedStart() - last);
            // The day number replaces the whole literal, so "#2000-01-01#" becomes 36526.
            out += DateLiteralToDays(m.captured(), days) ? AdoFormatDays(days) : m.captured();
            last = m.capturedEnd();
        }
        out += part.mid(last);
        if (defines) {
            QString typed;
            QRegularExpressionMatchIterator t = types.globalMatch(out);
            qsizetype from = 0;
            while (t.hasNext()) {
                const QRegularExpressionMatch m = t.next();
                // Upper-casing makes "memo" and "Memo" both map to MEMO_TEXT. The word boundaries
                // leave names like MEMOS alone, and an already renamed MEMO_TEXT is not matched
                // again, because the underscore is a word character. Any match other than YESNO,
                // DATETIME or MEMO is IMAGE.
                const QString type = m.captured(1).toUpper();
                typed += out.mid(from, m.capturedStart() - from);
                typed += type + (type == QLatin1String("YESNO")      ? QStringLiteral("_INT")
                                 : type == QLatin1String("DATETIME") ? QStringLiteral("_REAL")
                                 : type == QLatin1String("MEMO")     ? QStringLiteral("_TEXT")
                                                                     : QStringLiteral("_BLOB"));
                from = m.capturedEnd();
            }
            typed += out.mid(from);
            out = typed;
        }
        return out;
    });
    if (!limit.isEmpty())
        sql += QStringLiteral(" LIMIT ") + limit;
    return sql;
}

bool TAdoSqlTranslator::IsIgnoredConstraintStatement(const QString &ASQL)
{
    // Matches only at the start of the statement, with letter case ignored.
    static const QRegularExpression pattern(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\\S+\\s+(ADD|DROP)\\s+CONSTRAINT\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(ASQL).hasMatch();
}

QString TAdoSqlTranslator::AccessTypeOf(const QString &ADeclaredType)
{
    const QString type = ADeclaredType.toUpper();
    // Only a suffix at the very end is removed, and only the first one that matches. The result is
    // upper-cased, so "varchar(50)" comes back as "VARCHAR(50)".
    for (const char *suffix : {"_INT", "_REAL", "_TEXT", "_BLOB"}) {
        if (type.endsWith(QLatin1String(suffix)))
            return type.left(type.size() - static_cast<qsizetype>(qstrlen(suffix)));
    }
    return type;
}
