/*
 * Scans SQL text so that quoted strings, quoted identifiers and comments are passed over as whole
 * units, and builds on that scan to read leading keywords and to rewrite named parameters.
 * SkipLiteralOrComment is the shared step: FirstWord and TranslateParams call it at each position
 * and treat any advance as a unit to skip or copy. IsProceduralStatement looks only at the first
 * one or two words. TranslateParams uses its answer to leave ":name" untouched in procedural text.
 */
#include "platform/fibplus/FIBSQLParser.h"

namespace {

bool IsIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsIdentPart(QChar c)
{
    // '$' may appear inside a word but cannot start a named parameter, since TranslateParams tests
    // the first character after ':' with IsIdentStart.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

int TFIBSQLParser::SkipLiteralOrComment(const QString &ASQL, int APos)
{
    const int n = ASQL.size();
    if (APos >= n)
        return APos;
    const QChar c = ASQL[APos];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        int i = APos + 1;
        while (i < n) {
            if (ASQL[i] == c) {
                // A doubled quote is the quote character itself, so 'it''s' is skipped as one
                // literal of seven characters, ending after its last quote.
                if (i + 1 < n && ASQL[i + 1] == c) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return n;
    }
    if (c == QLatin1Char('-') && APos + 1 < n && ASQL[APos + 1] == QLatin1Char('-')) {
        int i = APos + 2;
        // The newline itself is not consumed; the caller sees it next as ordinary blank space.
        while (i < n && ASQL[i] != QLatin1Char('\n'))
            ++i;
        return i;
    }
    if (c == QLatin1Char('/') && APos + 1 < n && ASQL[APos + 1] == QLatin1Char('*')) {
        const int end = ASQL.indexOf(QLatin1String("*/"), APos + 2);
        return end < 0 ? n : end + 2;
    }
    return APos;
}

QString TFIBSQLParser::FirstWord(const QString &ASQL, int AWordIndex)
{
    const int n = ASQL.size();
    int i = 0;
    int word = 0;
    while (i < n) {
        const int skipped = SkipLiteralOrComment(ASQL, i);
        // A quote is not skipped here but falls through to the word test below, which fails on it,
        // so reaching a literal before the asked word answers empty.
        if (skipped != i && ASQL[i] != QLatin1Char('\'') && ASQL[i] != QLatin1Char('"')) {
            i = skipped;
            continue;
        }
        if (ASQL[i].isSpace()) {
            ++i;
            continue;
        }
        if (!IsIdentPart(ASQL[i]))
            return QString();
        int end = i;
        while (end < n && IsIdentPart(ASQL[end]))
            ++end;
        if (word == AWordIndex)
            return ASQL.mid(i, end - i).toUpper();
        ++word;
        i = end;
    }
    return QString();
}

bool TFIBSQLParser::IsProceduralStatement(const QString &ASQL)
{
    const QString first = FirstWord(ASQL);
    if (first == QLatin1String("CREATE") || first == QLatin1String("ALTER") || first == QLatin1String("RECREATE")
        || first == QLatin1String("DECLARE"))
        return true;
    return first == QLatin1String("EXECUTE") && FirstWord(ASQL, 1) == QLatin1String("BLOCK");
}

QString TFIBSQLParser::TranslateParams(const QString &ASQL, QStringList &AParamNames)
{
    AParamNames.clear();
    const bool procedural = IsProceduralStatement(ASQL);
    QString result;
    result.reserve(ASQL.size());
    const int n = ASQL.size();
    int i = 0;
    while (i < n) {
        const int skipped = SkipLiteralOrComment(ASQL, i);
        if (skipped != i) {
            result += QStringView(ASQL).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = ASQL[i];
        if (c == QLatin1Char('?')) {
            AParamNames.append(QString());
            result += c;
            ++i;
            continue;
        }
        // A colon counts only when a letter or underscore follows and no word character precedes
        // it. For example, "WHERE ID = :ID AND B = ?" becomes "WHERE ID = ? AND B = ?" with
        // AParamNames ["ID", ""], while "a:b" is copied unchanged.
        if (!procedural && c == QLatin1Char(':') && i + 1 < n && IsIdentStart(ASQL[i + 1])
            && (i == 0 || !IsIdentPart(ASQL[i - 1]))) {
            int end = i + 1;
            while (end < n && IsIdentPart(ASQL[end]))
                ++end;
            AParamNames.append(ASQL.mid(i + 1, end - i - 1));
            result += QLatin1Char('?');
            i = end;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}
