/*
 * Holds one photo of a contact: its file name, comment, row key and flags saying whether its file
 * changed and was chosen in this run. Setters mark the owning list modified so the mapper saves
 * it. LoadPhotoFilePathName, MarkSaved and RevertToStoredName keep the stored name in step with
 * the data file. ShowPhoto loads an unsaved photo from its chosen file, or writes a saved photo's
 * bytes to a new temporary file and loads that.
 */
#include "records/contacts/ContactPhoto.h"

#include "foundation/files/FileUtils.h"
#include "foundation/attachments/KwAttachmentUtils.h"
#include "records/contacts/ContactPhotoObject.h"
#include "records/contacts/ContactPhotos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

namespace {

// Removes the temporary file it was given once the scope ends, whatever way
// it ends.
class TTempFileRemover
{
public:
    TTempFileRemover() = default;
    ~TTempFileRemover()
    {
        if (!FFileName.isEmpty())
            QFile::remove(FFileName);
    }
    TTempFileRemover(const TTempFileRemover &) = delete;
    TTempFileRemover &operator=(const TTempFileRemover &) = delete;
    void Set(const QString &AFileName) { FFileName = AFileName; }

private:
    QString FFileName;
};

} // namespace

TContactPhoto::TContactPhoto(TContactPhotos *APhotos, const QString &APhotoFilePathName)
    : FPhotos(APhotos), FPhotoFilePathName(APhotoFilePathName)
{
}

TContactPhoto::~TContactPhoto() = default;

void TContactPhoto::SetPhotoFilePathName(const QString &AValue)
{
    // Names that differ only in case count as the same file, so such a change marks neither the
    // photo nor the list.
    if (AValue.compare(FPhotoFilePathName, Qt::CaseInsensitive) == 0)
        return;
    FPhotoFilePathName = AValue;
    FPhotoModified = true;
    // A new file name counts as chosen in this run, which lets the mapper and ShowPhoto read it
    // from disk.
    FAddedInSession = true;
    MarkListModified();
}

void TContactPhoto::SetComment(const QString &AValue)
{
    if (AValue == FComment)
        return;
    FComment = AValue;
    MarkListModified();
}

// Sets both names and touches no flag, so a loaded photo is neither modified nor counted as chosen
// in this run.
void TContactPhoto::LoadPhotoFilePathName(const QString &AValue)
{
    FPhotoFilePathName = AValue;
    FStoredFilePathName = AValue;
}

void TContactPhoto::MarkSaved()
{
    FPhotoModified = false;
    // After a save the current name becomes the stored one, which RevertToStoredName returns to.
    FStoredFilePathName = FPhotoFilePathName;
}

void TContactPhoto::RevertToStoredName()
{
    // FAddedInSession is left as it was; only the name and the modified flag go back.
    FPhotoFilePathName = FStoredFilePathName;
    FPhotoModified = false;
}

void TContactPhoto::MarkListModified()
{
    // A photo without a list has nothing to mark.
    if (FPhotos)
        FPhotos->TkwObjectListEx::SetModified(true);
}

QString TContactPhoto::PhotoFileFullPathName() const
{
    if (FPhotoFilePathName.isEmpty())
        return QString();
    return TkwAttachmentUtils::GetAttachFileLocation(FPhotoFilePathName);
}

QString TContactPhoto::PhotoType() const
{
    const QString name = TkwAttachmentUtils::ExtractBareFileName(FPhotoFilePathName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension after the last dot of the bare name: "pic.tar.jpg" gives "jpg", and a name
    // without a dot gives the empty string.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString TContactPhoto::TempFileBaseName() const
{
    // The stored name may come from a data file made elsewhere: only its
    // last part ever reaches the disk.
    const QString name = TkwAttachmentUtils::ExtractBareFileName(
        FStoredFilePathName.isEmpty() ? FPhotoFilePathName : FStoredFilePathName);
    // An empty bare name falls back to "photo", so the temporary path never ends at the directory
    // itself.
    return name.isEmpty() ? QStringLiteral("photo") : name;
}

bool TContactPhoto::ShowPhoto(QImage &APicture) const
{
    // Any exception while loading the row or writing the file reports no picture.
    try {
        if (FKey == NullID) {
            // Only a file the user chose in this run is read from the disk.
            if (!FAddedInSession)
                return false;
            const QString file = PhotoFileFullPathName();
            if (file.isEmpty() || !QFileInfo(file).isFile())
                return false;
            return APicture.load(file);
        }

        std::unique_ptr<TContactPhotoObject> row = TDomainObject::New<TContactPhotoObject>(FKey, false);
        // IsNew on the loaded object means the row could not be read, so there is nothing to show.
        if (row->IsNew())
            return false;
        const QByteArray data = row->DataField()->AsBytes();
        // The row object is released once its bytes are copied, before the file work.
        row.reset();

        TTempFileRemover remover;
        const QString tempName =
            TFileUtils::GetUniqueFileName(QDir::tempPath() + QLatin1Char('/') + TempFileBaseName());
        QFile file(tempName);
        // A file that appeared meanwhile is never overwritten (nor removed).
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        // The remover is armed only after this code created the file, so the file is removed on
        // every return below, including a failed write or load.
        remover.Set(tempName);
        // A short write counts as failure.
        const bool written = file.write(data) == data.size();
        file.close();
        if (!written)
            return false;
        // The image is loaded before the remover deletes the file at scope end.
        return APicture.load(tempName);
    } catch (...) {
        return false;
    }
}
