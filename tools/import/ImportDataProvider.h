#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

// A source of rows to import: named columns and rows of values, walked with
// First, then Eof / GetFieldValue / Next until Eof is true. Held through
// std::shared_ptr.
class IImportDataProvider
{
public:
    virtual ~IImportDataProvider() = default;

    virtual int GetFieldCount() = 0;
    // The column name at AIndex (0 .. GetFieldCount() - 1);
    // EArgumentOutOfRangeException outside.
    virtual QString GetFieldName(int AIndex) = 0;
    virtual int GetRecordCount() = 0;
    virtual void First() = 0;
    virtual bool Eof() = 0;
    virtual void Next() = 0;
    // The text of the current row's value in column AIndex; an empty text
    // outside the row's values.
    virtual QVariant GetFieldValue(int AIndex) = 0;
    // How many rows held values beyond the last column; those values were
    // dropped.
    virtual int GetTruncatedRecordCount() = 0;
    // What the user should hear about how the source was read before
    // importing from it (text that did not decode cleanly, a separator that
    // seems to be another one), in the user's language; empty when nothing.
    virtual QStringList GetReadNotes() = 0;
};
