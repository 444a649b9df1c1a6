/*
 * Keeps a record list's rows as a live data set over one record class, opened from a folder
 * (optionally with its subfolders), from all records, from the recycle bin, or from a search
 * source it is given. Domain notifications let inserted and updated records in or out through
 * AcceptObject, and let deleted or re-flagged records leave. Folder notifications keep the
 * subfolder IDs current. The same data set serves type-ahead locate and filter, the first, last,
 * next and prior moves of editors, and the removal of records other users deleted. After a
 * constructor, AfterConstruction must run to sort and register notifications; the destructor
 * unregisters them through BeforeDestruction. The FInTypeAhead flag holds back listener calls
 * until a type-ahead step is over.
 */
#include "shell/infoview/InfoViewDataSet.h"

#include "foundation/data/DBUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "records/types/Folder.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectGateway.h"
#include "records/core/InfoObjectLists.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "ui/folders/FolderUtils.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcInfoView, "qab.shell.infoviewdataset")

QHash<QString, TInfoViewDataSetClass> &InfoViewDataSetRegistry()
{
    // Keyed by record class name; a function-local static is built on first use, whatever order
    // static objects are created in.
    static QHash<QString, TInfoViewDataSetClass> registry;
    return registry;
}

bool InfoViewIsEditing(const TDataSet *ADataSet)
{
    const TDataSetState state = ADataSet->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

// An observer never makes the code that announced a change fail: what goes
// wrong while the list follows it is logged.
template <class F>
void InfoViewLogged(F AStep)
{
    // Only std::exception is caught and logged; anything else still propagates to the announcing
    // code.
    try {
        AStep();
    } catch (const std::exception &e) {
        qCWarning(lcInfoView) << e.what();
    }
}

// Runs the step with a flag set, cleared again afterwards.
class TFlagSet
{
public:
    // The old value comes back, not false: nested uses leave the flag set until the outermost one
    // ends.
    explicit TFlagSet(bool &AFlag) : FFlag(AFlag), FOld(AFlag) { FFlag = true; }
    ~TFlagSet() { FFlag = FOld; }
    TFlagSet(const TFlagSet &) = delete;
    TFlagSet &operator=(const TFlagSet &) = delete;

private:
    bool &FFlag;
    bool FOld;
};

} // namespace

// --- construction ------------------------------------------------------------

TInfoViewDataSet::TInfoViewDataSet(const TInfoObjectClass &AInfoClass, int AFolderID, bool AShowAllInfos,
                                   bool AShowDeletedInfos, const QString &ASort, bool AShowRecordsOfSubFolders,
                                   const QList<int> &ASubFolderIDs)
    : TLiveDomainDataSet(OpenQuery(AInfoClass, AFolderID, AShowAllInfos, AShowDeletedInfos, QString(),
                                   AShowRecordsOfSubFolders, ASubFolderIDs),
                         AInfoClass, nullptr, false),
      FInfoClass(&AInfoClass),
      FFolderID(AFolderID),
      FShowRecordsOfSubFolders(AShowRecordsOfSubFolders),
      FShowAllInfos(AShowAllInfos),
      FShowDeletedInfos(AShowDeletedInfos),
      FSort(ASort)
{
    // The query above was opened with an empty order, so the class's default order applies; FSort
    // is applied later by AfterConstruction through ReSort. The subfolder IDs are then kept
    // current by the folder notifications.
    FSubFolderIDs.AddValues(ASubFolderIDs);
}

// Over a given source there is no folder and FOverSource is set, so AcceptObject keeps only rows
// already listed, or those FCustomAcceptObj accepts.
TInfoViewDataSet::TInfoViewDataSet(const IDataSetSourcePtr &ADSSource, const TInfoObjectClass &AInfoClass,
                                   const QString &ASort, const TAcceptObj &ACustomAcceptObj, bool AReadOnly)
    : TLiveDomainDataSet(ADSSource, AInfoClass, nullptr, AReadOnly),
      FInfoClass(&AInfoClass),
      FFolderID(NullID),
      FShowRecordsOfSubFolders(false),
      FShowAllInfos(false),
      FShowDeletedInfos(false),
      FSort(ASort),
      FCustomAcceptObj(ACustomAcceptObj),
      FOverSource(true)
{
}

TInfoViewDataSet::~TInfoViewDataSet()
{
    // The quiet save and the removal of every notification, while this part
    // of the object still exists.
    BeforeDestruction();
}

// Has to follow construction, as CreateForCondition shows: the constructors neither sort, nor set
// the recycle bin read-only, nor register notifications.
void TInfoViewDataSet::AfterConstruction()
{
    DoAfterCreate();
    if (!SortInQuery()) {
        ReSort();
        // The rows came in the engine's order and were sorted here: a new
        // list starts on its first record, not on the engine's first row.
        if (TDataSet *dataSet = DataSet(); dataSet && dataSet->Active() && !dataSet->IsEmpty())
            dataSet->First();
    }
    // A recycle bin list (deleted records, no folder, not over a source) can never be edited.
    if (FShowDeletedInfos && FFolderID == NullID && !FOverSource)
        SetAlwaysReadOnly(true);
    RegisterNotifications(true);
}

std::unique_ptr<TInfoViewDataSet> TInfoViewDataSet::CreateForCondition(const QString &ACondition,
                                                                       const TInfoObjectClass &AInfoClass,
                                                                       const QString &ASort)
{
    // A blank condition becomes "1=1", so every row of the table is found.
    const QString where = ACondition.trimmed().isEmpty() ? QStringLiteral("1=1") : ACondition;
    const IDataSetSourcePtr source =
        TVxDataGateway::FindByWhere(AInfoClass.GetTableName(), where, dstOffline, QStringLiteral("*"), QString());
    // No custom accept and not read-only; being over a source, later updates keep only the rows
    // this search found.
    std::unique_ptr<TInfoViewDataSet> dataSet(new TInfoViewDataSet(source, AInfoClass, ASort, TAcceptObj(), false));
    dataSet->AfterConstruction();
    return dataSet;
}

QString TInfoViewDataSet::DefaultOrderBy(const TInfoObjectClass &AInfoClass)
{
    // An order field "Name" gives " ORDER BY Name"; without an order field the result is empty and
    // no clause is added.
    const QString orderField = AInfoClass.GetOrderFieldName();
    return orderField.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderField;
}

IDataSetSourcePtr TInfoViewDataSet::OpenQuery(const TInfoObjectClass &AInfoClass, int AFolderID, bool AShowAllInfos,
                                              bool AShowDeletedInfos, const QString &AOrderBy,
                                              bool AShowRecordsOfSubFolders, const QList<int> &ASubFolderIDs)
{
    (void)AShowAllInfos;
    const QString orderBy = AOrderBy.isEmpty() ? DefaultOrderBy(AInfoClass) : AOrderBy;
    const QString table = AInfoClass.GetTableName();
    // Without a folder the list is either the recycle bin or every record not flagged deleted.
    if (AFolderID == NullID) {
        if (AShowDeletedInfos)
            return TInfoObjectGateway::FindDeleted(table, dstOffline, orderBy);
        return TInfoObjectGateway::FindAllExcludeDeleted(table, dstOffline, orderBy);
    }
    const int infoTypeID = AInfoClass.InfoTypeID();
    // Folder 5 with subfolders {7, 9} queries the folders {7, 9, 5}.
    if (AShowRecordsOfSubFolders && !ASubFolderIDs.isEmpty()) {
        // Every record lies below the default folder.
        if (TFolderUtils::IsDefaultFolder(infoTypeID, AFolderID))
            return TInfoObjectGateway::FindAllExcludeDeleted(table, dstOffline, orderBy);
        QList<int> folderIDs = ASubFolderIDs;
        folderIDs.append(AFolderID);
        return TInfoObjectGateway::FindByFolderIDs(table, infoTypeID, orderBy, dstOffline, folderIDs);
    }
    // Subfolders not shown, or none known: only records filed in the folder itself.
    return TInfoObjectGateway::FindByFolderID(table, infoTypeID, orderBy, dstOffline, AFolderID);
}

// --- registry ------------------------------------------------------------------

void TInfoViewDataSet::RegisterInfoViewDataSetClass(const TInfoObjectClass &AInfoClass,
                                                    const TInfoViewDataSetClass &AInfoViewDataSetClass)
{
    // Insert replaces an earlier registration under the same class name.
    InfoViewDataSetRegistry().insert(AInfoClass.ClassName(), AInfoViewDataSetClass);
}

void TInfoViewDataSet::UnRegisterInfoViewDataSetClass(const TInfoObjectClass &AInfoClass)
{
    InfoViewDataSetRegistry().remove(AInfoClass.ClassName());
}

TInfoViewDataSetClass TInfoViewDataSet::GetInfoViewDataSetClass(const TInfoObjectClass &AInfoClass)
{
    const auto it = InfoViewDataSetRegistry().constFind(AInfoClass.ClassName());
    if (it != InfoViewDataSetRegistry().cend())
        return it.value();
    // Nothing registered: the base class, built under its own name.
    return TInfoViewDataSetClass::Of<TInfoViewDataSet>(QStringLiteral("TInfoViewDataSet"));
}

// --- properties ------------------------------------------------------------------

TInfoObject *TInfoViewDataSet::InfoObject() const
{
    // nullptr when the current domain object is not a record.
    return dynamic_cast<TInfoObject *>(DomainObject());
}

void TInfoViewDataSet::SetSort(const QString &AValue)
{
    // Compared case-insensitively: going from "name" to "NAME" neither re-sorts nor tells the
    // listeners.
    if (QLocale().toUpper(AValue) == QLocale().toUpper(FSort))
        return;
    FSort = AValue;
    ReSort();
    CallOnChangedListeners();
}

void TInfoViewDataSet::ReSort()
{
    if (!DataSetSource())
        return;
    // A blank sort falls back to the class's order field, as the query does.
    const QString sort = FSort.trimmed().isEmpty() ? DefaultOrderBy(*FInfoClass) : FSort;
    GetCurrConnection()->ReSort(DataSetSource(), sort, false);
}

void TInfoViewDataSet::CallOnChangedListeners()
{
    // Each listener receives this data set as its record navigator.
    FOnChangedListeners.CallAll<void(IInfoRecordNavigator *)>(static_cast<IInfoRecordNavigator *>(this));
}

// --- type-ahead ------------------------------------------------------------------

QString TInfoViewDataSet::GetLocateCondition(const TInfoObjectClass &AInfoClass, const QString &ALeftStrOfInfoName,
                                             const TkwConnectionBase &AConn)
{
    // Typed wildcards are escaped with an ESCAPE clause rather than doubled:
    // a doubled "%" typed first runs into the "%" that follows it, and "%%%"
    // reads as "anything, then %", so "%" would not find the names that
    // begin with it.
    const QString escape = AConn.GetEscapeCharacter();
    // The typed text is upper-cased and compared with UPPER(field), so matching ignores case.
    const QString escaped = AConn.StrToLikeCondition(QLocale().toUpper(ALeftStrOfInfoName), cpSQLOfDB);
    const QString escapeClause = escape.isEmpty() ? QString() : QStringLiteral(" ESCAPE ") + AConn.StrToSQL(escape);
    const QString many = AConn.GetWildcardOfZeroOrMoreCharacters();
    // With "%" as the connection's wildcard, typed "ab" gives 'AB%': names beginning with AB.
    const QString beginsWith = AConn.StrToSQL(escaped + many);
    const auto term = [&escapeClause](const QString &AField, const QString &ALiteral) {
        return QStringLiteral("UPPER(%1) LIKE %2%3").arg(AField, ALiteral, escapeClause);
    };
    const QString nameField = AInfoClass.GetNameFieldName();
    QString condition = term(nameField, beginsWith);
    // An abbreviation column holds entries each preceded by ";".
    const QString entryBeginsWith = AConn.StrToSQL(many + QLatin1Char(';') + escaped + many);
    for (const QString &abbrField : AInfoClass.GetAbbrFieldNames())
        condition += QStringLiteral(" OR ") + term(abbrField, entryBeginsWith);
    // Contacts also match on first, last and full name; each added term wraps the condition so far
    // in parentheses, and the full name is skipped when it already is the name field.
    if (AInfoClass.InheritsFrom(TContact::ClassType())) {
        const auto orTerm = [&](const QString &AField) {
            condition = QStringLiteral("(%1) OR (%2)").arg(condition, term(AField, beginsWith));
        };
        orTerm(QStringLiteral("C_FirstName"));
        orTerm(QStringLiteral("C_LastName"));
        if (nameField.compare(QLatin1String("C_FullName"), Qt::CaseInsensitive) != 0)
            orTerm(QStringLiteral("C_FullName"));
    }
    return condition;
}

bool TInfoViewDataSet::LocateOrFilter(TLocateOrFilterType ALocateOrFilterType, const QString &ALeftStrOfInfoName)
{
    // Empty text drops any type-ahead filter and reports no match.
    if (ALeftStrOfInfoName.isEmpty()) {
        CancelLocateOrFilter();
        return false;
    }
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        return false;
    // Kept to tell the listeners afterwards when locating dropped a type-ahead filter.
    const bool wasFiltered = Filtered();
    const TBookmark before = dataSet->GetBookmark();
    const QString condition = GetLocateCondition(*FInfoClass, ALeftStrOfInfoName, *GetCurrConnection());
    const bool hasBaseFilter = !BaseFilter().isEmpty();
    bool found = false;
    {
        // The listeners are told once, below, by what changed in the end.
        TFlagSet quiet(FInTypeAhead);
        dataSet->DisableControls();
        try {
            const TBookmark start = dataSet->GetBookmark();
            // True when the same text is typed again, since its condition is then the current
            // filter text.
            const bool sameText = condition.compare(Filter(), Qt::CaseInsensitive) == 0;
            // In filter mode found stays false: the rows shown are the answer.
            if (ALocateOrFilterType == loftFilter) {
                if (!sameText)
                    SetFilter(condition);
                else if (!Filtered())
                    SetFiltered(true);
            } else if (hasBaseFilter) {
                // The rows of the base filter stay shown (after a type-ahead
                // filter they come back); the cursor goes to the first of
                // them that matches.
                if (!Filter().isEmpty() || !Filtered())
                    SetFilter(QString());
                found = FindFirstMatching(condition);
            } else {
                // Locating moves the cursor only: the rows and their order
                // stay, except that a type-ahead filter shows all rows again.
                const bool stepOn = sameText && !Filtered();
                if (Filtered())
                    SetFiltered(false);
                if (!sameText)
                    SetFilterUnapplied(condition);
                // The same text again steps through the matches and wraps
                // to the first.
                if (!stepOn || !(found = FindNext()))
                    found = FindFirst();
            }
            // Nothing matches: the list stays on its record.
            if (ALocateOrFilterType == loftLocate && !found)
                TDBUtils::SafeSetBookmark(dataSet, start);
        } catch (...) {
            // Controls are enabled again on failure as well; otherwise the bound control would
            // stay frozen.
            dataSet->EnableControls();
            throw;
        }
        dataSet->EnableControls();
    }
    // The move happened with the controls disabled: the listeners of the
    // cursor's moves (the details pane) hear of it now, once.
    if (dataSet->CompareBookmarks(before, dataSet->GetBookmark()) != 0)
        TellAfterScroll();
    // Listeners hear of every filter-mode step, and of a locate only when it turned a type-ahead
    // filter off.
    if (ALocateOrFilterType == loftFilter || (wasFiltered && !Filtered()))
        CallOnChangedListeners();
    return found;
}

void TInfoViewDataSet::CancelLocateOrFilter()
{
    // Counts only a non-empty filter that was active; an unapplied condition left by locating does
    // not.
    const bool wasFiltered = Filtered() && !Filter().isEmpty();
    if (!Filter().isEmpty()) {
        TDataSet *dataSet = DataSet();
        const TBookmark before = dataSet ? dataSet->GetBookmark() : TBookmark();
        {
            // Quiet, so AfterFilterChange does not tell the listeners; they hear once, below.
            TFlagSet quiet(FInTypeAhead);
            SetFilter(QString());
        }
        if (dataSet && dataSet->CompareBookmarks(before, dataSet->GetBookmark()) != 0)
            TellAfterScroll();
    }
    if (wasFiltered)
        CallOnChangedListeners();
}

void TInfoViewDataSet::AfterFilterChange()
{
    TLiveDomainDataSet::AfterFilterChange();
    // Filter changes made outside type-ahead reach the listeners at once.
    if (!FInTypeAhead)
        CallOnChangedListeners();
}

// --- records deleted by other users -----------------------------------------------

void TInfoViewDataSet::CheckIfRecordDeletedByOtherUser(int ARecordID, bool AAbort)
{
    // A record still present returns at once; otherwise one message, the row leaves the list, and
    // with AAbort the calling operation ends through EAbort.
    if (!TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(*FInfoClass, ARecordID, !FShowDeletedInfos))
        return;
    TMsgBoxUtils::ShowInfo(TkwRSStore::Sole()->RecordHasDeletedByOtherUser());
    RemoveOtherUserDeletedRecord(ARecordID);
    if (AAbort)
        throw EAbort();
}

void TInfoViewDataSet::CheckIfRecordsDeletedByOtherUser(const QList<int> &ARecordIDs, bool AAbort)
{
    // One message covers every deleted record of the batch, not one per record.
    const QList<int> deleted =
        TVxOtherUserDeletedRecordMgr::GetDeletedByOtherUserRecordIDs(*FInfoClass, ARecordIDs, !FShowDeletedInfos);
    if (deleted.isEmpty())
        return;
    TMsgBoxUtils::ShowInfo(TkwRSStore::Sole()->SomeRecordsHasDeletedByOtherUser());
    RemoveOtherUserDeletedRecords(deleted);
    if (AAbort)
        throw EAbort();
}

void TInfoViewDataSet::RemoveOtherUserDeletedRecord(int ARecordID)
{
    RemoveRecords({ARecordID});
}

void TInfoViewDataSet::RemoveOtherUserDeletedRecords(const QList<int> &ARecordIDs)
{
    RemoveRecords(ARecordIDs);
}

void TInfoViewDataSet::RemoveRecords(const QList<int> &ARecordIDs)
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || ARecordIDs.isEmpty())
        return;
    // A pending edit must end before rows are deleted: cancelled when its own record goes, posted
    // otherwise.
    if (InfoViewIsEditing(dataSet)) {
        if (ARecordIDs.contains(CurrentKeyOrNull())) {
            // The record being edited is gone: its edit has nothing to keep.
            dataSet->Cancel();
        } else if (dataSet->Modified()) {
            // Typed changes are saved through the record check rather than
            // shown as kept while the file never got them.
            dataSet->Post();
        } else {
            // Nothing was typed: the edit is ended by a post made with events switched off, so the
            // post handlers stay quiet.
            SetEventsEnabled(false);
            try {
                dataSet->Post();
            } catch (...) {
                SetEventsEnabled(true);
                throw;
            }
            SetEventsEnabled(true);
        }
    }
    dataSet->DisableControls();
    const TBookmark bookmark = dataSet->GetBookmark();
    const bool wasFiltered = dataSet->Filtered();
    try {
        // Filtering is switched off so that rows the filter hides are removed as well; the filter
        // is restored after.
        dataSet->SetFiltered(false);
        // NullID and keys the list does not hold are skipped.
        for (int id : ARecordIDs)
            if (id != NullID && LocateKey(id))
                DeleteCurrRecord();
    } catch (...) {
        // Restoring the filter is only logged on this path, so the original exception is the one
        // rethrown.
        InfoViewLogged([&] { dataSet->SetFiltered(wasFiltered); });
        ReturnToBookmark(bookmark);
        dataSet->EnableControls();
        throw;
    }
    dataSet->SetFiltered(wasFiltered);
    ReturnToBookmark(bookmark);
    dataSet->EnableControls();
}

// --- record navigation -------------------------------------------------------------

bool TInfoViewDataSet::AskQuietly(const std::function<bool()> &AQuestion)
{
    // Saves the current row, asks with controls and events off, then returns to the saved
    // bookmark; no data set answers false.
    SafeSaveCurrRecord();
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        return false;
    dataSet->DisableControls();
    SetEventsEnabled(false);
    const TBookmark bookmark = dataSet->GetBookmark();
    bool answer = false;
    try {
        answer = AQuestion();
    } catch (...) {
        TDBUtils::SafeSetBookmark(dataSet, bookmark);
        SetEventsEnabled(true);
        dataSet->EnableControls();
        throw;
    }
    TDBUtils::SafeSetBookmark(dataSet, bookmark);
    SetEventsEnabled(true);
    dataSet->EnableControls();
    return answer;
}

int TInfoViewDataSet::GetInfoTypeID()
{
    return FInfoClass->InfoTypeID();
}

bool TInfoViewDataSet::CanGoToFirstRecord(int AKey)
{
    // False on an empty list; otherwise true unless AKey already is the first record.
    return AskQuietly([this, AKey] {
        TDataSet *dataSet = DataSet();
        if (dataSet->IsEmpty())
            return false;
        dataSet->First();
        return CurrentKeyOrNull() != AKey;
    });
}

bool TInfoViewDataSet::CanGoToLastRecord(int AKey)
{
    return AskQuietly([this, AKey] {
        TDataSet *dataSet = DataSet();
        if (dataSet->IsEmpty())
            return false;
        dataSet->Last();
        return CurrentKeyOrNull() != AKey;
    });
}

bool TInfoViewDataSet::CanGoToNextRecord(int AKey)
{
    bool found = false;
    // found tells whether AKey is in the list; the answer is whether a row follows it.
    const bool answer = AskQuietly([this, AKey, &found] {
        TDataSet *dataSet = DataSet();
        found = !dataSet->IsEmpty() && LocateKey(AKey);
        if (!found)
            return false;
        dataSet->Next();
        return !dataSet->Eof();
    });
    // An unknown key falls back to the first record, as GoToNextRecord goes to the first one then.
    return found ? answer : CanGoToFirstRecord(AKey);
}

bool TInfoViewDataSet::CanGoToPriorRecord(int AKey)
{
    bool found = false;
    const bool answer = AskQuietly([this, AKey, &found] {
        TDataSet *dataSet = DataSet();
        found = !dataSet->IsEmpty() && LocateKey(AKey);
        if (!found)
            return false;
        dataSet->Prior();
        return !dataSet->Bof();
    });
    // An unknown key falls back to the last record, matching GoToPriorRecord.
    return found ? answer : CanGoToLastRecord(AKey);
}

int TInfoViewDataSet::GoToFirstRecord()
{
    SafeSaveCurrRecord();
    TDataSet *dataSet = DataSet();
    // NullID on an empty list or without a data set.
    if (!dataSet || dataSet->IsEmpty())
        return NullID;
    dataSet->First();
    return CurrentKeyOrNull();
}

int TInfoViewDataSet::GoToLastRecord()
{
    SafeSaveCurrRecord();
    TDataSet *dataSet = DataSet();
    if (!dataSet || dataSet->IsEmpty())
        return NullID;
    dataSet->Last();
    return CurrentKeyOrNull();
}

int TInfoViewDataSet::GoToNextRecord(int AKey)
{
    SafeSaveCurrRecord();
    TDataSet *dataSet = DataSet();
    if (!dataSet || dataSet->IsEmpty())
        return NullID;
    // A key no longer listed, say after a filter change, starts over at the first record.
    if (!LocateKey(AKey)) {
        dataSet->First();
        return CurrentKeyOrNull();
    }
    dataSet->Next();
    // NullID past the last record: there is no wrap to the first.
    return dataSet->Eof() ? NullID : CurrentKeyOrNull();
}

int TInfoViewDataSet::GoToPriorRecord(int AKey)
{
    SafeSaveCurrRecord();
    TDataSet *dataSet = DataSet();
    if (!dataSet || dataSet->IsEmpty())
        return NullID;
    if (!LocateKey(AKey)) {
        dataSet->Last();
        return CurrentKeyOrNull();
    }
    dataSet->Prior();
    // NullID before the first record: there is no wrap to the last.
    return dataSet->Bof() ? NullID : CurrentKeyOrNull();
}

void TInfoViewDataSet::AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FOnChangedListeners.Add(AListener);
}

void TInfoViewDataSet::RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FOnChangedListeners.Remove(AListener);
}

// --- notifications -------------------------------------------------------------------

bool TInfoViewDataSet::IsFolderClass(const TDomainObject *AObject) const
{
    // Compared by class name; nullptr is never a folder.
    return AObject && AObject->DomainClassType().ClassName() == TFolder::ClassType().ClassName();
}

void TInfoViewDataSet::RegisterNotifications(bool ARegister)
{
    TLiveDomainDataSet::RegisterNotifications(ARegister);
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
    // Besides the base notifications: folder inserts, updates and deletes (for the subfolder IDs),
    // and this class's deleted-flag changes and deletions.
    mgr.InsertNotification(this, TFolder::ClassType(), ARegister);
    mgr.UpdateNotification(this, TFolder::ClassType(), ARegister);
    mgr.DeleteNotification(this, TFolder::ClassType(), ARegister);
    mgr.DeletedFlagChangedNotification(this, *FInfoClass, ARegister);
    mgr.RecordDeletedNotification(this, *FInfoClass, ARegister);
}

void TInfoViewDataSet::DomainInserted(TDomainObject *AObject)
{
    TLiveDomainDataSet::DomainInserted(AObject);
    // Folders matter only to a folder list that shows its subfolders.
    if (!IsFolderClass(AObject) || !FShowRecordsOfSubFolders || FFolderID == NullID)
        return;
    InfoViewLogged([this, AObject] {
        const int folderID = AObject->GetKey();
        // A new folder below the list's folder joins the set once; a folder already there is not
        // added again.
        if (FSubFolderIDs.IndexOf(folderID) < 0
            && TFolderUtils::IsOneOfChildFolders(FInfoClass->InfoTypeID(), folderID, FFolderID))
            FSubFolderIDs.Add(folderID);
    });
}

void TInfoViewDataSet::DomainUpdated(TDomainObject *AObject)
{
    TLiveDomainDataSet::DomainUpdated(AObject);
    if (!IsFolderClass(AObject) || !FShowRecordsOfSubFolders || FFolderID == NullID)
        return;
    InfoViewLogged([this, AObject] {
        const int folderID = AObject->GetKey();
        // An updated folder is checked again: moved below the list's folder it joins, moved
        // elsewhere it leaves.
        if (TFolderUtils::IsOneOfChildFolders(FInfoClass->InfoTypeID(), folderID, FFolderID)) {
            if (FSubFolderIDs.IndexOf(folderID) < 0)
                FSubFolderIDs.Add(folderID);
        } else {
            // Moved away: records filed there later stay out.
            FSubFolderIDs.Remove(folderID);
        }
    });
}

void TInfoViewDataSet::DomainDeleted(TDomainObject *AObject)
{
    TLiveDomainDataSet::DomainDeleted(AObject);
    if (IsFolderClass(AObject) && FShowRecordsOfSubFolders)
        FSubFolderIDs.Remove(AObject->GetKey());
}

void TInfoViewDataSet::DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                                          bool ANewDeletedFlag)
{
    // Notifications for other record classes are ignored.
    if (ADomainClass.ClassName() != FInfoClass->ClassName())
        return;
    // Out of what the list shows: into the recycle bin from a list, or out
    // of it from the recycle bin.
    if (ANewDeletedFlag != FShowDeletedInfos)
        InfoViewLogged([this, &AKeys] { RemoveRecords(AKeys); });
}

void TInfoViewDataSet::RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys)
{
    if (ADomainClass.ClassName() == FInfoClass->ClassName())
        InfoViewLogged([this, &AKeys] { RemoveRecords(AKeys); });
}

bool TInfoViewDataSet::AcceptObject(TDomainObject *AObject)
{
    // Decides whether a record belongs to this list; anything that is not a record never does.
    auto *info = dynamic_cast<TInfoObject *>(AObject);
    if (!info)
        return false;
    // Folder list: a record not flagged deleted, filed in the folder, or in a known subfolder when
    // those are shown.
    if (FFolderID != NullID) {
        if (info->DeletedFlag())
            return false;
        TInfoFolders &folders = info->Folders();
        if (folders.ContainsID(FFolderID))
            return true;
        return FShowRecordsOfSubFolders && folders.ContainsID(FSubFolderIDs.ToDynArray());
    }
    if (FOverSource) {
        if (info->DeletedFlag())
            return false;
        // A search result never gains rows: only a record already listed stays.
        return FCustomAcceptObj ? FCustomAcceptObj(AObject) : FindObj(AObject);
    }
    // No folder and no source: the recycle bin takes flagged records only, the full list unflagged
    // ones only.
    if (FShowDeletedInfos)
        return info->DeletedFlag();
    return !info->DeletedFlag();
}

void TInfoViewDataSet::DoBeforePost(TDataSet *ADataSet)
{
    // Before an existing record is saved it is checked for deletion by another user; EAbort then
    // cancels the post. New records and read-only lists are not checked.
    if (!ReadOnly() && DomainObject() && !DomainObject()->IsNew())
        CheckIfRecordDeletedByOtherUser(DomainObject()->GetKey(), true);
    TLiveDomainDataSet::DoBeforePost(ADataSet);
}

void TInfoViewDataSet::DoAfterInsertRecord()
{
    // Each record insert, update and delete, and each post or delete of the data set, tells the
    // listeners once.
    CallOnChangedListeners();
}

void TInfoViewDataSet::DoAfterUpdateRecord()
{
    CallOnChangedListeners();
}

void TInfoViewDataSet::DoAfterDeleteRecord()
{
    CallOnChangedListeners();
}

void TInfoViewDataSet::DoAfterPost(TDataSet *ADataSet)
{
    (void)ADataSet;
    CallOnChangedListeners();
}

void TInfoViewDataSet::DoAfterDelete(TDataSet *ADataSet)
{
    (void)ADataSet;
    CallOnChangedListeners();
}
