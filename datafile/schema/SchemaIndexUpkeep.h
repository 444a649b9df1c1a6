#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TkwConnectionBase;

// The plain indexes a schema script creates ("CREATE INDEX name ON table
// (columns);"), and their upkeep in files made before an index joined the
// script. An index changes no stored data, only how fast rows are found, so
// a file of the current format that lacks one is given it when it is opened
// by someone who may change its structure, and is used as it stands by
// anyone else.
class TSchemaIndexUpkeep
{
public:
    struct TIndexDef
    {
        QString Name;       // as the script writes it
        QString Statement;  // the script's statement, without the ";"
    };

    TSchemaIndexUpkeep() = delete;

    // The CREATE INDEX statements of a script, in its order.
    static QList<TIndexDef> DeclaredIn(const QString &AScript);
    // Those of ADeclared that the database of AConn does not hold (compared
    // by name, without regard to case).
    static QList<TIndexDef> MissingIn(TkwConnectionBase *AConn, const QList<TIndexDef> &ADeclared);
    // Creates the indexes of AScript that the database lacks, in a
    // transaction of its own (rolled back and raised again on failure); the
    // names of those created.
    static QStringList AddMissing(TkwConnectionBase *AConn, const QString &AScript);
};
