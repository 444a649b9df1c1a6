#pragma once

#include "persistence/connection/ConnectionTypes.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// One field of a sort description: its name and direction. Both are
// published and always stored (the direction by its ordinal value).
class TFieldSortInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(int SortDirection READ SortDirectionOrd WRITE SetSortDirectionOrd)

public:
    TFieldSortInfo() = default;
    TFieldSortInfo(const QString &AFieldName, TSortDirection ASortDirection);

    const QString &FieldName() const { return FFieldName; }
    void SetFieldName(const QString &AValue) { FFieldName = AValue; }
    TSortDirection SortDirection() const { return FSortDirection; }
    void SetSortDirection(TSortDirection AValue) { FSortDirection = AValue; }

    // The published form: EConvertError for a value outside the directions.
    int SortDirectionOrd() const { return static_cast<int>(FSortDirection); }
    void SetSortDirectionOrd(int AValue);

private:
    QString FFieldName;
    TSortDirection FSortDirection = sdNone;
};
