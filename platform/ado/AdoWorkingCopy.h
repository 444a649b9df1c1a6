#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

struct sqlite3;

// The in-memory working copy of an Access file: an SQLite database that
// holds the file's tables, on which the Access-side SQL (queries, UPDATE,
// ALTER TABLE) runs after translation (TAdoSqlTranslator). The file itself
// is only read. DateValue(x) is a function of the copy (the day of a day
// count); constraints the copy cannot add or drop are noted and ignored.
class TAdoWorkingCopy
{
public:
    struct TColumn
    {
        QString Name;
        // The Access type: "INT", "SMALLINT", "TINYINT", "FLOAT", "DATETIME",
        // "YESNO", "VARCHAR(255)", "MEMO", "IMAGE" (as declared).
        QString AccessType;
    };
    struct TResult
    {
        QList<TColumn> Columns;
        QList<QVariantList> Rows;
    };

    TAdoWorkingCopy();
    ~TAdoWorkingCopy();
    TAdoWorkingCopy(const TAdoWorkingCopy &) = delete;
    TAdoWorkingCopy &operator=(const TAdoWorkingCopy &) = delete;

    // Reads every user table of the Access file AFileName into the copy.
    // EAdoInvalidFile when it is no readable Access file (truncated,
    // garbage, another format); nothing of it is kept then.
    void LoadJetFile(const QString &AFileName);
    // AFileName opens as an Access file and its catalogue reads (no table
    // is read).
    static bool IsReadableJetFile(const QString &AFileName);
    // Reads AFileName into the copy: a copy this program saved (SaveToFile)
    // or an Access file. EAdoInvalidFile when it is neither.
    void LoadFile(const QString &AFileName);

    // The whole copy as bytes, and a copy replaced by such bytes
    // (EAdoInvalidFile for bytes that are no readable copy; the copy is
    // empty then).
    QByteArray Image();
    void LoadImage(const QByteArray &AImage);
    // Writes the image through the safe save (EFCreateError on failure).
    void SaveToFile(const QString &AFileName);
    // The first bytes of a saved copy.
    static bool IsImageHeader(const QByteArray &AHead);

    // Runs a statement; the number of rows it changed (0 for an ignored
    // constraint statement). EAdoError with the engine's message.
    int Execute(const QString &ASQL);
    // Runs a query: the columns (typed by their declared Access types, or
    // by the values where a column has none) and every row.
    TResult Query(const QString &ASQL);
    // An INSERT of the values by column name, with the values as
    // parameters (texts, numbers, bytes; a null QVariant is NULL).
    void Insert(const QString &ATableName, const QList<QPair<QString, QVariant>> &AValues);
    // An UPDATE of the values where the key columns have the key values.
    int Update(const QString &ATableName, const QList<QPair<QString, QVariant>> &AKeys,
               const QList<QPair<QString, QVariant>> &AValues);
    int Delete(const QString &ATableName, const QList<QPair<QString, QVariant>> &AKeys);

    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    int TransactionLevel() const { return FTransactionLevel; }

    QStringList TableNames();
    QList<TColumn> TableColumns(const QString &ATableName);
    // The constraint statements that were ignored, in order.
    const QStringList &IgnoredStatements() const { return FIgnoredStatements; }

private:
    void Run(const QString &ASQL, const QVariantList &AParams, TResult *AResult, int *AChanged);
    void CreateFunctions();
    void OpenDb();

    sqlite3 *FDb = nullptr;
    int FTransactionLevel = 0;
    QStringList FIgnoredStatements;
};
