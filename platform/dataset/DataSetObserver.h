#pragma once

class TDataSet;
class TField;

// What a list or an editor is told about a data set through a TDataSource.
// Nothing is told while the data set's controls are disabled; the final
// EnableControls then sends one DataSetChanged when anything happened.
class IDataSetObserver
{
public:
    virtual ~IDataSetObserver() = default;

    // Rows, their order or the filter changed (or many things at once): read
    // everything again.
    virtual void DataSetChanged(TDataSet *ADataSet) { (void)ADataSet; }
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
};
