#pragma once

#include "datafile/services/GeneralViewSettingRec.h"
#include "datafile/picklists/PriorityUtils.h"
#include "datafile/mappers/VxModificationTrackObjectBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/Exception.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <memory>

class TField;
class TInfoObject;
class TInfoContacts;
class TInfoFolders;
class TMethodList;

// Raised when a record class is asked a class-level question it leaves
// unanswered ("Abstract Error").
class EAbstractError : public Exception
{
public:
    EAbstractError();
    using Exception::Exception;
};

// The class of a record type: the class-level answers that the framework
// windows ask without naming a record type. Every record class derives its
// descriptor from this one and overrides what it answers differently.
// The answers marked abstract raise EAbstractError here.
class TInfoObjectClass : public TVxModificationTrackObjectClass
{
public:
    using TVxModificationTrackObjectClass::TVxModificationTrackObjectClass;

    // --- tables and columns ---------------------------------------------
    // The read view: "V" + the base table name less its first character
    // ("T_Note" -> "V_Note"). Writes go through the same view.
    QString GetTableName() const override;
    // Column of the tree order; empty (no order column).
    virtual QString GetOrderFieldName() const { return QString(); }
    // Column of the parent record; empty (not a tree).
    virtual QString GetParentIDFieldName() const { return QString(); }
    // Rich-text comment column: "C_Comment".
    virtual QString GetCommentFieldName() const { return QStringLiteral("C_Comment"); }
    // Caption of the comment: the catalogue's "C&omment".
    virtual QString GetCommentFieldDisplayName() const;
    // Plain-text copy of the comment: "C_CommentPlainText"; empty when the
    // type keeps no plain-text copy.
    virtual QString GetCommentPlainTextFieldName() const { return QStringLiteral("C_CommentPlainText"); }
    // Attachments column: "C_Attachments".
    virtual QString GetAttachmentsFieldName() const { return QStringLiteral("C_Attachments"); }

    // --- the record type (abstract) -------------------------------------
    virtual QUuid InfoTypeGUID() const;
    virtual QString InfoTypeName() const;
    virtual QString InfoTypePluralName() const;
    virtual QString TitleOfAll() const;
    virtual QString TitleOfDeleted() const;
    virtual QString TitleOfMyInfos() const;
    // Images (fixed indexes of TImagesStore).
    virtual int ImageIndex() const;
    virtual int ImageIndexOfAll() const;
    virtual int SelectedIndexOfAll() const;
    virtual int ImageIndexOfDeleted() const;           // 20
    virtual int SelectedIndexOfDeleted() const;        // 20
    virtual int ImageIndexOfRootFolder() const;        // 43
    virtual int SelectedIndexOfRootFolder() const;     // 43
    virtual int ImageIndexOfSubFolder() const;         // 18
    virtual int SelectedIndexOfSubFolder() const;      // 19
    // Shortcut texts ("Ctrl+1"); empty.
    virtual QString GotoShortCut() const { return QString(); }
    virtual QString NewInfoShortCut() const { return QString(); }
    // The default layout of the type's record lists.
    virtual TGeneralViewSettingRec DefaultGeneralViewSetting() const;
    // The column that stretches in a table view: GetNameFieldName.
    virtual QString DefaultStretchColumnFieldName() const { return GetNameFieldName(); }
    virtual bool AllowSetContacts() const { return true; }
    virtual bool AllowSetPriority() const { return true; }
    // Columns holding abbreviations for quick search; none.
    virtual QStringList GetAbbrFieldNames() const { return QStringList(); }

    // --- derived answers ------------------------------------------------
    // InfoTypeGUID as braced upper-case text ("{F0E23D57-...}").
    QString InfoTypeGUIDString() const;
    // The record type ID in the open data file (its T_InfoType row);
    // the null ID when no file is open or the file lacks the type.
    int InfoTypeID() const;
    // Record type answers of the tracked base.
    int RecordTypeID() const override { return InfoTypeID(); }
    QString RecordTypePluralName() const override { return InfoTypePluralName(); }
    // True exactly when the type has a parent column.
    bool CanShowAsTreeView() const { return !GetParentIDFieldName().isEmpty(); }
    // Key x (largest double / largest 32-bit integer): orders spread over the
    // whole double range in key order.
    static double GetDefaultOrder(int AKey);
};

// A method taking the record: listeners of the linked contacts and folders.
using TInfoObjectNotifyEvent = TDelegate<void(TInfoObject *)>;

// The base of the record types a user keeps. Adds to the tracked object the
// recycle bin (deleted flag), privacy, priority, categories, attachments text
// and flag, rich-text comment with its plain-text copy, the linked contacts
// and folders (kept as link rows and as the text columns "C_Contacts" and
// "C_Folders"), and for tree types a parent and an order.
//
// Records are read through their "V_" view and written through it by the
// record mapper. The linked lists are loaded on first use and freed when the
// data holder moves to another row.
class TInfoObject : public TVxModificationTrackObjectBase
{
    QAB_DOMAIN_OBJECT(TInfoObject)
public:
    // Column sizes of the denormalised link texts.
    static constexpr int ContactsTextSize = 512;
    static constexpr int FoldersTextSize = 256;
    static constexpr int CategoriesTextSize = 512;

    TInfoObject();
    ~TInfoObject() override;

    // The record class of the object (its descriptor as a TInfoObjectClass;
    // TInfoObject's own when the descriptor is not one).
    const TInfoObjectClass &InfoClassType() const;
    int InfoTypeID() const { return InfoClassType().InfoTypeID(); }

    // --- properties -----------------------------------------------------
    bool IsPrivate() const;                      // "C_Private"
    void SetIsPrivate(bool AValue);
    // The private flag as it stood when the row was last loaded, moved to or saved.
    bool OldPrivate() const { return FOldPrivate; }
    double Order() const;                        // GetOrderFieldName; 0 without such column or NULL
    void SetOrder(double AValue);                // nothing without an order column
    bool DeletedFlag() const;                    // "C_DeletedFlag"
    void SetDeletedFlag(bool AValue);
    bool AttachmentFlag() const;                 // "C_AttachmentFlag"
    void SetAttachmentFlag(bool AValue);
    // GetParentIDFieldName: the null ID without such column or for NULL;
    // the null ID writes NULL; nothing is written without the column.
    int ParentID() const;
    void SetParentID(int AValue);
    QString FolderIDs() const;                   // "C_Folders"
    void SetFolderIDs(const QList<int> &AIDs);   // keys joined with ",", cut to 256
    QString Categories() const;                  // "C_Categories"
    void SetCategories(const QStringList &ANames);   // joined with ", ", cut to 512
    QString ContactNames() const;                // "C_Contacts"
    void SetContactNames(const QStringList &ANames); // joined with ", ", cut to 512
    // GetAttachmentsFieldName: written trimmed (codes <= 32); empty writes NULL.
    QString Attachments() const;
    void SetAttachments(const QString &AValue);
    TVxPriority Priority() const;                // "C_Priority" (ordinal)
    void SetPriority(TVxPriority AValue);
    // GetCommentPlainTextFieldName; empty / nothing without such column.
    QString CommentPlainText() const;
    void SetCommentPlainText(const QString &AValue);

    // The comment's blob field (GetCommentFieldName); nullptr when the data
    // holder lacks the column. Likewise the parent column's field.
    TField *CommentField() const;
    TField *ParentIDField() const;
    // The comment as Qt rich text (HTML) through the program's rich-text
    // store; empty for NULL. Setting stores the document (an empty text
    // writes NULL); the plain-text copy follows through the field handler.
    QString CommentHtml() const;
    void SetCommentHtml(const QString &AHtml);
    // The comment as plain text (trimmed).
    QString CommentText() const;

    // --- linked contacts and folders ------------------------------------
    // Created (and, for a saved record, loaded) on first use.
    TInfoContacts &Contacts();
    TInfoFolders &Folders();
    // As they stand: nullptr before first use.
    TInfoContacts *ContactsObject() const { return FContacts.get(); }
    TInfoFolders *FoldersObject() const { return FFolders.get(); }
    // True when the list exists and is marked modified.
    bool ContactsModified() const;
    bool FoldersModified() const;

    // Listeners called with the record when its contacts (folders) change;
    // in the order attached.
    void AttachContactsModifiedEvent(const TInfoObjectNotifyEvent &AHandler);
    void DetachContactsModifiedEvent(const TInfoObjectNotifyEvent &AHandler);
    void AttachFoldersModifiedEvent(const TInfoObjectNotifyEvent &AHandler);
    void DetachFoldersModifiedEvent(const TInfoObjectNotifyEvent &AHandler);
    // The listener lists (nullptr before the first attach).
    TMethodList *ContactsModifiedListeners() const { return FContactsModifiedListeners.get(); }
    TMethodList *FoldersModifiedListeners() const { return FFoldersModifiedListeners.get(); }
    void CallContactsModifiedListeners();
    void CallFoldersModifiedListeners();

    // --- attachments ----------------------------------------------------
    // Let the user add files (links); True when the attachments text changed
    // (the row is then in edit mode; nothing is saved).
    bool InsertAttachFile();
    bool InsertLinkToFile();

    // --- copies ---------------------------------------------------------
    // Name := "Copy of %s" with the old name.
    virtual void SetNameAsCopy();

    static double GetDefaultOrder(int AKey) { return TInfoObjectClass::GetDefaultOrder(AKey); }

    // --- overrides of the domain object ---------------------------------
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;
    void DoBeforeSave() override;
    void SetKey(int AValue) override;
    bool GetModified() const override;
    void SetModified(bool AValue) override;
    // Both link lists exist (loaded) afterwards.
    void EnsureLoadOtherInfo() override;

protected:
    // Typed access to the columns of the current row for the properties of
    // the record types. Setters put the row into edit mode first and fire
    // the column's change handlers. Texts are stored as given (the empty
    // text, never NULL; a NULL column reads as the empty text); a NULL
    // integer or Boolean reads as 0 or false. The ID accessors read NULL as
    // the null ID and write the null ID as NULL; the date accessors do the
    // same with the null date-time.
    QString GetTextField(const QString &AFieldName) const;
    void SetTextField(const QString &AFieldName, const QString &AValue);
    int GetIntField(const QString &AFieldName) const;
    void SetIntField(const QString &AFieldName, int AValue);
    bool GetBoolField(const QString &AFieldName) const;
    void SetBoolField(const QString &AFieldName, bool AValue);
    TDateTime GetDateField(const QString &AFieldName) const;
    void SetDateField(const QString &AFieldName, TDateTime AValue);
    int GetIDField(const QString &AFieldName) const { return GetIDFieldValue(AFieldName); }
    void SetIDField(const QString &AFieldName, int AValue);

    void InitNewObject() override;
    void AssignOtherInfo(const TDomainObject &ASource) override;
    void DataHolderAfterScroll() override;
    void RegisterFieldOnChanges() override;
    void RegisterNotifications(bool ARegister) override;
    void AfterConstruction() override;

private:
    bool HasField(const QString &AFieldName) const;
    void AttachmentsChanged();
    void CommentChanged();
    void UpdateAttachmentFlag();
    bool InsertAttachments(bool ALink);

    std::unique_ptr<TInfoContacts> FContacts;
    std::unique_ptr<TInfoFolders> FFolders;
    std::unique_ptr<TMethodList> FContactsModifiedListeners;
    std::unique_ptr<TMethodList> FFoldersModifiedListeners;
    bool FOldPrivate = false;
};
