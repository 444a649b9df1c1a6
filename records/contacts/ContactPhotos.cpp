/*
 * Holds a contact's photos as an owning object list that converts to and from the XML text of
 * C_Photos. The constructor reads a saved contact's column and then clears the modified flag,
 * which marks every photo saved. Add and Update form the file name either as a full path or
 * through the attachment utilities, and Add flags the photo as chosen this run. Removing a keyed
 * photo records its key in DeletedKeys until SetModified(false) is called. CloneItem and Assign
 * turn photos into copies that point at their source rows.
 */
#include "records/contacts/ContactPhotos.h"

#include "foundation/files/FileUtils.h"
#include "foundation/attachments/KwAttachmentUtils.h"
#include "foundation/xml/XmlSerializer.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactPhoto.h"

namespace {
const QString CPhotosFieldName = QStringLiteral("C_Photos");
} // namespace

TContactPhotos::TContactPhotos(TContact *AContact) : TkwObjectListEx(true), FContact(AContact)
{
    if (FContact && !FContact->IsNew()) {
        if (TField *field = FContact->DataHolder() ? FContact->FieldByName(CPhotosFieldName) : nullptr)
            SetAsString(field->AsString());
        // This runs even when no field was read, so a freshly loaded list starts unmodified and
        // each parsed name becomes its stored name.
        SetModified(false);
    }
}

TContactPhotos::~TContactPhotos()
{
    // The items go with the list base; they must not report to this list
    // on their way out.
    for (int i = 0; i < Count(); ++i)
        if (auto *photo = dynamic_cast<TContactPhoto *>(TkwObjectList::GetItem(i)))
            photo->FPhotos = nullptr;
}

TContactPhoto *TContactPhotos::GetPhoto(int AIndex) const
{
    // For a valid index, an item that is not a TContactPhoto comes back as nullptr from
    // dynamic_cast.
    CheckIndex(AIndex, Count());
    return dynamic_cast<TContactPhoto *>(TkwObjectList::GetItem(AIndex));
}

QObject *TContactPhotos::GetItem(int AIndex) const
{
    return GetPhoto(AIndex);
}

QString TContactPhotos::FullPath(const QString &APhotoFilePathName)
{
    return TFileUtils::GetFullPathFileName(APhotoFilePathName);
}

QString TContactPhotos::NameToStore(const QString &APhotoFilePathName, const QString &AAttachFilePath)
{
    // Any copy into the attachment folder happens before formatting, so the stored name describes
    // the file as it lies after the copy.
    const QString file = TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(APhotoFilePathName, AAttachFilePath);
    if (AAttachFilePath.isEmpty())
        return TkwAttachmentUtils::FormatAttachFileNameForSave(file);
    return TkwAttachmentUtils::FormatAttachFileNameForSave(file, AAttachFilePath);
}

TContactPhoto *TContactPhotos::Add(const QString &APhotoFilePathName)
{
    auto *photo = new TContactPhoto(this, FullPath(APhotoFilePathName));
    // Set after construction; only photos flagged this way may have their file read from the local
    // disk by ShowPhoto.
    photo->FAddedInSession = true;
    TkwObjectListEx::Add(photo);
    return photo;
}

TContactPhoto *TContactPhotos::Add(const QString &APhotoFilePathName, const QString &AAttachFilePath)
{
    auto *photo = new TContactPhoto(this, NameToStore(APhotoFilePathName, AAttachFilePath));
    photo->FAddedInSession = true;
    TkwObjectListEx::Add(photo);
    return photo;
}

void TContactPhotos::Update(int AIndex, const QString &APhotoFilePathName)
{
    GetPhoto(AIndex)->SetPhotoFilePathName(FullPath(APhotoFilePathName));
}

void TContactPhotos::Update(int AIndex, const QString &APhotoFilePathName, const QString &AAttachFilePath)
{
    TContactPhoto *photo = GetPhoto(AIndex);
    photo->SetPhotoFilePathName(NameToStore(APhotoFilePathName, AAttachFilePath));
}

void TContactPhotos::Assign(const TkwObjectList &ASource)
{
    TkwObjectListEx::Assign(ASource);
    // The copies were made by the source list: they belong here now.
    for (int i = 0; i < Count(); ++i)
        if (auto *photo = dynamic_cast<TContactPhoto *>(TkwObjectList::GetItem(i)))
            photo->FPhotos = this;
    // The previous contents' deleted keys are dropped, so a list filled by Assign reports no
    // deletions.
    FDeletedKeys.clear();
}

QString TContactPhotos::AsString() const
{
    return TXmlSerializer::SerializeToText(const_cast<TContactPhotos *>(this));
}

void TContactPhotos::SetAsString(const QString &AValue)
{
    TXmlSerializer::Deserialize(this, AValue);
}

QObject *TContactPhotos::AddNewItem()
{
    // Items made for parsed text are never flagged as chosen this run, so their files are not read
    // from disk.
    auto *photo = new TContactPhoto(this);
    TkwObjectListEx::Add(photo);
    return photo;
}

void TContactPhotos::Clear()
{
    TkwObjectListEx::Clear();
}

void TContactPhotos::SetModified(bool AValue)
{
    TkwObjectListEx::SetModified(AValue);
    // Setting the flag changes nothing else; only clearing it acts as a save point.
    if (AValue)
        return;
    FDeletedKeys.clear();
    for (int i = 0; i < Count(); ++i)
        if (TContactPhoto *photo = GetPhoto(i))
            photo->MarkSaved();
}

std::unique_ptr<TObject> TContactPhotos::CloneItem(int AIndex) const
{
    const TContactPhoto *source = GetPhoto(AIndex);
    if (source == nullptr)
        return nullptr;
    // Only the file name is passed on, so the copy starts with the null key and an empty comment.
    auto copy = std::make_unique<TContactPhoto>(const_cast<TContactPhotos *>(this), source->PhotoFilePathName());
    copy->FAddedInSession = source->AddedInSession();
    // A photo whose file the user replaced and did not save yet takes the
    // new file; the others copy the row they name (a copy of a copy not
    // saved yet the original row).
    if (source->PhotoModified() && source->AddedInSession())
        copy->FPhotoModified = true;
    else
        copy->FSourcePhotoKey = source->Key() != NullID ? source->Key() : source->SourcePhotoKey();
    return copy;
}

void TContactPhotos::BeforeDeleteItem(TObject *AItem)
{
    // Base bookkeeping runs first, then the key is recorded; a photo with the null key has no row
    // to delete.
    TkwObjectListEx::BeforeDeleteItem(AItem);
    if (auto *photo = dynamic_cast<TContactPhoto *>(AItem))
        if (photo->Key() != NullID)
            FDeletedKeys.append(photo->Key());
}
