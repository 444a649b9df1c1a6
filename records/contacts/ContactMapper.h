#pragma once

#include "records/core/InfoObjectMapper.h"

#include <QtCore/QList>

class TContact;
class TContactPhoto;

// The write side of contacts. Over the record mapper it stores the bytes of
// the contact's photos in rows of T_ContactPhoto (through the privacy view
// V_ContactPhoto) before the contact row is written, and keeps the
// contact's yearly birthday and anniversary events in step with its dates,
// name and reminder flags (TAnniversaryEvents). Deleting a contact, also
// into the recycle bin, removes its events and every link to it.
//
// Photo files are read from the local disk only when the user chose them in
// this run. A saved photo whose replacement file cannot be read keeps its
// row and its stored name.
class TContactMapper : public TInfoObjectMapper
{
public:
    // The save of the record mapper; afterwards the photo list counts as
    // saved.
    void Save(TDomainObject *AObject) override;
    // Photo rows, the row (with links and attachments), then the events.
    void DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc) override;
    // Events and links to the contact, then the record mapper's delete.
    void DoDelete(TDomainObject *AObject) override;
    // The record mapper's undelete, then the events of the reminders set.
    void DoUnDelete(TInfoObject *AObject) override;

    // Registers the mapper for TContact.
    static void Register();

    // The reminder lead times of the options, in minutes.
    static qint64 RemindBirthdayBeforeMinutes();
    static qint64 RemindAnniversaryBeforeMinutes();

private:
    struct TNewPhotoKey
    {
        TContactPhoto *Photo;
        int OldKey;
        int OldSourceKey;
    };

    static TContact *ContactOf(TDomainObject *AObject);
    // The key the photo rows carry: the contact's own, or for a new contact
    // its pre-generated key (drawn now when it has none).
    int KeyForPhotos(TContact *AContact);
    void SavePhotos(TContact *AContact);
    // The key of the photo's row after the save; the null ID when the photo
    // is to leave the list.
    int SavePhoto(TContactPhoto *APhoto, int AContactKey);
    int NewPhotoRow(int AContactKey, const QByteArray &AData);
    static void TakePhotosAsCopies(TContact *AContact);

    // Photos given keys by the current save (restored when it fails).
    QList<TNewPhotoKey> FNewPhotoKeys;
};
