#pragma once

#include "persistence/domain/DomainDataSet.h"

#include <QtCore/QString>

class TkwConnectionBase;

// A plain (not live) domain data set that its owner fills with records and
// sorts: the list of chosen contacts of the contact picker.
class TDomainDataSetEx : public TDomainDataSet
{
public:
    // AConn (not owned) sorts the rows.
    TDomainDataSetEx(const IDataSetSourcePtr &ADataSetSource, const TDomainClass &ADomainClass,
                     TkwConnectionBase *AConn);
    ~TDomainDataSetEx() override;

    // Appends a row with the values of AObject's row; the cursor stays
    // where it was.
    void Add(TDomainObject *AObject);
    // The current row takes AObject's values; the current object then
    // reloads what it keeps outside its row.
    void UpdateCurrRecord(TDomainObject *AObject);

    const QString &Sort() const { return FSort; }
    // A text that differs (letter case ignored) is stored and the rows are
    // sorted by it, without reading them again.
    void SetSort(const QString &AValue);

private:
    TkwConnectionBase *FConn;
    QString FSort;
};
