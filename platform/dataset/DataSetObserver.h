#pragma once

class TDataSet;
class TDataSource;
class TField;

// What a list or an editor is told about a data set through a TDataSource.
// Nothing is told while the data set's controls are disabled; the final
// EnableControls then tells what happened meanwhile in one notice (and
// DataSetScrolled when the current row is another one).
//
// A change of rows that touched one place (rows inserted or removed there,
// one row moved or changed) comes as one of the row notices below; an
// observer that does not take them reads everything again (DataSetChanged).
// Indexes are among the visible rows; when the notice comes the data set
// already shows the rows as they are now.
class IDataSetObserver
{
public:
    virtual ~IDataSetObserver() = default;

    // Rows, their order or the filter changed (or many things at once): read
    // everything again.
    virtual void DataSetChanged(TDataSet *ADataSet) { (void)ADataSet; }
    // ACount rows appeared from AIndex on (their indexes now); the other rows
    // kept their order and values.
    virtual void RowsInserted(TDataSet *ADataSet, int AIndex, int ACount)
    {
        (void)AIndex;
        (void)ACount;
        DataSetChanged(ADataSet);
    }
    // The ACount rows that stood from AIndex on are gone.
    virtual void RowsRemoved(TDataSet *ADataSet, int AIndex, int ACount)
    {
        (void)AIndex;
        (void)ACount;
        DataSetChanged(ADataSet);
    }
    // The row at AFrom now stands at ATo (the rows between shifted by one);
    // its values may have changed too.
    virtual void RowMoved(TDataSet *ADataSet, int AFrom, int ATo)
    {
        (void)AFrom;
        (void)ATo;
        DataSetChanged(ADataSet);
    }
    // The stored values of the row at AIndex changed; it kept its place.
    virtual void RowChanged(TDataSet *ADataSet, int AIndex)
    {
        (void)AIndex;
        DataSetChanged(ADataSet);
    }
    // The current row is another one; nothing else changed.
    virtual void DataSetScrolled(TDataSet *ADataSet) { (void)ADataSet; }
    // A field of the current row was written.
    virtual void RecordChanged(TDataSet *ADataSet, TField *AField) { (void)ADataSet; (void)AField; }
    // The state (browse, edit, insert) changed.
    virtual void StateChanged(TDataSet *ADataSet) { (void)ADataSet; }
    // The data set was opened or closed, or the source got another data set.
    virtual void ActiveChanged(TDataSet *ADataSet) { (void)ADataSet; }
    // The pending row is about to be posted: an editor writes the value it
    // still holds into its field now (told also while controls are disabled).
    virtual void UpdateRecord(TDataSet *ADataSet) { (void)ADataSet; }
    // The source the observer was added to is being destroyed (told also
    // while it is disabled): the observer forgets it and hears nothing more
    // from it.
    virtual void DataSourceDestroyed(TDataSource *ASource) { (void)ASource; }
};
