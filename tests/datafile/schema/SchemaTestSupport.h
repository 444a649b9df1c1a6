#pragma once

#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

// The two formats of the data-file schema built into the program.
enum class TSchemaFormat { Current, V3 };

// Helpers of the schema tests: the sections of the built-in scripts, fresh
// databases that hold a whole schema, rows with every required column filled,
// and one-line queries.
class TSchemaTestSupport
{
public:
    TSchemaTestSupport() = delete;

    // Section AIndex (1 to 4) of the built-in script of the format.
    static QString Section(TSchemaFormat AFormat, int AIndex);
    // A rights section (2 to 4) for AUserName: every "%USER_NAME%", in any
    // letter case, becomes the name as a double-quoted identifier.
    static QString UserSection(TSchemaFormat AFormat, int AIndex, const QString &AUserName);

    // A fresh database file (embedded engine) made by section 1 of the format.
    // The previous format has no character set on its columns, so its
    // database gets the default character set NONE, as its files had.
    static QString NewSchemaFile(TSchemaFormat AFormat);

    // Runs AScript on the database in a transaction of its own.
    static void RunScript(TFIBDatabase *ADatabase, const QString &AScript);

    // The rows every test needs: the record types 1 to 11, calendar 1, event
    // and task labels 1 and 2, folder 1, and the users 1 "SYSDBA" (super),
    // 2 "ALICE", 3 "BOB" (standard) and 4 "CAROL" (super), all active.
    static void InsertBaseRows(TFIBDatabase *ADatabase);

    // Inserts one row into ATarget (a table or a view of ABaseTable): the
    // columns of AValues with their values, and every other NOT NULL column of
    // the base table with a stand-in (0 for D_BOOLEAN, 1 for other numbers, the
    // current time, a new GUID text). Runs on ATransaction (committed by the
    // caller) or, when null, in a transaction of its own.
    static void InsertRow(TFIBDatabase *ADatabase, const QString &ATarget, const QMap<QString, QVariant> &AValues,
                          const QString &ABaseTable = QString(), TFIBTransaction *ATransaction = nullptr);

    // Runs a statement in a transaction of its own; the rows it changed.
    static qint64 Exec(TFIBDatabase *ADatabase, const QString &ASQL);
    // The first column of the first row; invalid when there is no row.
    static QVariant Scalar(TFIBDatabase *ADatabase, const QString &ASQL);
    // The first column of every row, as trimmed text.
    static QStringList Column(TFIBDatabase *ADatabase, const QString &ASQL);

    // A braced GUID text, new on every call.
    static QString NewGUID();
};
