#pragma once

#include "platform/dataset/DataSetTypes.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class TcxCustomGridTableView;
class TDataSetSortInfo;
class TDomainDataSet;
class TDomainObject;

// Answers a record list's questions about its view: the focused record, the
// selection, the selected records' IDs and the sort. Without a domain data
// set every question answers nothing. Owns neither the view nor the data set.
class TkwCxGridTableViewExtender
{
public:
    TkwCxGridTableViewExtender(TcxCustomGridTableView *AGridView, TDomainDataSet *ADomainDataSet);

    TcxCustomGridTableView *GridView() const { return FGridView; }
    TDomainDataSet *DomainDataSet() const { return FDomainDataSet; }

    TDomainObject *CurrDomainObject() const;
    QList<TBookmark> GetSelectedRecordBookmarks() const;
    // In grid mode the data set visits each selected bookmark (its bound
    // controls quiet, its state restored afterwards, also after an error);
    // otherwise the rows' keys are read directly.
    QList<int> GetSelectedRecordIDs() const;
    // The sorted items bound to a field, in sort order.
    void GetSortInfo(TDataSetSortInfo &ASortInfo) const;
    bool HasFocusedRecord() const;
    bool HasSelectedRecord() const;
    void OnlySelectFocusedRecord();
    // Exactly one record is selected and it is the focused one.
    bool SelectedFocusedRecordOnly() const;

private:
    QPointer<TcxCustomGridTableView> FGridView;
    TDomainDataSet *FDomainDataSet;
};
