#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One text column of limited size: its name and how many characters it holds.
struct TVxColumnSize
{
    QString Column;
    int Size = 0;
};

// The text columns of limited size that a database script creates: for each
// table its VARCHAR and CHAR columns with their sizes, in the order of the
// script, and the same columns for each view that selects every column of
// one table ("SELECT * FROM T_..."), as the records read through such views
// write the table's columns. Columns of a domain, blobs and numbers have no
// size here.
class TVxSchemaColumnSizes
{
public:
    explicit TVxSchemaColumnSizes(const QString &AScript);

    // The tables and views with sized columns, in the order of the script.
    const QStringList &TableNames() const { return FTableNames; }
    // The sized columns of a table or view (names compared ignoring case).
    QList<TVxColumnSize> ColumnsOf(const QString &ATableName) const;
    // The size of one column; 0 when it has none.
    int SizeOf(const QString &ATableName, const QString &AColumn) const;

private:
    QStringList FTableNames;
    QHash<QString, QList<TVxColumnSize>> FColumns;  // by upper-case table name
};
