#pragma once

#include "persistence/connection/DataSetSource.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

class TField;

// Query results as the data-set objects that travel: "HasData", "Fields"
// (the column names as the database reports them) and "Data" (one array of
// values a row, in the order of "Fields").
class TSyncDataSetJSON
{
public:
    TSyncDataSetJSON() = delete;

    // The value of a field of the current row: null for NULL and for binary
    // blobs, true or false, numbers for the numeric kinds and for dates (days
    // since 30 December 1899), text for the rest.
    static QJsonValue EncodeField(const TField &AField);
    // The object of the rows of ARows (read to its end).
    static QJsonObject FromRows(const IDataSetSourcePtr &ARows);
    // Appends the rows of ARows to the "Data" of an object made by FromRows.
    static void AppendRows(QJsonObject &AObject, const IDataSetSourcePtr &ARows);
};
