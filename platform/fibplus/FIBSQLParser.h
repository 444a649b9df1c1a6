#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Reading SQL text the way the engine does: quoted strings ('...' with ''
// inside), quoted identifiers ("..."), comments (-- to the end of the line,
// /* ... */) are passed over as a whole.
class TFIBSQLParser
{
public:
    TFIBSQLParser() = delete;

    // Named parameters (":Name") become "?"; AParamNames receives one entry
    // per "?" of the result, in order: the name for a named one, empty for a
    // "?" of the text. Statements of procedural SQL (CREATE, ALTER, RECREATE,
    // EXECUTE BLOCK ...) keep their text, as ":name" there names a variable.
    static QString TranslateParams(const QString &ASQL, QStringList &AParamNames);

    // True when the statement defines procedural code (its ":name" are variables).
    static bool IsProceduralStatement(const QString &ASQL);

    // The first word, upper-cased, after leading blanks and comments.
    static QString FirstWord(const QString &ASQL, int AWordIndex = 0);

    // Passes over a quoted text, identifier or comment starting at APos;
    // answers the position after it, or APos when nothing starts there.
    static int SkipLiteralOrComment(const QString &ASQL, int APos);
};
