#pragma once

#include "foundation/xml/ISerializableObjectList.h"
#include "foundation/collections/KwObjectListEx.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class TContact;
class TContactPhoto;

// The photos of one contact, in order; owns them. Stored with the contact as
// XML text in its column C_Photos: a document element TContactPhotos with one
// child TContactPhoto per photo (IsListItem, Key, PhotoFilePathName,
// Comment). The bytes of each saved photo live in its own row of
// T_ContactPhoto, which the contact mapper writes.
class TContactPhotos : public QObject, public TkwObjectListEx, public ISerializableObjectList
{
    Q_OBJECT

public:
    // A list for the contact (not owned; may be nullptr). For a saved
    // contact the list is read from its C_Photos column and starts not
    // modified.
    explicit TContactPhotos(TContact *AContact = nullptr);
    ~TContactPhotos() override;

    TContact *Contact() const { return FContact; }
    // Keys of saved photos removed from the list since the last save.
    const QList<int> &DeletedKeys() const { return FDeletedKeys; }

    // EArgumentOutOfRangeException for a bad index.
    TContactPhoto *GetPhoto(int AIndex) const;
    // A new photo for the file's full path, appended; chosen in this run.
    TContactPhoto *Add(const QString &APhotoFilePathName);
    // The file is first copied into the attachment folder when the
    // attachment options ask for it; the stored name is the bare file name
    // when the file lies in that folder, else its full path.
    TContactPhoto *Add(const QString &APhotoFilePathName, const QString &AAttachFilePath);
    // The same two ways of forming the name, given to the photo at the index.
    void Update(int AIndex, const QString &APhotoFilePathName);
    void Update(int AIndex, const QString &APhotoFilePathName, const QString &AAttachFilePath);

    // Copies of the source's photos (each carrying its source's key as
    // SourcePhotoKey); no deleted keys.
    void Assign(const TkwObjectList &ASource) override;

    // The list as XML text; setting it replaces the photos (an empty or
    // blank text gives an empty list).
    QString AsString() const;
    void SetAsString(const QString &AValue);

    // ISerializableObjectList
    QObject *AddNewItem() override;
    void Clear() override;
    int GetCount() const override { return Count(); }
    QObject *GetItem(int AIndex) const override;

    // Clearing the flag also forgets the deleted keys and marks every photo
    // saved (not modified, its current name the stored one).
    void SetModified(bool AValue) override;

    // A new photo of this list with the item's file name, no key and the
    // item's key as SourcePhotoKey (the comment is not copied); of an item
    // whose file the user replaced and that is not saved yet, a photo of the
    // new file instead.
    std::unique_ptr<TObject> CloneItem(int AIndex) const override;

protected:
    void BeforeDeleteItem(TObject *AItem) override;

private:
    static QString FullPath(const QString &APhotoFilePathName);
    static QString NameToStore(const QString &APhotoFilePathName, const QString &AAttachFilePath);

    TContact *FContact = nullptr;
    QList<int> FDeletedKeys;
};
