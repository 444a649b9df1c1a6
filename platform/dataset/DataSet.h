#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"
#include "platform/core/Variant.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/FieldDefs.h"
#include "platform/dataset/Fields.h"
#include "platform/dataset/FilterExpression.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstddef>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TRowStore;
struct TRowSortKey;
class TRowSorter;

using TDataSetNotifyEvent = TDelegate<void(TDataSet *)>;
// Sets Accept to false to hide the row; fields read the candidate row meanwhile.
using TFilterRecordEvent = TDelegate<void(TDataSet *, bool &)>;

// An open data set holds its rows in memory, packed one allocation per row
// (see TRowLayout); only the row being edited or inserted is kept as values.
// It has the states of TDataSetState, a current row, bookmarks, in-memory
// sort, filtering by a filter text and by OnFilterRecord, and a Before and an
// After event around each of open, close, insert, edit, post, cancel, delete
// and scroll (the Before event runs before anything changes, the After event
// once the change is done), and OnNewRecord for a row just inserted, before
// AfterInsert. Any event handler may
// raise; EAbort (the silent exception) from a Before... handler cancels the
// operation and leaves the data set as it was, and reaches the caller.
//
// The base class is a plain in-memory table: Open makes the fields from
// FieldDefs, with no rows. Subclasses fill it (InternalInitFieldDefs,
// InternalLoadRows with LoadRow) and write changes elsewhere (InternalPostRow,
// InternalDeleteRow, which refuse a change by raising).
//
// Further rules: a write to a field needs edit or insert
// state; moving (First, Next, Locate, GotoBookmark ...), Insert and Append
// first post a modified pending row (an unmodified one is cancelled); Edit on
// an empty data set inserts; Delete while inserting cancels; Cancel outside
// edit and insert does nothing; Post outside them raises. Before/AfterScroll
// run for every move request, also at the ends.
class TDataSet : public TObject, private IFilterFieldResolver
{
public:
    TDataSet();
    ~TDataSet() override;
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    // --- Structure
    // Read when the data set opens; changes while open take effect at the next Open.
    TFieldDefs &FieldDefs() { return FFieldDefs; }
    const TFieldDefs &FieldDefs() const { return FFieldDefs; }
    // The fields made from FieldDefs by Open. A reopened data set keeps the
    // field objects whose name and type did not change (and their settings and
    // OnChange handlers).
    TFields &Fields() { return FFields; }
    const TFields &Fields() const { return FFields; }
    int FieldCount() const { return FFields.Count(); }
    // Names ignore case. FieldByName raises EDatabaseError "Field '%s' not found".
    TField *FieldByName(QStringView AName) const { return FFields.FieldByName(AName); }
    TField *FindField(QStringView AName) const { return FFields.FindField(AName); }
    // A new, open, empty in-memory data set with the same field definitions.
    std::unique_ptr<TDataSet> CopyStructure() const;

    // --- Opening
    bool Active() const { return FState != TDataSetState::dsInactive; }
    void SetActive(bool AValue);
    void Open();                    // BeforeOpen, open, AfterOpen, AfterScroll (when not empty)
    void Close();                   // BeforeClose, a pending row is dropped, AfterClose
    TDataSetState State() const { return FState; }
    // A read-only data set refuses Edit, Insert, Append and Delete.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }
    bool CanModify() const { return Active() && !FReadOnly; }

    // --- Navigation over the visible (filtered, sorted) rows
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to ADistance rows; answers the rows moved (negative backwards).
    int MoveBy(int ADistance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const;
    int RecordCount() const;
    // Position of the current row from 1; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int AValue);

    // --- Editing
    void Edit();
    void Insert();                  // a new row before the current one
    void Append();                  // a new row after the last one
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified pending row, cancels an unmodified one.
    void CheckBrowseMode();
    // A field of the pending row was given another value since Edit or
    // Insert; while editing a stored row, only as long as some field differs
    // from that row (a value written back to what the row holds is no
    // change). SetModified(true) holds until the edit ends or
    // SetModified(false), which takes the values as they stand as unchanged.
    bool Modified() const { return FModified; }
    // The fields of the row being edited whose value differs from the
    // stored row (what a post would write), in field order; none outside
    // edit state.
    QList<int> ChangedFields() const;
    void SetModified(bool AValue);
    // The row being edited was saved elsewhere: AValues (one per field, in
    // field order, converted as by TField::SetValue) become the stored row
    // that Modified and ChangedFields measure the pending values against, as
    // if the row had been read with them. The pending values stay as they
    // are. A field whose pending value differs from the stored row without
    // having been written since Edit or SetModified(false) (one the row
    // shows in another form than it stores, say) keeps its stored value.
    // Nothing happens outside edit state; a value the field cannot take
    // raises EConvertError and changes nothing.
    void TakeStoredValues(const QList<Variant> &AValues);

    // --- Bookmarks
    TBookmark GetBookmark() const;  // empty when there is no current row
    TBookmark Bookmark() const { return GetBookmark(); }
    // True while the row exists and is visible.
    bool BookmarkValid(const TBookmark &ABookmark) const;
    // Moves there (with the scroll events); EDatabaseError "Record not found" when not valid.
    void GotoBookmark(const TBookmark &ABookmark);
    // -1, 0 or 1 by position; an empty bookmark comes before any other.
    int CompareBookmarks(const TBookmark &A, const TBookmark &B) const;

    // --- Searching. Fields ";"-separated; values: one Variant, or a QVariantList
    // with one value per field. A null value matches NULL only; a value that
    // does not convert to the field's type matches nothing.
    bool Locate(const QString &AKeyFields, const Variant &AKeyValues, TLocateOptions AOptions = 0);
    // The result field's public value (a QVariantList for several fields) of the
    // first matching row, without moving; a null Variant when none matches.
    Variant Lookup(const QString &AKeyFields, const Variant &AKeyValues, const QString &AResultFields) const;
    // Rows that pass the filter text and OnFilterRecord, searched among the
    // visible rows also while Filtered is off; false when none.
    bool FindFirst();
    bool FindLast();
    bool FindNext();
    bool FindPrior();
    // Moves to the first visible row that passes the filter text ACondition
    // (read with FilterOptions) and OnFilterRecord, leaving the filter in
    // place and the visible rows as they are; false, without moving, when
    // none does. EFilterError for a malformed text.
    bool FindFirstMatching(const QString &ACondition);

    // --- In-memory sort: stable; NULL before any value; texts in the order of
    // the language in use (TTextCollation). Kept after Post: a posted row moves to its place. The rows
    // are sorted as a whole only when they are loaded, the sort fields are
    // set or Refresh is called; a filter change picks the visible rows from
    // the sorted order without sorting again.
    const TSortFields &SortFields() const { return FSortFields; }
    void SetSortFields(const TSortFields &AFields);   // EDatabaseError for an unknown field
    // Sorts by "NAME1;NAME2 DESC" (also "," between the names, "ASC" allowed).
    void SetSortFieldNames(const QString &ANames);
    void ClearSort();               // the rows stay in their present order
    // How many times the rows were sorted as a whole since the data set was made.
    int RowSortCount() const { return FRowSortCount; }

    // --- Filtering: visible rows pass the filter text (when not blank) and
    // OnFilterRecord, while Filtered is on. A posted row that no longer
    // passes leaves the visible rows. A malformed text raises EFilterError
    // (when it is applied) and leaves the former one in place.
    const QString &Filter() const { return FFilterText; }
    void SetFilter(const QString &AText);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool AValue);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions AOptions);
    const TFilterRecordEvent &OnFilterRecord() const { return FOnFilterRecord; }
    void SetOnFilterRecord(const TFilterRecordEvent &AEvent);
    // Applies sort and filter again (after the conditions of OnFilterRecord
    // changed, say), keeping the current row when it stays visible. A
    // subclass that reads its rows elsewhere may read them again first.
    virtual void Refresh();

    // --- Bound controls (observers of the data sources)
    void DisableControls();
    void EnableControls();          // the last one tells observers DataSetChanged when anything happened
    bool ControlsDisabled() const { return FDisableControlsCount > 0; }

    // --- Events: while disabled (nested), no Before/After/OnNewRecord handler runs.
    void DisableEvents() { ++FDisableEventsCount; }
    void EnableEvents();
    bool EventsDisabled() const { return FDisableEventsCount > 0; }

#define QAB_DATASET_EVENT(Name)                                                      \
    const TDataSetNotifyEvent &Name() const { return F##Name; }                     \
    void Set##Name(const TDataSetNotifyEvent &AEvent) { F##Name = AEvent; }
    QAB_DATASET_EVENT(BeforeOpen)
    QAB_DATASET_EVENT(AfterOpen)
    QAB_DATASET_EVENT(BeforeClose)
    QAB_DATASET_EVENT(AfterClose)
    QAB_DATASET_EVENT(BeforeInsert)
    QAB_DATASET_EVENT(AfterInsert)
    QAB_DATASET_EVENT(OnNewRecord)
    QAB_DATASET_EVENT(BeforeEdit)
    QAB_DATASET_EVENT(AfterEdit)
    QAB_DATASET_EVENT(BeforePost)
    QAB_DATASET_EVENT(AfterPost)
    QAB_DATASET_EVENT(BeforeCancel)
    QAB_DATASET_EVENT(AfterCancel)
    QAB_DATASET_EVENT(BeforeDelete)
    QAB_DATASET_EVENT(AfterDelete)
    QAB_DATASET_EVENT(BeforeScroll)
    QAB_DATASET_EVENT(AfterScroll)
#undef QAB_DATASET_EVENT

    // --- Reading any visible row without moving (for lists): ARecIndex from 0
    // to RecordCount-1 (EArgumentOutOfRangeException outside), values in the
    // public form of TField::Value. The stored row, also while the current row
    // is being edited.
    Variant RowValue(int ARecIndex, int AFieldIndex) const;
    QString RowText(int ARecIndex, int AFieldIndex) const;
    bool RowIsNull(int ARecIndex, int AFieldIndex) const;
    TBookmark RowBookmark(int ARecIndex) const;
    // The visible index of a bookmark's row, -1 when not valid.
    int BookmarkRecIndex(const TBookmark &ABookmark) const;

    // --- Fast filling (subclasses' loaders, copies): rows are appended with no
    // events, no provider hooks and no observers; EndLoad applies sort and
    // filter, goes to the first row and tells observers DataSetChanged.
    // Needs an open data set in browse state.
    void BeginLoad();
    // One value per field, in field order, converted as by TField::SetValue;
    // text fields also take a QByteArray of UTF-8.
    void LoadRow(const QList<Variant> &AValues);
    void EndLoad();

    // Bytes held by the packed rows (the blocks themselves, not the allocator's share).
    std::size_t RowBytes() const;

protected:
    // Called by Open after BeforeOpen: a subclass may fill FieldDefs here.
    virtual void InternalInitFieldDefs() {}
    // Called by Open once the fields exist: a subclass loads its rows with
    // BeginLoad/LoadRow/EndLoad (no need to: Open applies sort and filter).
    virtual void InternalLoadRows() {}
    // Called by Close before the rows are dropped.
    virtual void InternalClose() {}
    // A pending row is about to be stored (after BeforePost, still in edit or
    // insert state: the fields show the new values, OldValue the stored ones).
    // Raise to refuse: the data set stays in its state with nothing lost.
    virtual void InternalPostRow(const TDataSetRowChange &AChange) { (void)AChange; }
    // The current row is about to be removed (after BeforeDelete and
    // BeforeScroll; the fields show it, OldValue its stored values also while
    // it was being edited). Raise to refuse.
    virtual void InternalDeleteRow(const TDataSetRowChange &AChange) { (void)AChange; }

private:
    friend class TField;
    friend class TDataSource;
    class TFilterRowView;

    // IFilterFieldResolver
    int FilterFieldIndex(const QString &AName) const override;
    TFieldType FilterFieldType(int AIndex) const override;

    // Field access (stored form, see TFieldValue)
    Variant FieldStored(int AIndex) const;
    // FieldStored(AIndex) is NULL, read without making the value.
    bool FieldStoredIsNull(int AIndex) const;
    Variant FieldOldStored(int AIndex) const;
    void SetFieldStored(TField *AField, const Variant &AStored);
    const unsigned char *CurrentRowData() const;

    void CheckActive() const;
    void CheckCanModify() const;
    void BuildFields();
    void SetState(TDataSetState AState);
    void DoEvent(const TDataSetNotifyEvent &AEvent);
    void StartInsert(bool AAppend);
    void ForgetDifferences();
    void NoteFieldWritten(int AIndex);
    void ScrollTo(int AVisibleIndex);
    void AfterMove();

    // Searching, sort and filter
    int FindMatch(const QString &AKeyFields, const Variant &AKeyValues, TLocateOptions AOptions) const;
    bool FindRow(int AFrom, int AStep);
    // The first row from AFrom on (by AStep) that passes AExpression (every
    // row when nullptr) and OnFilterRecord, moved to.
    bool FindRow(int AFrom, int AStep, const TFilterExpression *AExpression);
    std::vector<TRowSortKey> SortKeys() const;
    // Where a row goes in the sorted order; AGap (its former place) when it fits there.
    int SortedPosition(const TRowSorter &ASorter, const unsigned char *ARow, int AGap) const;
    void ParseFilter(const QString &AText, TFilterOptions AOptions);
    bool RowPasses(const unsigned char *ARow, const TFilterExpression *AExpression);
    // Sorts the whole order by the sort fields.
    void SortRows();
    // Filters again (and with ASort sorts first); answers whether the current
    // row is another one.
    bool Reorganize(bool AKeepCurrent, bool ASort);
    // Reorganize keeping the current row, then observers and AfterScroll.
    void ApplyChange(bool ASort);

    // Observers
    void NotifySources(int ANotice, TField *AField = nullptr);
    // Row notices: the visible rows and the current row the observers were
    // last told of are kept from the first change of the rows after that
    // (KeepToldRows, before the rows change), so that the change can be told
    // as the one place it touched (see VisibleRowsDiff.h).
    void KeepToldRows();
    void DropToldRows();
    // The values of a row were replaced in place.
    void NoteRowValuesChanged(quint32 ASlot);
    // The rows changed: told now, or when the controls are enabled again.
    void NotifyRowsChanged();
    // The pending row of an insert appeared or went.
    void NotifyPendingRowChanged();
    // Tells the change since KeepToldRows, then DataSetScrolled when the
    // current row is not AToldCurrent.
    void TellRowChanges(quint32 AToldCurrent);
    quint32 CurrentSlot() const;
    void DataSourceAttached(TDataSource *ASource);
    void DataSourceDetached(TDataSource *ASource);

    TFieldDefs FFieldDefs;
    TFields FFields;
    std::unique_ptr<TRowStore> FRows;

    TDataSetState FState = TDataSetState::dsInactive;
    int FCurrent = -1;              // visible index of the current row, -1 when none
    bool FBof = true;
    bool FEof = true;
    bool FReadOnly = false;
    bool FModified = false;
    bool FLoading = false;
    bool FOpening = false;

    // Pending row
    QList<Variant> FEditValues;
    // Edit: the fields written since Edit (or SetModified(false)) that now
    // differ from the stored row, and how many they are.
    std::vector<bool> FDiffering;
    int FDifferingCount = 0;
    bool FModifiedSet = false;      // SetModified(true) since the edit began
    int FInsertBefore = -1;         // insert: visible index to insert before, -1 = append

    const unsigned char *FFilterRow = nullptr;   // dsFilter: candidate row

    TSortFields FSortFields;
    QString FFilterText;
    bool FFiltered = false;
    TFilterOptions FFilterOptions = 0;
    std::unique_ptr<TFilterExpression> FFilterExpression;
    TFilterRecordEvent FOnFilterRecord;

    int FDisableControlsCount = 0;
    bool FControlsChangePending = false;
    int FRowSortCount = 0;
    TDataSetState FStateWhenDisabled = TDataSetState::dsInactive;
    int FDisableEventsCount = 0;
    QList<TDataSource *> FDataSources;

    bool FToldRowsKept = false;
    quint32 FToldCurrent = ~0u;
    std::vector<quint32> FChangedSlots;
    bool FWholeChangePending = false;   // while disabled: something only DataSetChanged tells
    quint32 FCurrentWhenDisabled = ~0u;

    TDataSetNotifyEvent FBeforeOpen, FAfterOpen, FBeforeClose, FAfterClose, FBeforeInsert, FAfterInsert,
        FOnNewRecord, FBeforeEdit, FAfterEdit, FBeforePost, FAfterPost, FBeforeCancel, FAfterCancel,
        FBeforeDelete, FAfterDelete, FBeforeScroll, FAfterScroll;
};
