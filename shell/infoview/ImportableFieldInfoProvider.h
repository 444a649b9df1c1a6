#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// A field the importer can fill, with the caption the user sees.
struct TFieldNameDisplayNamePair
{
    QString FieldName;
    QString DisplayName;

    friend bool operator==(const TFieldNameDisplayNamePair &, const TFieldNameDisplayNamePair &) = default;
};
using TFieldNameDisplayNamePairDynArray = QList<TFieldNameDisplayNamePair>;

// What the importer asks a record list: the fields it offers to match the
// columns of a file against.
class IImportableFieldInfoProvider
{
public:
    virtual ~IImportableFieldInfoProvider() = default;
    virtual void GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs) = 0;
};
