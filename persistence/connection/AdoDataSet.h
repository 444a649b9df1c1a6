#pragma once

#include "platform/dataset/DataSet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TAdoWorkingCopy;

// The rows of a query on the working copy of an Access file. A data set
// attached to the copy (online) writes its posted and deleted rows back to
// its table, finding them by the key columns; a detached one keeps its
// changes in memory.
class TAdoDataSet : public TDataSet
{
public:
    TAdoDataSet(TAdoWorkingCopy *ACopy, QString ASQL, QString AUpdateTable, QStringList AKeyFields, bool AOnline);
    ~TAdoDataSet() override;

    const QString &SQL() const { return FSQL; }
    void SetSQL(const QString &ASQL) { FSQL = ASQL; }
    bool Attached() const { return FAttached; }
    void SetAttached(bool AValue) { FAttached = AValue; }
    // Only the columns, no rows (a table's structure).
    void SetStructureOnly(bool AValue) { FStructureOnly = AValue; }

protected:
    void InternalInitFieldDefs() override;
    void InternalLoadRows() override;
    void InternalPostRow(const TDataSetRowChange &AChange) override;
    void InternalDeleteRow(const TDataSetRowChange &AChange) override;

private:
    QList<QPair<QString, QVariant>> KeyValues(bool AOld) const;

    TAdoWorkingCopy *FCopy;
    QString FSQL;
    QString FUpdateTable;
    QStringList FKeyFields;
    bool FAttached;
    bool FStructureOnly = false;
    QList<QVariantList> FPendingRows;
};
