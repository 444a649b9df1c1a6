/*
 * Wraps the TDataSet of a data set source and keeps one domain object made on the same source,
 * remade whenever the source changes. Filtering joins a fixed base filter and the user filter into
 * one text. Each filter change is bracketed by BeforeFilterChange and AfterFilterChange, with the
 * row position brought back by guards. Key searches go through the data set's Locate, while
 * FindFirst and its siblings turn exceptions into false. Two last-in-first-out stacks keep whole
 * filter states and bare bookmarks.
 */
#include "persistence/domain/DomainDataSet.h"

#include "foundation/data/DBUtils.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/domain/DomainDataSetState.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"

namespace {

// Disables the data set's controls for the life of the guard and keeps the
// position taken at its start for Restore.
class TPositionGuard
{
public:
    explicit TPositionGuard(TDataSet *ADataSet) : FDataSet(ADataSet)
    {
        // Controls are disabled before the bookmark is taken. The destructor re-enables them, so
        // each guard pairs one disable with one enable even when an exception leaves the scope.
        FDataSet->DisableControls();
        FBookmark = FDataSet->GetBookmark();
    }
    ~TPositionGuard() { FDataSet->EnableControls(); }
    TPositionGuard(const TPositionGuard &) = delete;
    TPositionGuard &operator=(const TPositionGuard &) = delete;

    // Back to the saved row when it still exists.
    void Restore() { TDBUtils::SafeSetBookmark(FDataSet, FBookmark); }

private:
    TDataSet *FDataSet;
    TBookmark FBookmark;
};

// Disables the data set's controls for the life of the guard.
class TControlsGuard
{
public:
    explicit TControlsGuard(TDataSet *ADataSet) : FDataSet(ADataSet) { FDataSet->DisableControls(); }
    ~TControlsGuard() { FDataSet->EnableControls(); }
    TControlsGuard(const TControlsGuard &) = delete;
    TControlsGuard &operator=(const TControlsGuard &) = delete;

private:
    TDataSet *FDataSet;
};

} // namespace

TDomainDataSet::TDomainDataSet(const IDataSetSourcePtr &ADataSetSource, const TDomainClass &ADomainClass,
                               bool AReadOnly)
    : FDomainClass(&ADomainClass), FReadOnly(AReadOnly)
{
    // Goes through SetDataSetSource, so a null source leaves FDataSet null and makes no object.
    SetDataSetSource(ADataSetSource);
}

TDomainDataSet::~TDomainDataSet()
{
    // The object goes first: it gives the data set its former after-scroll
    // handler back while the data set still exists.
    FDomainObject.reset();
    // States and bookmarks are cleared only after the object is gone.
    FStates.clear();
    FBookmarks.clear();
}

void TDomainDataSet::SetDataSetSource(const IDataSetSourcePtr &AValue)
{
    // The old object is freed before the new one is made, so that the new
    // one chains to the data set's own after-scroll handler when both
    // sources share a data set.
    FDomainObject.reset();
    FDataSetSource = AValue;
    // A null source gives a null FDataSet, which makes CheckDataSet throw.
    FDataSet = AValue ? AValue->DataSet() : nullptr;
    if (FDataSetSource)
        FDomainObject = FDomainClass->Create(FDataSetSource, false, false, true, FReadOnly);
}

TDataSet *TDomainDataSet::CheckDataSet() const
{
    // Throws EInvalidOperation rather than dereferencing null.
    if (!FDataSet)
        throw EInvalidOperation(QStringLiteral("The domain data set has no data set"));
    return FDataSet;
}

// --- filters ------------------------------------------------------------

QString TDomainDataSet::GetFilterText() const
{
    // For example, base "Active=1" and filter "Name='A'" give "(Active=1) AND (Name='A')". When
    // only one is set it is returned as it stands, and with both empty the result is an empty
    // string.
    if (!FBaseFilter.isEmpty() && !FFilter.isEmpty())
        return QStringLiteral("(") + FBaseFilter + QStringLiteral(") AND (") + FFilter + QStringLiteral(")");
    return FBaseFilter + FFilter;
}

void TDomainDataSet::SetBaseFilter(const QString &AValue)
{
    const QString oldBase = FBaseFilter;
    const QString oldFilter = FFilter;
    FBaseFilter = AValue.trimmed();
    // Setting the base filter discards the user filter, so both old values are kept for rolling
    // back.
    FFilter.clear();
    try {
        ApplyFilter();
    } catch (...) {
        // The data set kept its former filter: so do we.
        FBaseFilter = oldBase;
        FFilter = oldFilter;
        throw;
    }
}

void TDomainDataSet::SetFilter(const QString &AValue)
{
    const QString oldFilter = FFilter;
    FFilter = AValue.trimmed();
    try {
        ApplyFilter();
    } catch (...) {
        FFilter = oldFilter;
        throw;
    }
}

void TDomainDataSet::SetFilterUnapplied(const QString &AValue)
{
    TDataSet *dataSet = CheckDataSet();
    // While filtering is on, the text must really be applied, so this hands over to SetFilter.
    if (dataSet->Filtered()) {
        SetFilter(AValue);
        return;
    }
    // The hooks bracket this change just as they do in ApplyFilter.
    BeforeFilterChange();
    FFilter = AValue.trimmed();
    // Not filtered: the data set only keeps the text for its searches.
    dataSet->SetFilter(GetFilterText());
    AfterFilterChange();
}

void TDomainDataSet::ApplyFilter()
{
    TDataSet *dataSet = CheckDataSet();
    BeforeFilterChange();
    {
        TPositionGuard guard(dataSet);
        try {
            const QString text = GetFilterText();
            dataSet->SetFilter(text);
            // Filtering is switched on only for non-blank text; with both filters empty, Filtered
            // becomes false.
            dataSet->SetFiltered(!text.trimmed().isEmpty());
        } catch (...) {
            // On failure the position is restored before the rethrow, and AfterFilterChange is not
            // called.
            guard.Restore();
            throw;
        }
        // On success the cursor goes back to the former row when that row still exists under the
        // new filter.
        guard.Restore();
    }
    AfterFilterChange();
}

bool TDomainDataSet::Filtered() const
{
    return FDataSet && FDataSet->Filtered();
}

void TDomainDataSet::SetFiltered(bool AValue)
{
    TDataSet *dataSet = CheckDataSet();
    // An unchanged flag returns early, so the hooks do not fire.
    if (dataSet->Filtered() == AValue)
        return;
    BeforeFilterChange();
    {
        TPositionGuard guard(dataSet);
        try {
            dataSet->SetFiltered(AValue);
        } catch (...) {
            guard.Restore();
            throw;
        }
        guard.Restore();
    }
    AfterFilterChange();
}

TFilterOptions TDomainDataSet::FilterOptions() const
{
    // Without a data set this answers 0 instead of throwing.
    return FDataSet ? FDataSet->FilterOptions() : 0;
}

void TDomainDataSet::SetFilterOptions(TFilterOptions AValue)
{
    TDataSet *dataSet = CheckDataSet();
    BeforeFilterChange();
    dataSet->SetFilterOptions(AValue);
    AfterFilterChange();
}

// --- navigation ---------------------------------------------------------

void TDomainDataSet::First()
{
    CheckDataSet()->First();
}

void TDomainDataSet::Prior()
{
    CheckDataSet()->Prior();
}

void TDomainDataSet::Next()
{
    CheckDataSet()->Next();
}

void TDomainDataSet::Last()
{
    CheckDataSet()->Last();
}

bool TDomainDataSet::Bof() const
{
    return CheckDataSet()->Bof();
}

bool TDomainDataSet::Eof() const
{
    return CheckDataSet()->Eof();
}

void TDomainDataSet::Edit()
{
    CheckDataSet()->Edit();
}

void TDomainDataSet::Post()
{
    CheckDataSet()->Post();
}

void TDomainDataSet::Delete()
{
    CheckDataSet()->Delete();
}

// --- searching ------------------------------------------------------------

bool TDomainDataSet::LocateKey(int AKey)
{
    TDataSet *dataSet = CheckDataSet();
    // The shortcut is skipped at Bof or Eof, so an empty or run-out data set always goes to
    // Locate.
    if (!dataSet->Bof() && !dataSet->Eof() && FDomainObject && FDomainObject->GetKey() == AKey)
        return true;
    // The object's key field name is used when there is an object, and the class's otherwise.
    const QString keyField = FDomainObject ? FDomainObject->GetKeyFieldName() : FDomainClass->GetKeyFieldName();
    return dataSet->Locate(keyField, Variant(AKey));
}

bool TDomainDataSet::LocateObj(const TDomainObject *AObject)
{
    return AObject && LocateKey(AObject->GetKey());
}

bool TDomainDataSet::FindKey(int AKey)
{
    // The guard brings the cursor back whether or not the key was found, which undoes the move
    // made by Locate.
    TPositionGuard guard(CheckDataSet());
    bool found = false;
    try {
        found = LocateKey(AKey);
    } catch (...) {
        guard.Restore();
        throw;
    }
    guard.Restore();
    return found;
}

bool TDomainDataSet::FindObj(const TDomainObject *AObject)
{
    return AObject && FindKey(AObject->GetKey());
}

namespace {

// Starts a search from the first (last) row when the cursor stands at the
// beginning (end), then runs it; any exception answers false.
template <class F>
bool SafeFind(TDataSet *ADataSet, F AFind)
{
    if (!ADataSet)
        return false;
    try {
        // Bof is checked before Eof; in an empty data set both hold, so First and then Last run
        // before the search.
        if (ADataSet->Bof())
            ADataSet->First();
        if (ADataSet->Eof())
            ADataSet->Last();
        return AFind(ADataSet);
    } catch (...) {
        // Every exception becomes false, so a failing search reads as not found.
        return false;
    }
}

} // namespace

bool TDomainDataSet::FindFirst()
{
    // Passes FDataSet unchecked rather than calling CheckDataSet, so with no data set SafeFind
    // answers false instead of throwing.
    return SafeFind(FDataSet, [](TDataSet *d) { return d->FindFirst(); });
}

bool TDomainDataSet::FindLast()
{
    return SafeFind(FDataSet, [](TDataSet *d) { return d->FindLast(); });
}

bool TDomainDataSet::FindNext()
{
    return SafeFind(FDataSet, [](TDataSet *d) { return d->FindNext(); });
}

bool TDomainDataSet::FindPrior()
{
    return SafeFind(FDataSet, [](TDataSet *d) { return d->FindPrior(); });
}

bool TDomainDataSet::FindFirstMatching(const QString &ACondition)
{
    return SafeFind(FDataSet, [&ACondition](TDataSet *d) { return d->FindFirstMatching(ACondition); });
}

// --- saved states and positions -------------------------------------------

void TDomainDataSet::BackupState()
{
    TDataSet *dataSet = CheckDataSet();
    // The snapshot keeps the bookmark, both filter texts, the Filtered flag and the options, and
    // it goes on top of FStates.
    auto state = std::make_unique<TDomainDataSetState>();
    state->Bookmark = dataSet->GetBookmark();
    state->BaseFilter = FBaseFilter;
    state->Filter = FFilter;
    state->Filtered = dataSet->Filtered();
    state->FilterOptions = dataSet->FilterOptions();
    FStates.push_back(std::move(state));
}

void TDomainDataSet::RestoreState()
{
    if (FStates.empty())
        return;
    // The state is popped before anything is restored, so a failed restore does not leave it on
    // the stack.
    std::unique_ptr<TDomainDataSetState> state = std::move(FStates.back());
    FStates.pop_back();
    TDataSet *dataSet = CheckDataSet();
    // Controls stay disabled while the text, options and flag change, so bound controls see none
    // of the steps in between.
    TControlsGuard guard(dataSet);
    FBaseFilter = state->BaseFilter;
    FFilter = state->Filter;
    // Text and options are set directly. SetFiltered then acts, and fires the hooks, only when the
    // flag differs, with its own position guard nested inside this one.
    dataSet->SetFilter(GetFilterText());
    dataSet->SetFilterOptions(state->FilterOptions);
    SetFiltered(state->Filtered);
    // The bookmark comes last, after filtering has settled which rows are shown; SafeSetBookmark
    // goes there only when the row still exists.
    TDBUtils::SafeSetBookmark(dataSet, state->Bookmark);
}

void TDomainDataSet::BackupBookmark()
{
    FBookmarks.append(CheckDataSet()->GetBookmark());
}

void TDomainDataSet::RestoreBookmark()
{
    if (FBookmarks.isEmpty())
        return;
    const TBookmark bookmark = FBookmarks.takeLast();
    // takeLast pops the newest bookmark, so BackupBookmark and RestoreBookmark calls nest in
    // pairs.
    TDBUtils::SafeSetBookmark(FDataSet, bookmark);
}
