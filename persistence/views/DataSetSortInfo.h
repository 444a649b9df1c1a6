#pragma once

#include "foundation/collections/NoRefInterfacedObject.h"
#include "foundation/xml/SerializableObjectItems.h"
#include "persistence/connection/ConnectionTypes.h"
#include "persistence/views/FieldSortInfo.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TkwConnectionBase;

// The sort description of a list: fields in sort order. Serialized as XML
// with its fields as list items.
class TDataSetSortInfo : public QObject,
                         public TNoRefInterfacedObject,
                         public TSerializableObjectItems<TFieldSortInfo>
{
    Q_OBJECT

public:
    TDataSetSortInfo() = default;
    ~TDataSetSortInfo() override = default;

    // Appends a field and returns it (the sort info owns it).
    TFieldSortInfo *AddField(const QString &AFieldName, TSortDirection ADirection);
    // EArgumentOutOfRangeException for an index outside 0..FieldCount-1.
    QString GetFieldName(int AIndex) const;
    TSortDirection GetSortDirection(int AIndex) const;
    int FieldCount() const { return Count(); }

    // " ORDER BY A,B DESC" (with the leading blank); empty without fields.
    QString AsSQL() const;
    // AsSQL of the fields whose names are among AColumns (letter case
    // ignored): names from stored settings reach SQL only as real columns.
    QString AsSQLForColumns(const QStringList &AColumns) const;
    // AsSQLForColumns with every column of the table.
    QString AsSQLForTable(TkwConnectionBase &AConn, const QString &ATableName) const;

    // ASQL cut before its ORDER BY clause (the word ORDER outside quotes and
    // identifiers; the blank before it stays), then, when ASort is not empty,
    // " ORDER BY " unless ASort begins with ORDER, then ASort.
    static QString ApplyToSQL(const QString &ASQL, const QString &ASort);
    // Removes every phrase ORDER BY (outside quotes) and trims the result.
    static QString ExcludeOrderBy(const QString &ASQL);

protected:
    // A new list item: no name, ascending.
    std::unique_ptr<TFieldSortInfo> CreateItem() const override;
};
