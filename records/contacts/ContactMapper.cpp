/*
 * Writes contacts over the record mapper in a fixed order. First, a new contact's borrowed photos
 * are turned into copies. Next, removed photo rows are deleted and new or changed photos are
 * written as rows of their own, and the list with its final keys goes back into the contact. Then
 * the base mapper writes the contact row, and finally the birthday and anniversary events are
 * inserted, deleted or updated. FNewPhotoKeys links SavePhotos to Save: it lists the photos whose
 * keys the current save changed, and Save restores them when the save throws.
 */
#include "records/contacts/ContactMapper.h"

#include "foundation/files/FileUtils.h"
#include "persistence/gateway/KeyBatches.h"
#include "persistence/mapping/KeyGenerator.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/contacts/AnniversaryEvents.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactOptions.h"
#include "records/contacts/ContactPhoto.h"
#include "records/contacts/ContactPhotoObject.h"
#include "records/contacts/ContactPhotoSupport.h"
#include "records/contacts/ContactPhotos.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// Converts the day counts of the options into the minute lead times the event calls take.
constexpr qint64 MinutesPerDay = 1440;

// The whole file into AData; false when it cannot be read.
bool ReadWholeFile(const QString &AFileName, QByteArray &AData)
{
    // Any exception from opening or reading becomes a false answer, so the caller treats the photo
    // like an unreadable file.
    try {
        QFile file(AFileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        AData = file.readAll();
        // A read error after readAll also counts as failure, so a partly read file is not stored.
        return file.error() == QFileDevice::NoError;
    } catch (...) {
        return false;
    }
}

// The photo's file when the user chose it in this run and it can be read.
bool ReadPhotoFile(const TContactPhoto *APhoto, QByteArray &AData)
{
    // Photos not chosen in this run are never read from disk, and the caller handles them as
    // unreadable.
    if (!APhoto->AddedInSession())
        return false;
    const QString file = APhoto->PhotoFileFullPathName();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    // A false answer from WaitForReadFile counts as unreadable too.
    if (!TFileUtils::WaitForReadFile(file))
        return false;
    return ReadWholeFile(file, AData);
}

} // namespace

void TContactMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(TContact::ClassType(), DataMapperClassOf<TContactMapper>());
}

qint64 TContactMapper::RemindBirthdayBeforeMinutes()
{
    // The product is formed in qint64, so a large day count cannot overflow int; 5 days gives 5 *
    // 1440 = 7200 minutes.
    return qint64(TContactOptions::Get().GetDefaultRemindBirthdayBeforeDays()) * MinutesPerDay;
}

qint64 TContactMapper::RemindAnniversaryBeforeMinutes()
{
    return qint64(TContactOptions::Get().GetDefaultRemindAnniversaryBeforeDays()) * MinutesPerDay;
}

TContact *TContactMapper::ContactOf(TDomainObject *AObject)
{
    // Every entry point goes through this cast, so a call with any other object type throws
    // instead of working on a non-contact.
    auto *contact = dynamic_cast<TContact *>(AObject);
    if (contact == nullptr)
        throw EInvalidOperation(QStringLiteral("The contact mapper was called without a contact."));
    return contact;
}

void TContactMapper::Save(TDomainObject *AObject)
{
    TContact *contact = ContactOf(AObject);
    // Cleared first, so entries left by an earlier save cannot be rolled back by this one.
    FNewPhotoKeys.clear();
    try {
        TInfoObjectMapper::Save(AObject);
    } catch (...) {
        // The rows made for the photos were rolled back: the photos are as
        // they were before the save.
        for (const TNewPhotoKey &entry : FNewPhotoKeys) {
            entry.Photo->SetKey(entry.OldKey);
            entry.Photo->SetSourcePhotoKey(entry.OldSourceKey);
        }
        FNewPhotoKeys.clear();
        throw;
    }
    FNewPhotoKeys.clear();
    // Only a save that returned normally marks the photo list unmodified; a failed save throws
    // before this and leaves the flag as it was.
    if (TContactPhotos *photos = TContactPhotoSupport::PhotosObject(*contact))
        photos->SetModified(false);
}

void TContactMapper::TakePhotosAsCopies(TContact *AContact)
{
    // A new contact owns no photo rows yet: photos that name rows (a copy
    // of another contact) copy their data into rows of its own.
    TContactPhotos *photos = TContactPhotoSupport::PhotosObject(*AContact);
    if (photos == nullptr) {
        // Without a loaded photo list, a contact with no data or a null C_Photos field has nothing
        // to copy; otherwise the list is obtained from the contact.
        if (!AContact->DataHolder() || AContact->FieldByName(QStringLiteral("C_Photos"))->IsNull())
            return;
        photos = &TContactPhotoSupport::Photos(*AContact);
    }
    for (int i = 0; i < photos->Count(); ++i) {
        TContactPhoto *photo = photos->GetPhoto(i);
        if (photo->Key() == NullID)
            continue;
        // The old key becomes the source and the key becomes null, which sends the photo into
        // SavePhoto's copy branch; for example, key 12 becomes source 12 with key NullID.
        photo->SetSourcePhotoKey(photo->Key());
        photo->SetKey(NullID);
        photos->TkwObjectListEx::SetModified(true);
    }
}

void TContactMapper::DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc)
{
    TContact *contact = ContactOf(AObject);
    // The modified flags are read before any save step, so the event decisions below rest on the
    // changes the contact had when the save began.
    const bool nameModified = contact->NameModified();
    const bool birthdayModified = contact->BirthdayModified();
    const bool anniversaryModified = contact->AnniversaryModified();
    const bool remindBirthdayModified = contact->RemindBirthdayModified();
    const bool remindAnniversaryModified = contact->RemindAnniversaryModified();

    // Copies are taken before the photos-modified check, because turning keys into sources marks
    // the list modified.
    if (contact->IsNew())
        TakePhotosAsCopies(contact);
    if (TContactPhotoSupport::PhotosModified(*contact))
        SavePhotos(contact);

    // Photo rows are written first, so WritePhotosField has updated the contact before the base
    // mapper writes its row.
    TInfoObjectMapper::DoSave(AObject, AMessage, AProc);

    IAnniversaryEvents *events = TAnniversaryEvents::Get();
    // A changed reminder flag inserts or deletes the event. With the flag unchanged and set, a new
    // name or date only updates the event; for example, a reminder left on with a changed birthday
    // calls UpdateAnniversaryEvent.
    if (remindBirthdayModified) {
        if (contact->GetRemindBirthday())
            events->InsertAnniversaryEvent(contact, atBirthday, RemindBirthdayBeforeMinutes());
        else
            events->DeleteAnniversaryEvent(contact, atBirthday);
    } else if (contact->GetRemindBirthday() && (nameModified || birthdayModified)) {
        events->UpdateAnniversaryEvent(contact, atBirthday, RemindBirthdayBeforeMinutes());
    }
    if (remindAnniversaryModified) {
        if (contact->GetRemindAnniversary())
            events->InsertAnniversaryEvent(contact, atAnniversary, RemindAnniversaryBeforeMinutes());
        else
            events->DeleteAnniversaryEvent(contact, atAnniversary);
    } else if (contact->GetRemindAnniversary() && (nameModified || anniversaryModified)) {
        events->UpdateAnniversaryEvent(contact, atAnniversary, RemindAnniversaryBeforeMinutes());
    }
}

int TContactMapper::KeyForPhotos(TContact *AContact)
{
    if (!AContact->IsNew())
        return AContact->GetKey();
    // A key is drawn only when none is held, so repeated calls, or a save retried after a failure,
    // reuse the same pre-generated key.
    if (AContact->PreGeneratedKey() == NullID) {
        TKeyGeneratorBase *generator = TKeyGeneratorBase::Sole(true);
        if (generator == nullptr)
            throw EInvalidOperation(
                Format(QStringLiteral("No key generator class is registered: %s cannot get a new key."),
                       {AContact->GetTableName()}));
        AContact->SetPreGeneratedKey(generator->NextID(AContact->GetTableName(), AContact->GetKeyFieldName()));
    }
    return AContact->PreGeneratedKey();
}

void TContactMapper::SavePhotos(TContact *AContact)
{
    TContactPhotos &photos = TContactPhotoSupport::Photos(*AContact);

    // Only rows of this very contact are deleted.
    if (!photos.DeletedKeys().isEmpty() && !AContact->IsNew())
        for (const QList<int> &batch : TKeyBatches::Split(photos.DeletedKeys()))
            ExecuteNonQuery(Format(QStringLiteral("DELETE FROM V_ContactPhoto WHERE C_ContactID = %d AND C_ID IN (%s)"),
                                   {AContact->GetKey(), TKeyBatches::Join(batch)}));

    // The key is fixed before the loop, so every new row of this save points at the same contact.
    const int contactKey = KeyForPhotos(AContact);
    // The count is read on every step: photos may leave the list.
    for (int i = 0; i < photos.Count();) {
        TContactPhoto *photo = photos.GetPhoto(i);
        // A photo that has a row and no new file is already stored and is passed over.
        if (photo->Key() != NullID && !photo->PhotoModified()) {
            ++i;
            continue;
        }
        // Key and source key are captured before SavePhoto can change them, for the rollback in
        // Save.
        const TNewPhotoKey before{photo, photo->Key(), photo->SourcePhotoKey()};
        const int key = SavePhoto(photo, contactKey);
        // Only changed keys are recorded; a replaced file written into its existing row keeps both
        // keys and needs no rollback.
        if (key != NullID && (key != before.OldKey || photo->SourcePhotoKey() != before.OldSourceKey))
            FNewPhotoKeys.append(before);
        // A photo with no row (source gone, or a new file unreadable) leaves the list, and i is
        // not advanced.
        if (key == NullID) {
            photos.Delete(i);
            continue;
        }
        photo->SetKey(key);
        ++i;
    }
    // The list, now with its final keys, is written back into the contact.
    TContactPhotoSupport::WritePhotosField(*AContact);
}

int TContactMapper::NewPhotoRow(int AContactKey, const QByteArray &AData)
{
    // The row is saved at once, so the key it receives can be returned to the caller.
    std::unique_ptr<TContactPhotoObject> row = TDomainObject::New<TContactPhotoObject>(NullID, true);
    row->SetContactID(AContactKey);
    row->DataField()->SetAsBytes(AData);
    row->Save();
    return row->GetKey();
}

int TContactMapper::SavePhoto(TContactPhoto *APhoto, int AContactKey)
{
    if (APhoto->Key() == NullID && APhoto->SourcePhotoKey() != NullID) {
        // A copy of another contact's photo: a row of its own with the data.
        std::unique_ptr<TContactPhotoObject> source =
            TDomainObject::New<TContactPhotoObject>(APhoto->SourcePhotoKey(), false);
        // A source that cannot be loaded gives NullID, and SavePhotos then drops the copy from the
        // list.
        if (source->IsNew())
            return NullID;  // the source is gone (or hidden)
        const int key = NewPhotoRow(AContactKey, source->DataField()->AsBytes());
        // Once the copy has its own row, the source key is cleared, so later saves treat it like
        // any stored photo.
        APhoto->SetSourcePhotoKey(NullID);
        return key;
    }

    QByteArray data;
    const bool loaded = ReadPhotoFile(APhoto, data);
    // A new photo from a file gets a row only when the file was read; otherwise NullID removes it
    // from the list.
    if (APhoto->Key() == NullID)
        return loaded ? NewPhotoRow(AContactKey, data) : NullID;

    // A saved photo whose file was replaced. When the new file cannot be
    // read, the photo keeps its row and the name stored with it.
    if (!loaded) {
        APhoto->RevertToStoredName();
        return APhoto->Key();
    }
    std::unique_ptr<TContactPhotoObject> row = TDomainObject::New<TContactPhotoObject>(APhoto->Key(), true);
    if (row->IsNew())
        return NewPhotoRow(AContactKey, data);  // its row is gone: a new one
    row->DataField()->SetAsBytes(data);
    row->Save();
    return APhoto->Key();
}

void TContactMapper::DoDelete(TDomainObject *AObject)
{
    TContact *contact = ContactOf(AObject);
    IAnniversaryEvents *events = TAnniversaryEvents::Get();
    // Only the events of reminders that are set are deleted, matching DoUnDelete, which inserts
    // the same ones again.
    if (contact->GetRemindBirthday())
        events->DeleteAnniversaryEvent(contact, atBirthday);
    if (contact->GetRemindAnniversary())
        events->DeleteAnniversaryEvent(contact, atAnniversary);
    // Other records lose their links to the contact.
    ExecuteNonQuery(Format(QStringLiteral("DELETE FROM V_InfoContact WHERE C_ContactID = %d"), {contact->GetKey()}));
    TInfoObjectMapper::DoDelete(AObject);
}

void TContactMapper::DoUnDelete(TInfoObject *AObject)
{
    TContact *contact = ContactOf(AObject);
    // The base undelete runs first, so the contact is restored before its events are inserted
    // again.
    TInfoObjectMapper::DoUnDelete(AObject);
    IAnniversaryEvents *events = TAnniversaryEvents::Get();
    if (contact->GetRemindBirthday())
        events->InsertAnniversaryEvent(contact, atBirthday, RemindBirthdayBeforeMinutes());
    if (contact->GetRemindAnniversary())
        events->InsertAnniversaryEvent(contact, atAnniversary, RemindAnniversaryBeforeMinutes());
}
