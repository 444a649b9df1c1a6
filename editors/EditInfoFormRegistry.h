#pragma once

#include "shell/RecordEditingServices.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <typeinfo>

class TEditInfoBaseForm;

// The one list of every record editor that exists, showing a record or
// hidden in the pool, in registration order. It does not own the editors
// (their owner, as a rule the main window, does). Used on the main thread
// only.
class TEditInfoFormRegistry : public IEditInfoFormRegistry
{
public:
    // Created on first use when ACreate is true; nullptr otherwise.
    static TEditInfoFormRegistry *Sole(bool ACreate = true);
    // Frees the registry (program end): editors without an owner are freed.
    static void FreeSole();

    ~TEditInfoFormRegistry() override;

    void Register(TEditInfoBaseForm *AForm);
    void UnRegister(TEditInfoBaseForm *AForm);
    const QList<TEditInfoBaseForm *> &Forms() const { return FForms; }

    // The editor that serves a request for a record of the type AInfoTypeID
    // (a new one for the null AInfoID): an editor already showing that record
    // with equal extra data, else the last hidden editor of the type, which
    // loads the request; nullptr when there is neither.
    TEditInfoBaseForm *EditInfo(int AInfoTypeID, int AFolderID, int AInfoID, const QVariant &AExtData,
                                const TInitNewInfoObjectProc &AInitNewInfoObjectProc);
    // The first editor of the type showing AInfoID with equal extra data.
    TEditInfoBaseForm *FindEditingForm(int AInfoTypeID, int AInfoID, const QVariant &AExtData) const;
    // How many hidden editors of exactly that class there are.
    int GetFormCountInPool(const std::type_info &AFormClass) const;
    // Frees every hidden editor, the last registered first.
    void FreeAllFormsInPool();

    // --- IEditInfoFormRegistry ------------------------------------------
    // Asks the editors in order and stops at the first refusal; after a
    // refusal the editors that agreed are freed. When all agree none is
    // marked as agreed afterwards: an editor that is not closed next asks
    // about its changes at its own close.
    bool CloseAllQuery() override;
    // Asks the editors of those records in order, each about its own
    // changes, and stops at the first that is to stay. The editors stay
    // open: the records' deletion closes them without asking again.
    bool CloseInfosQuery(int AInfoTypeID, const QList<int> &AInfoIDs) override;
    // The same for the other editors showing AForm's record (an event's
    // series and its occurrences), before AForm deletes it.
    bool OtherEditorsCloseQuery(const TEditInfoBaseForm *AForm);
    // Frees every editor without asking; unsaved changes are dropped.
    void CloseAll() override;
    void SaveAllUnattended() override;
    // Refreshes the folders-and-contacts frame of every editor.
    void Refresh() override;

private:
    TEditInfoFormRegistry() = default;
    static void FreeForm(TEditInfoBaseForm *AForm);
    bool AskEditorsOf(int AInfoTypeID, const QList<int> &AInfoIDs, const TEditInfoBaseForm *AExcept);

    QList<TEditInfoBaseForm *> FForms;
};
