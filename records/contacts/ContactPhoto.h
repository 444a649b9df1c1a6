#pragma once

#include "platform/core/NullValues.h"
#include "platform/core/TObject.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QImage;
class TContactPhotos;

// One photo of a contact: the picture file it was taken from and, once the
// contact is saved, the key of its row in T_ContactPhoto, which holds the
// file's bytes unchanged. Stored with the contact as an item of the photo
// list's XML text (published: Key, PhotoFilePathName, Comment).
//
// A photo's file is read from the local disk only when this program's user
// chose it in this run (TContactPhotos::Add, Update or SetPhotoFilePathName):
// a keyless entry that merely came with the stored text is never uploaded.
class TContactPhoto : public QObject, public TObject
{
    Q_OBJECT
    Q_PROPERTY(int Key READ Key WRITE SetKey)
    Q_PROPERTY(QString PhotoFilePathName READ PhotoFilePathName WRITE LoadPhotoFilePathName)
    Q_PROPERTY(QString Comment READ Comment WRITE SetComment)

public:
    // A photo of the list (not owned; may be nullptr) for the file; no key.
    explicit TContactPhoto(TContactPhotos *APhotos = nullptr, const QString &APhotoFilePathName = QString());
    ~TContactPhoto() override;

    TContactPhotos *Photos() const { return FPhotos; }

    // The key of the photo's row; the null ID while not saved.
    int Key() const { return FKey; }
    void SetKey(int AValue) { FKey = AValue; }
    // For a copy of another contact's photo: the row to copy the data from.
    int SourcePhotoKey() const { return FSourcePhotoKey; }
    void SetSourcePhotoKey(int AValue) { FSourcePhotoKey = AValue; }

    // The photo file; a bare file name means a file in the attachment folder.
    QString PhotoFilePathName() const { return FPhotoFilePathName; }
    // A value that differs other than in letter case is stored, marks the
    // photo's file as replaced (PhotoModified), as chosen in this run, and
    // the list as modified.
    void SetPhotoFilePathName(const QString &AValue);
    QString Comment() const { return FComment; }
    // A different value (letter case counts) is stored and marks the list
    // modified; PhotoModified stays.
    void SetComment(const QString &AValue);

    // The file was replaced since the last save.
    bool PhotoModified() const { return FPhotoModified; }
    // The file name was chosen by the user in this run, so the file may be
    // read from the local disk.
    bool AddedInSession() const { return FAddedInSession; }
    // The file name as it stood when the photo was last loaded or saved
    // (what a failed replacement falls back to).
    QString StoredFilePathName() const { return FStoredFilePathName; }

    // The file's location: a bare name gets the attachment folder of the open
    // file in front; any other path comes back unchanged.
    QString PhotoFileFullPathName() const;
    // The file's extension without its dot; empty when the name has none.
    QString PhotoType() const;

    // Loads the picture: an unsaved photo from its file (only a file chosen
    // in this run), a saved one from its row through a temporary file named
    // after the stored name's base name, removed again whatever happens.
    // Never raises; false when nothing was loaded.
    bool ShowPhoto(QImage &APicture) const;

    // Back to the name of the last save, the file no longer counting as
    // replaced (a replacement file that could not be read).
    void RevertToStoredName();

    // The base name a temporary copy of the photo is given: the stored name
    // reduced to its last part ("photo" when that is empty).
    QString TempFileBaseName() const;

private:
    friend class TContactPhotos;

    // The published setter: a name read from the stored text, not chosen in
    // this run.
    void LoadPhotoFilePathName(const QString &AValue);
    // The state after a save (or a load): not modified, the current name is
    // the stored one.
    void MarkSaved();
    void MarkListModified();

    bool FPhotoModified = false;
    bool FAddedInSession = false;
    TContactPhotos *FPhotos = nullptr;
    int FKey = NullID;
    int FSourcePhotoKey = NullID;
    QString FPhotoFilePathName;
    QString FStoredFilePathName;
    QString FComment;
};
