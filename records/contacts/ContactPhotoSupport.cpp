/*
 * Keeps one photo list per contact in a static map keyed by the contact's address, and creates the
 * holder and the list on first request. Each holder hooks the contact's free notification, which
 * erases the holder. It also hooks the after-scroll event, which drops only the list. A new
 * contact whose C_Photos already holds text gets copies of those photos.
 */
#include "records/contacts/ContactPhotoSupport.h"

#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactPhoto.h"
#include "records/contacts/ContactPhotos.h"

#include <memory>
#include <unordered_map>

namespace {

const QString PhotosFieldName = QStringLiteral("C_Photos");

// The photo list of one contact; follows the contact's row and lifetime.
class TContactPhotoHolder : public TObject
{
public:
    const TContact *Owner = nullptr;
    std::unique_ptr<TContactPhotos> Photos;

    void ContactFreed(TDomainObject *AObject);
    // Only the list goes: the holder and its hooks stay, so the next Photos call rebuilds the list
    // from the row now shown.
    void ContactScrolled(TDomainObject *AObject) { (void)AObject; Photos.reset(); }
};

std::unordered_map<const TContact *, std::unique_ptr<TContactPhotoHolder>> &Holders()
{
    static std::unordered_map<const TContact *, std::unique_ptr<TContactPhotoHolder>> holders;
    return holders;
}

void TContactPhotoHolder::ContactFreed(TDomainObject *AObject)
{
    (void)AObject;
    // Frees this holder: nothing of it may be touched afterwards.
    Holders().erase(Owner);
}

TContactPhotoHolder *FindHolder(const TContact &AContact)
{
    const auto it = Holders().find(&AContact);
    return it == Holders().end() ? nullptr : it->second.get();
}

// A new contact with photo text is a copy: the photos copy the rows named.
void TakePhotosOfCopy(TContact &AContact, TContactPhotos &APhotos)
{
    // A saved contact's list already read its column in the TContactPhotos constructor, and
    // without a data holder there is no field to read.
    if (!AContact.IsNew() || !AContact.DataHolder())
        return;
    TField *field = AContact.FieldByName(PhotosFieldName);
    if (field->IsNull() || field->AsString().trimmed().isEmpty())
        return;
    // The text is parsed into a separate list and then assigned, so the new contact's photos have
    // no keys of their own and name the original rows through SourcePhotoKey.
    TContactPhotos source;
    source.SetAsString(field->AsString());
    APhotos.Assign(source);
}

} // namespace

TContactPhotos &TContactPhotoSupport::Photos(TContact &AContact)
{
    TContactPhotoHolder *holder = FindHolder(AContact);
    if (holder == nullptr) {
        auto made = std::make_unique<TContactPhotoHolder>();
        holder = made.get();
        holder->Owner = &AContact;
        Holders()[&AContact] = std::move(made);
        // The holder's address stays valid while the map owns it through unique_ptr, because a
        // rehash moves only the pointer.
        AContact.FreeNotification(TDomainObjectNotifyEvent(holder, &TContactPhotoHolder::ContactFreed));
        AContact.RegisterDataSetAfterScroll(TDomainObjectNotifyEvent(holder, &TContactPhotoHolder::ContactScrolled));
    }
    // After a scroll or FreePhotos the holder has no list, and one is built again from the current
    // row.
    if (!holder->Photos) {
        holder->Photos = std::make_unique<TContactPhotos>(&AContact);
        TakePhotosOfCopy(AContact, *holder->Photos);
    }
    return *holder->Photos;
}

TContactPhotos *TContactPhotoSupport::PhotosObject(const TContact &AContact)
{
    TContactPhotoHolder *holder = FindHolder(AContact);
    return holder ? holder->Photos.get() : nullptr;
}

bool TContactPhotoSupport::PhotosModified(const TContact &AContact)
{
    const TContactPhotos *photos = PhotosObject(AContact);
    return photos && photos->Modified();
}

void TContactPhotoSupport::WritePhotosField(TContact &AContact)
{
    TContactPhotos &photos = Photos(AContact);
    AContact.EnsureEditMode();
    TField *field = AContact.FieldByName(PhotosFieldName);
    // An empty list clears the column to NULL instead of storing an empty document;
    // TakePhotosOfCopy also treats NULL as no photos.
    if (photos.Count() == 0) {
        field->Clear();
        AContact.SetPhotoFlag(false);
    } else {
        field->SetAsString(photos.AsString());
        AContact.SetPhotoFlag(true);
    }
}

void TContactPhotoSupport::FreePhotos(const TContact &AContact)
{
    if (TContactPhotoHolder *holder = FindHolder(AContact))
        holder->Photos.reset();
}
