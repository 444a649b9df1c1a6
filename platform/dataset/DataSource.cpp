/*
 * Relays a data set's notices to the observers added to the source, and keeps the link to that
 * data set in step on both sides. SetDataSet tells the old data set it was detached and the new
 * one it was attached, and DataSetDestroyed lets a data set that goes first clear the pointer.
 * Notify and NotifyRows each walk a copy of the observer list and check a removal counter, so an
 * observer may remove itself or another while being told. A disabled source drops notices rather
 * than holding them.
 */
#include "platform/dataset/DataSource.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetObserver.h"
#include "platform/dataset/VisibleRowsDiff.h"

#include <utility>

TDataSource::TDataSource() = default;

TDataSource::TDataSource(TDataSet *ADataSet)
{
    SetDataSet(ADataSet);
}

// The list is emptied before DataSourceDestroyed is called, so an observer that calls
// RemoveObserver from that callback finds nothing to remove.
TDataSource::~TDataSource()
{
    if (FDataSet)
        FDataSet->DataSourceDetached(this);
    // Whatever still shows this source lets it go now.
    const QList<IDataSetObserver *> observers = std::exchange(FObservers, {});
    for (IDataSetObserver *observer : observers)
        observer->DataSourceDestroyed(this);
}

void TDataSource::SetDataSet(TDataSet *ADataSet)
{
    // Setting the same data set again, nullptr included, sends no ActiveChanged.
    if (ADataSet == FDataSet)
        return;
    if (FDataSet)
        FDataSet->DataSourceDetached(this);
    FDataSet = ADataSet;
    if (FDataSet)
        FDataSet->DataSourceAttached(this);
    Notify(TNotice::ActiveChanged);
}

void TDataSource::SetEnabled(bool AValue)
{
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    // Notices dropped while disabled are not replayed; ActiveChanged on re-enabling makes
    // observers read everything again. Disabling tells nothing.
    if (FEnabled)
        Notify(TNotice::ActiveChanged);
}

TDataSetState TDataSource::State() const
{
    return FDataSet ? FDataSet->State() : TDataSetState::dsInactive;
}

void TDataSource::AddObserver(IDataSetObserver *AObserver)
{
    if (AObserver && !FObservers.contains(AObserver))
        FObservers.append(AObserver);
}

void TDataSource::RemoveObserver(IDataSetObserver *AObserver)
{
    // removeAll returns 0 for an observer that is not there, so the counter moves only on a real
    // removal.
    if (FObservers.removeAll(AObserver) > 0)
        ++FRemovals;
}

void TDataSource::DataSetDestroyed()
{
    FDataSet = nullptr;
    // FDataSet is already nullptr here, so observers receive ActiveChanged with a null data set.
    Notify(TNotice::ActiveChanged);
}

void TDataSource::Notify(TNotice ANotice, TField *AField)
{
    if (!FEnabled)
        return;
    // An observer may remove itself (or another) while being told.
    const QList<IDataSetObserver *> observers = FObservers;
    const quint64 removals = FRemovals;
    // The list is only searched once a removal happened during this notice, so a notice without
    // removals costs no look-ups. An observer added during the notice is not told this one.
    for (IDataSetObserver *observer : observers) {
        if (FRemovals != removals && !FObservers.contains(observer))
            continue;
        switch (ANotice) {
        case TNotice::DataSetChanged:
            observer->DataSetChanged(FDataSet);
            break;
        case TNotice::Scrolled:
            observer->DataSetScrolled(FDataSet);
            break;
        case TNotice::RecordChanged:
            observer->RecordChanged(FDataSet, AField);
            break;
        case TNotice::StateChanged:
            observer->StateChanged(FDataSet);
            break;
        case TNotice::ActiveChanged:
            observer->ActiveChanged(FDataSet);
            break;
        case TNotice::UpdateRecord:
            observer->UpdateRecord(FDataSet);
            break;
        }
    }
}

void TDataSource::NotifyRows(const TVisibleRowsChange &AChange)
{
    if (!FEnabled || AChange.Kind == TVisibleRowsChange::vrcNone)
        return;
    const QList<IDataSetObserver *> observers = FObservers;
    const quint64 removals = FRemovals;
    for (IDataSetObserver *observer : observers) {
        if (FRemovals != removals && !FObservers.contains(observer))
            continue;
        // Other is the count for inserted and removed rows and the target index for a move:
        // vrcMoved with Index 2 and Other 5 becomes RowMoved(dataSet, 2, 5).
        switch (AChange.Kind) {
        case TVisibleRowsChange::vrcInserted:
            observer->RowsInserted(FDataSet, AChange.Index, AChange.Other);
            break;
        case TVisibleRowsChange::vrcRemoved:
            observer->RowsRemoved(FDataSet, AChange.Index, AChange.Other);
            break;
        case TVisibleRowsChange::vrcMoved:
            observer->RowMoved(FDataSet, AChange.Index, AChange.Other);
            break;
        case TVisibleRowsChange::vrcChanged:
            observer->RowChanged(FDataSet, AChange.Index);
            break;
        case TVisibleRowsChange::vrcNone:
        case TVisibleRowsChange::vrcWhole:
            observer->DataSetChanged(FDataSet);
            break;
        }
    }
}
