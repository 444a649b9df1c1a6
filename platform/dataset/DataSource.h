#pragma once

#include "platform/core/TObject.h"
#include "platform/dataset/DataSetTypes.h"

#include <QtCore/QList>

class TDataSet;
class TField;
class IDataSetObserver;
struct TVisibleRowsChange;

// Links one data set to the lists and editors that show it. Neither side owns
// the other: whichever is destroyed first unlinks itself. A source destroyed
// while observers remain tells each of them (DataSourceDestroyed).
class TDataSource : public TObject
{
public:
    TDataSource();
    explicit TDataSource(TDataSet *ADataSet);
    ~TDataSource() override;
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    TDataSet *DataSet() const { return FDataSet; }
    // Observers are told ActiveChanged.
    void SetDataSet(TDataSet *ADataSet);
    // A disabled source tells its observers nothing.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    // The data set's state; dsInactive without a data set.
    TDataSetState State() const;

    // Observers are not owned; adding one twice has no effect.
    void AddObserver(IDataSetObserver *AObserver);
    void RemoveObserver(IDataSetObserver *AObserver);

private:
    friend class TDataSet;
    enum class TNotice { DataSetChanged, Scrolled, RecordChanged, StateChanged, ActiveChanged, UpdateRecord };
    void Notify(TNotice ANotice, TField *AField = nullptr);
    // One of the row notices (a whole change as DataSetChanged).
    void NotifyRows(const TVisibleRowsChange &AChange);
    void DataSetDestroyed();

    TDataSet *FDataSet = nullptr;
    bool FEnabled = true;
    QList<IDataSetObserver *> FObservers;
    // Counts the observers removed, so that a notice looks for the ones it
    // still tells only after one went.
    quint64 FRemovals = 0;
};
