#pragma once

#include "persistence/connection/DataSetSource.h"
#include "platform/core/TObject.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/FilterExpression.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TDataSet;
class TDomainClass;
class TDomainDataSetState;
class TDomainObject;

// A cursor over the rows of a data holder that shows its current row as one
// domain object of a given class; the object shares the holder and follows
// the cursor. Adds a fixed base filter under the user's filter, search by
// key and stacks of saved positions and states. The record lists of the
// user interface derive from it.
class TDomainDataSet : public TObject
{
public:
    // ADataSetSource may be nullptr: then there is no data set and no object
    // until a source is given (the operations that need rows raise
    // EInvalidOperation meanwhile).
    TDomainDataSet(const IDataSetSourcePtr &ADataSetSource, const TDomainClass &ADomainClass,
                   bool AReadOnly = false);
    ~TDomainDataSet() override;
    TDomainDataSet(const TDomainDataSet &) = delete;
    TDomainDataSet &operator=(const TDomainDataSet &) = delete;

    // --- properties -----------------------------------------------------
    const IDataSetSourcePtr &DataSetSource() const { return FDataSetSource; }
    // Keeps the new source and remakes the current-row object on it.
    void SetDataSetSource(const IDataSetSourcePtr &AValue);
    TDataSet *DataSet() const { return FDataSet; }
    const TDomainClass &DomainClass() const { return *FDomainClass; }
    // The object on the current row; nullptr without a source.
    TDomainObject *DomainObject() const { return FDomainObject.get(); }
    bool ReadOnly() const { return FReadOnly; }

    const QString &BaseFilter() const { return FBaseFilter; }
    // Trimmed; clears the user filter, then applies both.
    void SetBaseFilter(const QString &AValue);
    const QString &Filter() const { return FFilter; }
    // Trimmed, then applied under the base filter.
    void SetFilter(const QString &AValue);
    // While filtering is off: keeps AValue (trimmed) as the filter without
    // applying it, so the rows stay as they are and FindFirst/FindNext look
    // for it; while filtering is on, the same as SetFilter.
    void SetFilterUnapplied(const QString &AValue);
    bool Filtered() const;
    void SetFiltered(bool AValue);
    TFilterOptions FilterOptions() const;
    void SetFilterOptions(TFilterOptions AValue);
    // The text handed to the data set: "(base) AND (filter)" with both,
    // otherwise whichever is set (or nothing).
    QString GetFilterText() const;

    // --- navigation (forwarded to the data set) -------------------------
    void First();
    void Prior();
    void Next();
    void Last();
    bool Bof() const;
    bool Eof() const;
    void Edit();
    void Post();
    void Delete();

    // --- searching --------------------------------------------------------
    // Moves to the row with the key; true at once when the current row has it.
    bool LocateKey(int AKey);
    bool LocateObj(const TDomainObject *AObject);
    // Would LocateKey succeed? The cursor stays where it is.
    bool FindKey(int AKey);
    bool FindObj(const TDomainObject *AObject);
    // The data set's searches among the rows that pass the filter, started
    // from the first (last) row when the cursor stands at the beginning
    // (end); false instead of any exception.
    bool FindFirst();
    bool FindLast();
    bool FindNext();
    bool FindPrior();
    // Moves to the first row shown that also passes ACondition (a filter
    // text), with the filter and the rows shown left as they are; false
    // instead of any exception.
    bool FindFirstMatching(const QString &ACondition);

    // --- saved states and positions -------------------------------------
    void BackupState();
    // Pops the last saved state and restores it; nothing when none is saved.
    void RestoreState();
    void BackupBookmark();
    // Pops the last saved position and goes there when the row still
    // exists; nothing when none is saved.
    void RestoreBookmark();
    int StateCount() const { return int(FStates.size()); }
    int BookmarkCount() const { return int(FBookmarks.size()); }

    // For subclasses that hook the wrapped data set's events: detach them
    // (false) or put them back (true). Nothing here.
    virtual void SetEventsEnabled(bool AEnabled) { (void)AEnabled; }

protected:
    virtual void BeforeFilterChange() {}
    virtual void AfterFilterChange() {}

private:
    TDataSet *CheckDataSet() const;
    // Hands the filter text to the data set with the position kept.
    void ApplyFilter();

    std::vector<std::unique_ptr<TDomainDataSetState>> FStates;
    QList<TBookmark> FBookmarks;
    const TDomainClass *FDomainClass;
    QString FFilter;
    QString FBaseFilter;
    bool FReadOnly;
    IDataSetSourcePtr FDataSetSource;
    TDataSet *FDataSet = nullptr;
    // Declared after the source so that it goes first.
    std::unique_ptr<TDomainObject> FDomainObject;
};
