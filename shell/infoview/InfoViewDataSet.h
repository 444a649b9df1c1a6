#pragma once

#include "datafile/services/GeneralViewSettingRec.h"
#include "foundation/collections/IntegerList.h"
#include "foundation/collections/MethodList.h"
#include "persistence/mapping/DomainObserverEx.h"
#include "shell/infoview/InfoRecordNavigator.h"
#include "ui/dataedit/LiveDomainDataSet.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TInfoObject;
class TInfoObjectClass;
class TInfoViewDataSet;
class TkwConnectionBase;

// A test that a record belongs in a list over a given source.
using TAcceptObj = std::function<bool(TDomainObject *AObject)>;


// The class of a record-list data set: its two ways of being made. Every
// record class uses TInfoViewDataSet unless it registers a class of its own
// (RegisterInfoViewDataSetClass). The creators build the data set and run
// its AfterConstruction.
struct TInfoViewDataSetClass
{
    using TSelectionCreator = std::function<std::unique_ptr<TInfoViewDataSet>(
        const TInfoObjectClass &AInfoClass, int AFolderID, bool AShowAllInfos, bool AShowDeletedInfos,
        const QString &ASort, bool AShowRecordsOfSubFolders, const QList<int> &ASubFolderIDs)>;
    using TSourceCreator = std::function<std::unique_ptr<TInfoViewDataSet>(
        const IDataSetSourcePtr &ADSSource, const TInfoObjectClass &AInfoClass, const QString &ASort,
        const TAcceptObj &ACustomAcceptObj, bool AReadOnly)>;

    QString ClassName;
    TSelectionCreator CreateForSelection;
    TSourceCreator CreateForSource;

    template <class T>
    static TInfoViewDataSetClass Of(const QString &AClassName);
};

// The live data set behind a record list: the records of one record type
// for one selection (a folder, optionally with its sub-folders; all records
// outside the recycle bin; the recycle bin, read-only; or the rows of a
// given source such as a search result), sorted on the client, kept current
// while records are inserted, changed, moved to or out of the recycle bin
// and deleted anywhere in the program, with type-ahead (locate or filter by
// the beginning of the name), removal of rows whose records other users
// deleted, and record navigation for the editors.
//
// Made through its class (GetInfoViewDataSetClass(...).CreateForSelection /
// CreateForSource) or CreateForCondition; a query that fails raises to the
// caller.
class TInfoViewDataSet : public TLiveDomainDataSet, public IDomainObserverEx, public IInfoRecordNavigator
{
public:
    // A list over a selection (see the class comment); AFolderID is the null
    // ID when the selection is not a folder. Run AfterConstruction next.
    TInfoViewDataSet(const TInfoObjectClass &AInfoClass, int AFolderID, bool AShowAllInfos, bool AShowDeletedInfos,
                     const QString &ASort, bool AShowRecordsOfSubFolders, const QList<int> &ASubFolderIDs);
    // A list over a given source, with no folder. Run AfterConstruction next.
    TInfoViewDataSet(const IDataSetSourcePtr &ADSSource, const TInfoObjectClass &AInfoClass, const QString &ASort,
                     const TAcceptObj &ACustomAcceptObj, bool AReadOnly);
    ~TInfoViewDataSet() override;

    // DoAfterCreate, the client-side sort, the recycle bin made read-only,
    // and the notifications of this class registered.
    virtual void AfterConstruction();

    // A list of the records of the class's read view that meet the WHERE
    // text ("1=1" when empty), over an offline query.
    static std::unique_ptr<TInfoViewDataSet> CreateForCondition(const QString &ACondition,
                                                                const TInfoObjectClass &AInfoClass,
                                                                const QString &ASort);

    // The data-set class of a record class: a second registration replaces
    // the first; TInfoViewDataSet itself when none is registered.
    static void RegisterInfoViewDataSetClass(const TInfoObjectClass &AInfoClass,
                                             const TInfoViewDataSetClass &AInfoViewDataSetClass);
    static void UnRegisterInfoViewDataSetClass(const TInfoObjectClass &AInfoClass);
    static TInfoViewDataSetClass GetInfoViewDataSetClass(const TInfoObjectClass &AInfoClass);

    // --- properties -------------------------------------------------------
    const TInfoObjectClass &InfoClass() const { return *FInfoClass; }
    // The record of the current row; nullptr without one.
    TInfoObject *InfoObject() const;
    int FolderID() const { return FFolderID; }
    bool ShowRecordsOfSubFolders() const { return FShowRecordsOfSubFolders; }
    const TIntegerList &SubFolderIDs() const { return FSubFolderIDs; }
    bool ShowAllInfos() const { return FShowAllInfos; }
    bool ShowDeletedInfos() const { return FShowDeletedInfos; }
    const QString &Sort() const { return FSort; }
    // A text that differs (letter case ignored) is stored, the rows are
    // sorted again and the listeners told.
    void SetSort(const QString &AValue);
    const TAcceptObj &CustomAcceptObj() const { return FCustomAcceptObj; }
    void SetCustomAcceptObj(const TAcceptObj &AValue) { FCustomAcceptObj = AValue; }

    // --- type-ahead -------------------------------------------------------
    // An empty text cancels the type-ahead filter. loftLocate moves to the
    // first record whose name (or first or last name, or an abbreviation)
    // begins with the text, and typing the same text again steps to the
    // next such record, wrapping to the first; loftFilter shows only those
    // records. A Locate that finds nothing leaves the cursor where it was.
    // Answers whether a Locate found a record (the current one now); false
    // for a filter and for an empty text.
    bool LocateOrFilter(TLocateOrFilterType ALocateOrFilterType, const QString &ALeftStrOfInfoName);
    void CancelLocateOrFilter();
    // The filter condition of the typed text for the record class: the text
    // upper-cased, its wildcards made literal, as an SQL literal.
    static QString GetLocateCondition(const TInfoObjectClass &AInfoClass, const QString &ALeftStrOfInfoName,
                                      const TkwConnectionBase &AConn);

    // --- records deleted by other users -----------------------------------
    // When another user deleted the record (or, unless this is the recycle
    // bin, moved it to the recycle bin): the message is shown, its row
    // leaves the list and, with AAbort, the operation stops silently (EAbort).
    void CheckIfRecordDeletedByOtherUser(int ARecordID, bool AAbort);
    // The same for several records with one message.
    void CheckIfRecordsDeletedByOtherUser(const QList<int> &ARecordIDs, bool AAbort);
    // The rows of these keys leave the list; the database is not touched.
    void RemoveOtherUserDeletedRecord(int ARecordID);
    void RemoveOtherUserDeletedRecords(const QList<int> &ARecordIDs);

    // --- IInfoRecordNavigator ---------------------------------------------
    int GetInfoTypeID() override;
    bool CanGoToFirstRecord(int AKey) override;
    bool CanGoToPriorRecord(int AKey) override;
    bool CanGoToNextRecord(int AKey) override;
    bool CanGoToLastRecord(int AKey) override;
    int GoToFirstRecord() override;
    int GoToPriorRecord(int AKey) override;
    int GoToNextRecord(int AKey) override;
    int GoToLastRecord() override;
    void AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override;
    void RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override;

    // --- notifications ----------------------------------------------------
    void RegisterNotifications(bool ARegister) override;
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;
    void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys, bool ANewDeletedFlag) override;
    void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys) override;

protected:
    // Whether the sort text goes into the query: false, the rows are always
    // sorted on the client.
    virtual bool SortInQuery() const { return false; }
    // Runs after the live data set is made, before the first sort.
    virtual void DoAfterCreate() {}

    void AfterFilterChange() override;
    void DoAfterInsertRecord() override;
    void DoAfterUpdateRecord() override;
    void DoAfterDeleteRecord() override;
    // First the check whether another user deleted the current record.
    void DoBeforePost(TDataSet *ADataSet) override;
    void DoAfterPost(TDataSet *ADataSet) override;
    void DoAfterDelete(TDataSet *ADataSet) override;
    bool AcceptObject(TDomainObject *AObject) override;

    // Tells the record-changed listeners.
    void CallOnChangedListeners();
    // Sorts the loaded rows by the sort text (or the class's default order).
    void ReSort();
    // The rows of these keys leave the list (one row per key here; a list
    // that shows a record in several rows removes them all); the database
    // is not touched.
    virtual void RemoveRecords(const QList<int> &ARecordIDs);

private:
    static IDataSetSourcePtr OpenQuery(const TInfoObjectClass &AInfoClass, int AFolderID, bool AShowAllInfos,
                                       bool AShowDeletedInfos, const QString &AOrderBy, bool AShowRecordsOfSubFolders,
                                       const QList<int> &ASubFolderIDs);
    // " ORDER BY" + the class's order field for tree types; else empty.
    static QString DefaultOrderBy(const TInfoObjectClass &AInfoClass);
    // Runs AQuestion with the controls and the data-set hooks off and the
    // position kept; the current row is saved quietly first.
    bool AskQuietly(const std::function<bool()> &AQuestion);
    bool IsFolderClass(const TDomainObject *AObject) const;

    const TInfoObjectClass *FInfoClass;
    int FFolderID;
    bool FShowRecordsOfSubFolders;
    TIntegerList FSubFolderIDs;
    bool FShowAllInfos;
    bool FShowDeletedInfos;
    QString FSort;
    TMethodList FOnChangedListeners;
    TAcceptObj FCustomAcceptObj;
    bool FOverSource = false;
    // Type-ahead tells the listeners itself, once, by what changed.
    bool FInTypeAhead = false;
};

template <class T>
TInfoViewDataSetClass TInfoViewDataSetClass::Of(const QString &AClassName)
{
    TInfoViewDataSetClass result;
    result.ClassName = AClassName;
    result.CreateForSelection = [](const TInfoObjectClass &AInfoClass, int AFolderID, bool AShowAllInfos,
                                   bool AShowDeletedInfos, const QString &ASort, bool AShowRecordsOfSubFolders,
                                   const QList<int> &ASubFolderIDs) -> std::unique_ptr<TInfoViewDataSet> {
        std::unique_ptr<T> dataSet(new T(AInfoClass, AFolderID, AShowAllInfos, AShowDeletedInfos, ASort,
                                         AShowRecordsOfSubFolders, ASubFolderIDs));
        dataSet->AfterConstruction();
        return dataSet;
    };
    result.CreateForSource = [](const IDataSetSourcePtr &ADSSource, const TInfoObjectClass &AInfoClass,
                                const QString &ASort, const TAcceptObj &ACustomAcceptObj,
                                bool AReadOnly) -> std::unique_ptr<TInfoViewDataSet> {
        std::unique_ptr<T> dataSet(new T(ADSSource, AInfoClass, ASort, ACustomAcceptObj, AReadOnly));
        dataSet->AfterConstruction();
        return dataSet;
    };
    return result;
}
