/*
 * Implements the base record of the user's record types and its class descriptor. The descriptor
 * supplies table and column names and type-level answers, and the abstract answers throw. The
 * record's properties read and write columns of the current data-holder row through FieldByName.
 * The contact and folder link lists are created lazily and dropped when the row changes, and
 * DoBeforeSave writes them back into the "C_Contacts" and "C_Folders" text columns. Folder and
 * contact notifications registered in RegisterNotifications arrive in DomainUpdated and
 * DomainDeleted, which patch a loaded list or call its listeners, while column change handlers
 * keep the attachment flag and the plain-text comment copy in step.
 */
#include "records/core/InfoObject.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/collections/MethodList.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/MemoryStream.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/RichTextStore.h"
#include "foundation/widgets/RichViewUtils.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "records/users/FileOptions.h"
#include "records/core/InfoObjectLists.h"
#include "records/core/InfoObjectServices.h"

#include <cfloat>

QAB_DEFINE_DOMAIN_CLASS_WITH(TInfoObject, TVxModificationTrackObjectBase, TInfoObjectClass)

namespace {

// Column names fixed for every record type; the columns a type may rename or omit come from the
// descriptor's Get...FieldName methods instead.
const QString PrivateField = QStringLiteral("C_Private");
const QString DeletedFlagField = QStringLiteral("C_DeletedFlag");
const QString AttachmentFlagField = QStringLiteral("C_AttachmentFlag");
const QString FoldersField = QStringLiteral("C_Folders");
const QString CategoriesField = QStringLiteral("C_Categories");
const QString ContactsField = QStringLiteral("C_Contacts");
const QString PriorityField = QStringLiteral("C_Priority");

// The classes whose updates and deletions reach the linked lists.
const QString FolderClassName = QStringLiteral("TFolder");
// Matched against ClassName() in DomainUpdated and DomainDeleted and looked up in the class
// registry by RegisterNotifications; a name that matches no registered class is neither registered
// nor routed.
const QString ContactClassName = QStringLiteral("TContact");

// Removes characters of code 32 and below at both ends.
QString TrimControls(const QString &AText)
{
    // Trace: " \tabc\n" stops first at 2 and last at 4, giving mid(2, 3) = "abc"; for "  " first
    // runs to 2, last stays 1, and mid(2, 0) yields the empty text.
    qsizetype first = 0;
    qsizetype last = AText.size() - 1;
    while (first <= last && AText.at(first).unicode() <= 32)
        ++first;
    while (last >= first && AText.at(last).unicode() <= 32)
        --last;
    return AText.mid(first, last - first + 1);
}

// Writes a text column; an empty text writes NULL.
void SetTextOrNull(TField *AField, const QString &AText)
{
    // Used by the link-text, attachment and plain-text setters so that an empty list or text
    // leaves the column NULL, unlike SetTextField, which stores the empty text.
    if (AText.isEmpty())
        AField->Clear();
    else
        AField->SetAsString(AText);
}

// The field's value differs from the one it had when the edit began.
bool FieldModified(const TField *AField)
{
    // A change between NULL and a value counts as modified even if the converted values would
    // compare equal; two NULLs count as unchanged.
    const Variant oldValue = AField->OldValue();
    const Variant value = AField->Value();
    if (oldValue.isNull() != value.isNull())
        return true;
    return !value.isNull() && oldValue != value;
}

} // namespace

// Every abstract answer of TInfoObjectClass throws this one error with its fixed message.
EAbstractError::EAbstractError() : Exception(QStringLiteral("Abstract Error")) {}

// ================================================================ the class

QString TInfoObjectClass::GetTableName() const
{
    // Trace: base "T_Task" becomes "V_Task"; a base without the "T_" prefix falls back to "V_"
    // plus the table name without prefix.
    const QString base = TVxModificationTrackObjectClass::GetTableName();
    if (base.startsWith(QLatin1String("T_")))
        return QLatin1Char('V') + base.mid(1);
    return QStringLiteral("V_") + GetTableNameWithoutPrefix();
}

QString TInfoObjectClass::GetCommentFieldDisplayName() const
{
    return TVxRSStore::Sole()->Comment();
}

// Throws unless a derived descriptor overrides it; InfoTypeGUIDString, InfoTypeID and RecordTypeID
// raise the same error through it.
QUuid TInfoObjectClass::InfoTypeGUID() const
{
    throw EAbstractError();
}

QString TInfoObjectClass::InfoTypeName() const
{
    throw EAbstractError();
}

QString TInfoObjectClass::InfoTypePluralName() const
{
    throw EAbstractError();
}

QString TInfoObjectClass::TitleOfAll() const
{
    throw EAbstractError();
}

QString TInfoObjectClass::TitleOfDeleted() const
{
    throw EAbstractError();
}

QString TInfoObjectClass::TitleOfMyInfos() const
{
    throw EAbstractError();
}

int TInfoObjectClass::ImageIndex() const
{
    throw EAbstractError();
}

int TInfoObjectClass::ImageIndexOfAll() const
{
    throw EAbstractError();
}

int TInfoObjectClass::SelectedIndexOfAll() const
{
    throw EAbstractError();
}

int TInfoObjectClass::ImageIndexOfDeleted() const
{
    // The deleted and folder images are not abstract: they return the store's defaults, so a
    // derived type overrides them only to differ.
    return TImagesStore::DefaultImageIndexOfDeletedInfos();
}

int TInfoObjectClass::SelectedIndexOfDeleted() const
{
    return TImagesStore::DefaultSelectedIndexOfDeletedInfos();
}

int TInfoObjectClass::ImageIndexOfRootFolder() const
{
    return TImagesStore::DefaultImageIndexOfRootFolder();
}

int TInfoObjectClass::SelectedIndexOfRootFolder() const
{
    return TImagesStore::DefaultSelectedIndexOfRootFolder();
}

int TInfoObjectClass::ImageIndexOfSubFolder() const
{
    return TImagesStore::DefaultImageIndexOfSubFolder();
}

int TInfoObjectClass::SelectedIndexOfSubFolder() const
{
    return TImagesStore::DefaultSelectedIndexOfSubFolder();
}

TGeneralViewSettingRec TInfoObjectClass::DefaultGeneralViewSetting() const
{
    // Details and comment panes start hidden but can be toggled; locate-or-filter is not allowed,
    // with locate as the stored mode.
    TGeneralViewSettingRec rec;
    rec.AllowToggleShowDetails = true;
    rec.ShowDetails = false;
    rec.ShowDetailsAtLeft = true;
    rec.AllowToggleShowComment = true;
    rec.ShowComment = false;
    rec.DetailsCommentHeightPercent = 25.0;
    rec.CommentWidthPercent = 50.0;
    rec.AllowSetShowDetailsFieldRange = true;
    rec.ShowDetailsFieldRange = 0;
    rec.AllowLocateOrFilter = false;
    rec.LocateOrFilterType = loftLocate;
    rec.ShowRecordsOfSubFolders = true;
    return rec;
}

QString TInfoObjectClass::InfoTypeGUIDString() const
{
    // The GUID is normalised to braces and upper case before TInfoObjectServices looks the type up
    // by its text.
    return InfoTypeGUID().toString(QUuid::WithBraces).toUpper();
}

int TInfoObjectClass::InfoTypeID() const
{
    return TInfoObjectServices::InfoTypeID(InfoTypeGUIDString());
}

double TInfoObjectClass::GetDefaultOrder(int AKey)
{
    // Quotient and product in extended precision; the largest key gives
    // the largest double (not infinity).
    static const long double step = static_cast<long double>(DBL_MAX) / 2147483647.0L;
    const long double order = static_cast<long double>(AKey) * step;
    // The clamps keep rounding of the extended product from passing DBL_MAX and turning into
    // infinity as a double; key -2147483648 lands just below -DBL_MAX and is clamped to it.
    if (order > static_cast<long double>(DBL_MAX))
        return DBL_MAX;
    if (order < -static_cast<long double>(DBL_MAX))
        return -DBL_MAX;
    return static_cast<double>(order);
}

// ================================================================ the record

TInfoObject::TInfoObject() = default;

TInfoObject::~TInfoObject()
{
    // Runs the framework teardown hook while the link and listener lists, destroyed after this
    // body, still exist.
    BeforeDestruction();
}

const TInfoObjectClass &TInfoObject::InfoClassType() const
{
    // Falling back to TInfoObject's own descriptor keeps the column-name getters answerable, with
    // the default column names.
    if (const auto *cls = dynamic_cast<const TInfoObjectClass *>(&DomainClassType()))
        return *cls;
    return static_cast<const TInfoObjectClass &>(TInfoObject::ClassType());
}

bool TInfoObject::HasField(const QString &AFieldName) const
{
    // Each link is checked so that a missing data holder or data set gives false, and an empty
    // name, the descriptor's answer for "no such column", counts as absent.
    return !AFieldName.isEmpty() && DataHolder() && DataHolder()->DataSet() &&
           DataHolder()->DataSet()->FindField(AFieldName) != nullptr;
}

// ---------------------------------------------------------------- properties

bool TInfoObject::IsPrivate() const
{
    return FieldByName(PrivateField)->AsBoolean();
}

void TInfoObject::SetIsPrivate(bool AValue)
{
    FieldByName(PrivateField)->SetAsBoolean(AValue);
}

double TInfoObject::Order() const
{
    // Types without an order column read 0 here, and SetOrder ignores writes.
    const QString name = InfoClassType().GetOrderFieldName();
    if (name.isEmpty())
        return 0.0;
    return FieldByName(name)->AsFloat();
}

void TInfoObject::SetOrder(double AValue)
{
    const QString name = InfoClassType().GetOrderFieldName();
    if (!name.isEmpty())
        FieldByName(name)->SetAsFloat(AValue);
}

bool TInfoObject::DeletedFlag() const
{
    return FieldByName(DeletedFlagField)->AsBoolean();
}

void TInfoObject::SetDeletedFlag(bool AValue)
{
    FieldByName(DeletedFlagField)->SetAsBoolean(AValue);
}

bool TInfoObject::AttachmentFlag() const
{
    return FieldByName(AttachmentFlagField)->AsBoolean();
}

void TInfoObject::SetAttachmentFlag(bool AValue)
{
    FieldByName(AttachmentFlagField)->SetAsBoolean(AValue);
}

int TInfoObject::ParentID() const
{
    const QString name = InfoClassType().GetParentIDFieldName();
    if (name.isEmpty())
        return NullID;
    return GetIDFieldValue(name);
}

void TInfoObject::SetParentID(int AValue)
{
    const QString name = InfoClassType().GetParentIDFieldName();
    if (!name.isEmpty())
        SetIDFieldValue(name, AValue);
}

QString TInfoObject::FolderIDs() const
{
    return FieldByName(FoldersField)->AsString();
}

void TInfoObject::SetFolderIDs(const QList<int> &AIDs)
{
    // Trace: IDs {3, 17, 42} become "3,17,42"; an empty list gives the empty text and so NULL.
    SetTextOrNull(FieldByName(FoldersField),
                  TStrUtils::DelimitedText(TStrUtils::IntArrayToStrArray(AIDs), QStringLiteral(","),
                                           FoldersTextSize));
}

QString TInfoObject::Categories() const
{
    return FieldByName(CategoriesField)->AsString();
}

void TInfoObject::SetCategories(const QStringList &ANames)
{
    // Trace: {"Work", "Home"} becomes "Work, Home".
    SetTextOrNull(FieldByName(CategoriesField),
                  TStrUtils::DelimitedText(ANames, QStringLiteral(", "), CategoriesTextSize));
}

QString TInfoObject::ContactNames() const
{
    return FieldByName(ContactsField)->AsString();
}

void TInfoObject::SetContactNames(const QStringList &ANames)
{
    SetTextOrNull(FieldByName(ContactsField),
                  TStrUtils::DelimitedText(ANames, QStringLiteral(", "), ContactsTextSize));
}

QString TInfoObject::Attachments() const
{
    return FieldByName(InfoClassType().GetAttachmentsFieldName())->AsString();
}

void TInfoObject::SetAttachments(const QString &AValue)
{
    // Trimming first means text made only of spaces or control characters writes NULL.
    SetTextOrNull(FieldByName(InfoClassType().GetAttachmentsFieldName()), TrimControls(AValue));
}

TVxPriority TInfoObject::Priority() const
{
    return static_cast<TVxPriority>(FieldByName(PriorityField)->AsInteger());
}

void TInfoObject::SetPriority(TVxPriority AValue)
{
    FieldByName(PriorityField)->SetAsInteger(static_cast<int>(AValue));
}

QString TInfoObject::CommentPlainText() const
{
    const QString name = InfoClassType().GetCommentPlainTextFieldName();
    if (name.isEmpty())
        return QString();
    return FieldByName(name)->AsString();
}

void TInfoObject::SetCommentPlainText(const QString &AValue)
{
    const QString name = InfoClassType().GetCommentPlainTextFieldName();
    if (!name.isEmpty())
        SetTextOrNull(FieldByName(name), AValue);
}

TField *TInfoObject::CommentField() const
{
    const QString name = InfoClassType().GetCommentFieldName();
    // Returns nullptr for a missing column, unlike SetCommentHtml, which fetches the field with
    // FieldByName and so needs the column to exist.
    return HasField(name) ? DataHolder()->DataSet()->FindField(name) : nullptr;
}

TField *TInfoObject::ParentIDField() const
{
    const QString name = InfoClassType().GetParentIDFieldName();
    return HasField(name) ? DataHolder()->DataSet()->FindField(name) : nullptr;
}

QString TInfoObject::CommentHtml() const
{
    const TField *field = CommentField();
    // A NULL column and an empty blob both read as the empty text, so LoadHtml only sees non-empty
    // data.
    if (!field || field->IsNull())
        return QString();
    const QByteArray data = field->AsBytes();
    return data.isEmpty() ? QString() : TRichTextStore::LoadHtml(data);
}

void TInfoObject::SetCommentHtml(const QString &AHtml)
{
    TField *field = FieldByName(InfoClassType().GetCommentFieldName());
    // Empty HTML clears the column rather than storing an empty document; the write fires
    // CommentChanged when it is registered, which refreshes the plain-text copy.
    if (AHtml.isEmpty())
        field->Clear();
    else
        field->SetAsBytes(TRichTextStore::SaveHtml(AHtml));
}

QString TInfoObject::CommentText() const
{
    TField *field = CommentField();
    if (!field || field->IsNull())
        return QString();
    // Same extraction that CommentChanged writes into the plain-text column.
    TMemoryStream stream(field->AsBytes());
    QString text;
    TRichViewUtils::GetPlainText(&stream, nullptr, text, true);
    return text;
}

// ---------------------------------------------------------------- column access

QString TInfoObject::GetTextField(const QString &AFieldName) const
{
    return FieldByName(AFieldName)->AsString();
}

void TInfoObject::SetTextField(const QString &AFieldName, const QString &AValue)
{
    // The field is looked up before the row enters edit mode; the date and ID setters keep this
    // order by calling FieldByName only for the lookup.
    TField *field = FieldByName(AFieldName);
    EnsureEditMode();
    // The empty text is stored as such, never as NULL.
    field->SetAsString(AValue.isNull() ? QStringLiteral("") : AValue);
}

int TInfoObject::GetIntField(const QString &AFieldName) const
{
    return FieldByName(AFieldName)->AsInteger();
}

void TInfoObject::SetIntField(const QString &AFieldName, int AValue)
{
    TField *field = FieldByName(AFieldName);
    EnsureEditMode();
    field->SetAsInteger(AValue);
}

bool TInfoObject::GetBoolField(const QString &AFieldName) const
{
    return FieldByName(AFieldName)->AsBoolean();
}

void TInfoObject::SetBoolField(const QString &AFieldName, bool AValue)
{
    TField *field = FieldByName(AFieldName);
    EnsureEditMode();
    field->SetAsBoolean(AValue);
}

TDateTime TInfoObject::GetDateField(const QString &AFieldName) const
{
    return GetDateTimeFieldValue(AFieldName);
}

void TInfoObject::SetDateField(const QString &AFieldName, TDateTime AValue)
{
    // The result is unused; the call only looks the column up before EnsureEditMode, as the other
    // typed setters do.
    FieldByName(AFieldName);
    EnsureEditMode();
    SetDateTimeFieldValue(AFieldName, AValue);
}

void TInfoObject::SetIDField(const QString &AFieldName, int AValue)
{
    FieldByName(AFieldName);
    EnsureEditMode();
    SetIDFieldValue(AFieldName, AValue);
}

// ---------------------------------------------------------------- linked lists

TInfoContacts &TInfoObject::Contacts()
{
    if (!FContacts) {
        // A new record has no saved link rows, so only a saved record loads its list here.
        FContacts = std::make_unique<TInfoContacts>(this);
        if (!IsNew())
            FContacts->LoadFromDatabase();
    }
    return *FContacts;
}

TInfoFolders &TInfoObject::Folders()
{
    if (!FFolders) {
        FFolders = std::make_unique<TInfoFolders>(this);
        if (!IsNew())
            FFolders->LoadFromDatabase();
    }
    return *FFolders;
}

bool TInfoObject::ContactsModified() const
{
    // A list not yet created counts as unmodified, so asking does not create or load it.
    return FContacts && FContacts->Modified();
}

bool TInfoObject::FoldersModified() const
{
    return FFolders && FFolders->Modified();
}

void TInfoObject::AttachContactsModifiedEvent(const TInfoObjectNotifyEvent &AHandler)
{
    // The listener list is made on first attach; detaching or calling before then does nothing.
    if (!FContactsModifiedListeners)
        FContactsModifiedListeners = std::make_unique<TMethodList>();
    FContactsModifiedListeners->Add(AHandler);
}

void TInfoObject::DetachContactsModifiedEvent(const TInfoObjectNotifyEvent &AHandler)
{
    if (FContactsModifiedListeners)
        FContactsModifiedListeners->Remove(AHandler);
}

void TInfoObject::AttachFoldersModifiedEvent(const TInfoObjectNotifyEvent &AHandler)
{
    if (!FFoldersModifiedListeners)
        FFoldersModifiedListeners = std::make_unique<TMethodList>();
    FFoldersModifiedListeners->Add(AHandler);
}

void TInfoObject::DetachFoldersModifiedEvent(const TInfoObjectNotifyEvent &AHandler)
{
    if (FFoldersModifiedListeners)
        FFoldersModifiedListeners->Remove(AHandler);
}

void TInfoObject::CallContactsModifiedListeners()
{
    if (FContactsModifiedListeners)
        FContactsModifiedListeners->CallAll<void(TInfoObject *)>(this);
}

void TInfoObject::CallFoldersModifiedListeners()
{
    if (FFoldersModifiedListeners)
        FFoldersModifiedListeners->CallAll<void(TInfoObject *)>(this);
}

// ---------------------------------------------------------------- attachments

bool TInfoObject::InsertAttachments(bool ALink)
{
    // The stored text is parsed, the services add entries, and a negative result returns false
    // without touching the row.
    const QString stored = Attachments();
    TkwAttachmentListEx list;
    list.SetAsString(stored);
    if (TInfoObjectServices::AddAttachments(list, ALink) < 0)
        return false;
    const QString text = list.GetAsString();
    // A result differing from the stored text only in letter case counts as unchanged and leaves
    // the row out of edit mode.
    if (text.compare(stored, Qt::CaseInsensitive) == 0)
        return false;
    EnsureEditMode();
    SetAttachments(text);
    return true;
}

bool TInfoObject::InsertAttachFile()
{
    return InsertAttachments(false);
}

bool TInfoObject::InsertLinkToFile()
{
    return InsertAttachments(true);
}

void TInfoObject::UpdateAttachmentFlag()
{
    TkwAttachmentListEx list;
    list.SetAsString(Attachments());
    // The flag is true exactly when the parsed list has at least one entry, so text that parses to
    // no items clears it.
    SetAttachmentFlag(list.GetCount() > 0);
}

void TInfoObject::AttachmentsChanged()
{
    // Registered as the attachments column's change handler, so every write to that column,
    // SetAttachments included, refreshes the flag.
    UpdateAttachmentFlag();
}

void TInfoObject::CommentChanged()
{
    // A missing or NULL comment writes the empty text, which SetCommentPlainText stores as NULL;
    // without a plain-text column nothing is written.
    TField *field = CommentField();
    QString text;
    if (field && !field->IsNull()) {
        TMemoryStream stream(field->AsBytes());
        TRichViewUtils::GetPlainText(&stream, nullptr, text, true);
    }
    SetCommentPlainText(text);
}

// ---------------------------------------------------------------- copies

void TInfoObject::SetNameAsCopy()
{
    SetName(Format(TVxRSStore::Sole()->CopiedNameFmt(), {GetName()}));
}

// ---------------------------------------------------------------- domain object

void TInfoObject::DomainUpdated(TDomainObject *AObject)
{
    // The base runs first; lists never loaded are skipped. A known ID is renamed in place, and any
    // other object of that kind still calls the kind's listeners.
    TVxModificationTrackObjectBase::DomainUpdated(AObject);
    if (!AObject)
        return;
    const QString className = AObject->DomainClassType().ClassName();
    TAssociatedInfos *list = nullptr;
    bool folders = false;
    if (className == FolderClassName) {
        list = FFolders.get();
        folders = true;
    } else if (className == ContactClassName) {
        list = FContacts.get();
    }
    if (!list)
        return;
    // Renaming an entry calls the listeners itself.
    if (list->ContainsID(AObject->GetKey()))
        list->ReplaceName(AObject->GetKey(), AObject->GetName());
    else if (folders)
        CallFoldersModifiedListeners();
    else
        CallContactsModifiedListeners();
}

void TInfoObject::DomainDeleted(TDomainObject *AObject)
{
    // Mirrors DomainUpdated: a known ID is removed from the loaded list, and otherwise the
    // listeners of that kind are called.
    TVxModificationTrackObjectBase::DomainDeleted(AObject);
    if (!AObject)
        return;
    const QString className = AObject->DomainClassType().ClassName();
    TAssociatedInfos *list = nullptr;
    bool folders = false;
    if (className == FolderClassName) {
        list = FFolders.get();
        folders = true;
    } else if (className == ContactClassName) {
        list = FContacts.get();
    }
    if (!list)
        return;
    // Deleting an entry calls the listeners itself.
    if (list->ContainsID(AObject->GetKey()))
        list->DeleteByID(AObject->GetKey());
    else if (folders)
        CallFoldersModifiedListeners();
    else
        CallContactsModifiedListeners();
}

void TInfoObject::DoBeforeSave()
{
    TVxModificationTrackObjectBase::DoBeforeSave();
    // An unmodified record skips all of this.
    if (!GetModified())
        return;
    // For a new record, the existing lists are marked modified so their contents reach the text
    // columns on the first save even when untouched.
    if (IsNew()) {
        if (FContacts)
            FContacts->SetModified(true);
        if (FFolders)
            FFolders->SetModified(true);
    }
    // Rows deleted by another user are checked before the names and IDs are copied into the text
    // columns.
    if (ContactsModified()) {
        FContacts->CheckIfRecordsDeletedByOtherUser();
        SetContactNames(FContacts->NameArray());
    }
    if (FoldersModified()) {
        FFolders->CheckIfRecordsDeletedByOtherUser();
        SetFolderIDs(FFolders->IDs());
    }
    const QString attachments = InfoClassType().GetAttachmentsFieldName();
    // The attachment flag is recomputed only when the attachments column differs from its value
    // when the edit began.
    if (HasField(attachments) && FieldModified(FieldByName(attachments)))
        UpdateAttachmentFlag();
}

void TInfoObject::SetKey(int AValue)
{
    const bool wasNew = IsNew();
    TVxModificationTrackObjectBase::SetKey(AValue);
    // Acts only when the key turns a new record into a saved one; an order already set is kept.
    // Example: key 2 gets order 2 × step, about 1.67e299.
    if (!wasNew || IsNew())
        return;
    const QString orderField = InfoClassType().GetOrderFieldName();
    if (!orderField.isEmpty() && FieldByName(orderField)->IsNull())
        SetOrder(GetDefaultOrder(GetKey()));
}

bool TInfoObject::GetModified() const
{
    // A change to either link list alone makes the record modified.
    return TVxModificationTrackObjectBase::GetModified() || ContactsModified() || FoldersModified();
}

void TInfoObject::SetModified(bool AValue)
{
    TVxModificationTrackObjectBase::SetModified(AValue);
    if (FContacts)
        FContacts->SetModified(AValue);
    if (FFolders)
        FFolders->SetModified(AValue);
    // Clearing the mark, for example after a save, takes a new snapshot of the private flag for
    // OldPrivate, unless the record is read-only or lacks the column.
    if (!AValue && !ReadOnly() && HasField(PrivateField))
        FOldPrivate = IsPrivate();
}

void TInfoObject::EnsureLoadOtherInfo()
{
    TVxModificationTrackObjectBase::EnsureLoadOtherInfo();
    // Called for their side effect of creating and, for a saved record, loading both lists.
    Contacts();
    Folders();
}

void TInfoObject::InitNewObject()
{
    TVxModificationTrackObjectBase::InitNewObject();
    SetDeletedFlag(false);
    SetAttachmentFlag(false);
    SetPriority(vxpNormal);
    bool isPrivate = false;
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // Only a file in network mode takes the private default from the file options; otherwise, or
    // when no file object is returned, new records start not private.
    if (file && file->NetworkMode())
        isPrivate = TFileOptions::Sole()->GeneralFileOptionsObj()->GetInfoDefaultPrivate(DomainClassType());
    SetIsPrivate(isPrivate);
    SetCreatorAndModifierToLoginUser();
}

void TInfoObject::AssignOtherInfo(const TDomainObject &ASource)
{
    TVxModificationTrackObjectBase::AssignOtherInfo(ASource);
    const auto *source = dynamic_cast<const TInfoObject *>(&ASource);
    // A source that is not a TInfoObject copies only the base's information.
    if (!source)
        return;
    // The source's lists are loaded when they are not yet.
    auto *src = const_cast<TInfoObject *>(source);
    Contacts().Assign(src->Contacts());
    Folders().Assign(src->Folders());
    const QString attachments = source->Attachments();
    // Blank attachment text is skipped; other text is parsed and written as the list's Clone
    // result rather than copied verbatim.
    if (!TrimControls(attachments).isEmpty()) {
        TkwAttachmentListEx list;
        list.SetAsString(attachments);
        SetAttachments(list.Clone());
    }
}

void TInfoObject::DataHolderAfterScroll()
{
    TVxModificationTrackObjectBase::DataHolderAfterScroll();
    // Dropping the lists makes the next access reload them for the new row, and the listeners are
    // called so they see the change.
    FContacts.reset();
    FFolders.reset();
    if (!ReadOnly() && HasField(PrivateField))
        FOldPrivate = IsPrivate();
    CallContactsModifiedListeners();
    CallFoldersModifiedListeners();
}

void TInfoObject::RegisterFieldOnChanges()
{
    TVxModificationTrackObjectBase::RegisterFieldOnChanges();
    const TInfoObjectClass &cls = InfoClassType();
    // Handlers are registered only for existing columns; the comment handler needs both the
    // comment and the plain-text column.
    if (HasField(cls.GetAttachmentsFieldName()))
        RegisterFieldOnChange(cls.GetAttachmentsFieldName(),
                              TFieldOnChangeProc(this, &TInfoObject::AttachmentsChanged));
    const QString plainText = cls.GetCommentPlainTextFieldName();
    if (!plainText.isEmpty() && HasField(plainText) && HasField(cls.GetCommentFieldName()))
        RegisterFieldOnChange(cls.GetCommentFieldName(), TFieldOnChangeProc(this, &TInfoObject::CommentChanged));
}

void TInfoObject::RegisterNotifications(bool ARegister)
{
    TVxModificationTrackObjectBase::RegisterNotifications(ARegister);
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
    // Registers or, with ARegister false, unregisters this record for update and delete
    // notifications of both classes; a class missing from the registry is skipped.
    for (const QString &name : {FolderClassName, ContactClassName}) {
        if (const TDomainClass *cls = TDomainClassRegistry::Find(name)) {
            mgr.UpdateNotification(this, *cls, ARegister);
            mgr.DeleteNotification(this, *cls, ARegister);
        }
    }
}

void TInfoObject::AfterConstruction()
{
    TVxModificationTrackObjectBase::AfterConstruction();
    // Takes the first snapshot of the private flag once construction is complete.
    if (!ReadOnly() && HasField(PrivateField))
        FOldPrivate = IsPrivate();
}
