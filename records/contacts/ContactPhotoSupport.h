#pragma once

class TContact;
class TContactPhotos;

// The photo list of a contact and the contact's photo duties: the list is
// created on first use (for a saved contact from its C_Photos column), freed
// with the contact and whenever its data holder moves to another row.
// A new contact that already carries photo text is a copy of another
// contact: its photos become copies of the original's (SourcePhotoKey), so
// the mapper gives them rows of their own.
class TContactPhotoSupport
{
public:
    TContactPhotoSupport() = delete;

    // The contact's photo list, created on first use.
    static TContactPhotos &Photos(TContact &AContact);
    // The list as it stands; nullptr before first use.
    static TContactPhotos *PhotosObject(const TContact &AContact);
    // The list exists and is modified.
    static bool PhotosModified(const TContact &AContact);
    // Writes the list into the row: with no photos C_Photos NULL and
    // PhotoFlag false, else the list's text and PhotoFlag true.
    static void WritePhotosField(TContact &AContact);
    // Frees the list (it is rebuilt from the row on next use).
    static void FreePhotos(const TContact &AContact);
};
