#pragma once

#include "datafile/mappers/VxModificationTrackObjectMapperBase.h"
#include "records/core/AssociatedInfoTypeUtils.h"
#include "records/core/InfoObjectLists.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>

class TDomainClass;
class TInfoObject;
class TInfoObjectClass;
class TToBeInsertedAttachments;

// The write side of every record type; the mapper of each record class
// derives from it. Over the tracked mapper it writes the link rows of
// contacts and folders, the attachment rows made with the record, the
// recycle bin (a first delete moves a record there, a second removes it for
// good, undelete brings it back), the whole sub-tree of tree-type records,
// and moves within a record tree.
//
// Every statement names a view the engine writes through: the record's read
// view, or for a type read through a procedure ("P_StickyNote") the view of
// the same name ("V_StickyNote"); the link and attachment rows go through
// V_InfoContact, V_InfoFolder and V_Attachment. Key lists are sent in
// batches the engine accepts, all inside the one transaction of the write.
class TInfoObjectMapper : public TVxModificationTrackObjectMapperBase, public IInfoObjectLinksLoader
{
public:
    TInfoObjectMapper();
    ~TInfoObjectMapper() override;

    // The view that statements of the class write through.
    static QString GetWriteViewName(const TDomainClass &AClass);

    // The tracked save with the attachment rows of the record (see DoSave).
    // A file the user chose to attach that cannot be read (gone, not a file,
    // failing when its data are loaded before the commit) fails the whole
    // save with EReadError naming it; the record keeps its attachment text.
    void Save(TDomainObject *AObject) override;
    // Runs when the user's rights allow deleting the record (the refusal
    // shows its message); otherwise nothing happens.
    void Delete(TDomainObject *AObject) override;
    // A silent abort (EAbort) when the user's rights forbid deleting.
    void CheckForDelete(TDomainObject *AObject) override;

    // Brings a record in the recycle bin back (with all its ancestors in a
    // tree) when the rights allow; announces the record as updated.
    virtual void UnDelete(TInfoObject *AObject);
    // The write of UnDelete, inside the caller's transaction.
    virtual void DoUnDelete(TInfoObject *AObject);

    // IInfoObjectLinksLoader: the linked contacts (in the order read) and
    // folders (by name; a default folder shows its type's default name).
    void GetInfoContacts(TInfoContacts &AList) override;
    void GetInfoFolders(TInfoFolders &AList) override;

    // UnDelete by the mapper of the record's class.
    static void ExecuteUnDelete(TInfoObject *AObject);
    // Moves the record AMovedID of the tree-type class: under ANewParentID
    // (the null ID for the root) when AChangeParent, and directly after
    // (AAfter) or before the record ATargetID. Its sub-tree moves with it.
    // A new parent that is the record itself or lies below it is refused
    // (EkwInvalidFieldValueException on the parent column), as is a save
    // that would give a record such a parent.
    static void ExecuteMoveRecord(const TInfoObjectClass &AClass, int AMovedID, bool AChangeParent,
                                  int ANewParentID, bool AAfter, int ATargetID);

    // Attachment rows first, then the row (see the class comment).
    void DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc) override;
    // The tracked write, then the link rows of the lists that changed.
    void Update(TDomainObject *AObject) override;
    void Insert(TDomainObject *AObject) override;
    // A live record goes to the recycle bin; a binned one is removed for
    // good with its sub-tree, link rows and attachment rows.
    void DoDelete(TDomainObject *AObject) override;

protected:
    // A record found stored under the key of its save of unknown outcome is
    // deleted by another user when its row lies in the recycle bin and the
    // record itself is not flagged deleted.
    bool StoredRowDeletedByOtherUser(TDomainObject *AObject, const IDataSetSourcePtr &ARow) override;
    // Sets the deleted flag of the record and of its family in a tree (the
    // descendants when binning, the ancestors when restoring) and stamps
    // their modification time; the family is announced by key.
    void SetDeletedFlagOfFamily(TInfoObject *AObject, bool ADeletedFlag);
    void MoveRecord(const TInfoObjectClass &AClass, int AMovedID, bool AChangeParent, int ANewParentID, bool AAfter,
                    int ATargetID);

private:
    static TInfoObject *InfoObjectOf(TDomainObject *AObject);
    // ANewRow: the record's row was just inserted, so it has no link rows to replace.
    void WriteLinks(TInfoObject *AObject, bool ANewRow);
    void WriteLinkList(TAssociatedInfoType AType, int AInfoTypeID, int AKey, const QList<int> &AIDs, bool ANewRow);
    // Stores the changed attachments of the record; true when rows were made.
    bool SaveAttachments(TInfoObject *AObject);
    bool AttachmentsModified(TInfoObject *AObject);
    // Whether the save may give the record of a tree another parent: a new
    // row, or the parent among the fields the update writes.
    bool ParentMayChange(TInfoObject *AObject) const;
    int KeyForAttachments(TInfoObject *AObject);
    // Runs APrefix + "(" + keys + ")" once per batch of keys, with AParams
    // for the "?" of APrefix.
    void ExecuteForKeys(const QString &APrefix, const QList<int> &AKeys, const QList<Variant> &AParams = {});
    void DeleteLinks(const TInfoObjectClass &AClass, const QList<int> &AKeys);
    // Removes the records AKeys and all below them, the deepest first;
    // AReached: the records whose removal is under way.
    void RemoveRecords(const TInfoObjectClass &AClass, const QList<int> &AKeys, QSet<int> &AReached);

    std::unique_ptr<TToBeInsertedAttachments> FToBeInsertedAttachments;
    // The record's attachment text before the save rewrote it, put back when
    // the save fails.
    std::optional<QString> FAttachmentsBeforeSave;
};
