#pragma once

#include <QtCore/QString>

// Turns the Access SQL the data-file code speaks into what the SQLite
// working copy understands:
// - "SELECT TOP n ..." becomes "SELECT ... LIMIT n";
// - date literals "#yyyy-mm-dd hh:nn:ss#" become day counts (days since
//   30 December 1899, the form dates are kept in);
// - the Jet column types get names that keep both the Access type (read
//   back to type the columns) and the SQLite affinity: YESNO as
//   "YESNO_INT", DATETIME as "DATETIME_REAL", MEMO as "MEMO_TEXT", IMAGE as
//   "IMAGE_BLOB";
// - "ALTER TABLE ... ADD CONSTRAINT" and "DROP CONSTRAINT", which SQLite
//   cannot do, are recognised (IsIgnoredConstraintStatement).
// Quoted texts are left as they are.
class TAdoSqlTranslator
{
public:
    TAdoSqlTranslator() = delete;

    static QString Translate(const QString &ASQL);
    // An ALTER TABLE that adds or drops a constraint.
    static bool IsIgnoredConstraintStatement(const QString &ASQL);
    // The Access type of a declared working-copy type ("YESNO_INT" ->
    // "YESNO"); the declared type itself otherwise.
    static QString AccessTypeOf(const QString &ADeclaredType);
    // "#2026-01-14 12:30:00#" (or without the time) as a day count; false
    // when the text is no such literal.
    static bool DateLiteralToDays(const QString &ALiteral, double &ADays);
};
