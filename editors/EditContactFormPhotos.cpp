// The contact editor's Photos page.
#include "editors/EditContactForm.h"

#include "foundation/app/AppInfo.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactPhoto.h"
#include "records/contacts/ContactPhotos.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/dialogs/KwOpenPictureDialog.h"

#include <QtCore/QEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>

namespace {

// Gives null for a null contact or an index outside 0..Count()-1, so callers can test one pointer
// for "a photo is current"; with 3 photos, indexes -1 and 3 both give null.
TContactPhoto *ContactPhotoAt(TContact *AContact, int AIndex)
{
    if (!AContact || AIndex < 0 || AIndex >= AContact->Photos().Count())
        return nullptr;
    return AContact->Photos().GetPhoto(AIndex);
}

} // namespace

void TEditContactForm::ShowCurrPhoto()
{
    TContactPhoto *photo = ContactPhotoAt(FContact, FCurrPhotoIndex);
    // Cleared first so a missing or failing photo leaves no earlier picture in FPhoto.
    FPhoto = QImage();
    // The picture counts as shown only when a photo exists, ShowPhoto succeeds and the image holds
    // pixels; visibility, placement, the size actions and the comment field all follow this flag.
    FPhotoShown = photo && photo->ShowPhoto(FPhoto) && !FPhoto.isNull();
    imgPhoto->setVisible(FPhotoShown);
    edtPhotoComment->setText(photo ? photo->Comment() : QString());
    PlacePhoto();
    UpdatePhotoActions();
}

void TEditContactForm::PlacePhoto()
{
    if (!FPhotoShown)
        return;
    // The checked state of actPhotoBestSize alone picks the mode; SetPhotoBestFit checks one of
    // the two size actions before calling here.
    const bool bestFit = alMain()->ActionByName(QStringLiteral("actPhotoBestSize"))->isChecked();
    if (bestFit) {
        // The whole picture in the box, its proportions kept.
        const QSize box = sbPhoto->viewport()->size();
        // Example: an 800x600 image in a 400x400 viewport scales to 400x300.
        const QSize size = FPhoto.size().scaled(box, Qt::KeepAspectRatio);
        imgPhoto->setPixmap(QPixmap::fromImage(FPhoto));
        // An empty scaled size falls back to the viewport's own size.
        imgPhoto->resize(size.isEmpty() ? box : size);
        sbPhoto->setAlignment(Qt::AlignCenter);
    } else {
        // Its own size, centred when it fits the box, else from the top-left corner.
        imgPhoto->setPixmap(QPixmap::fromImage(FPhoto));
        imgPhoto->resize(FPhoto.size());
        const QSize box = sbPhoto->viewport()->size();
        // Example with a 400x400 viewport: a 300x200 image is centred, a 500x200 one is anchored
        // top-left so scrolling starts at its corner.
        const bool fits = FPhoto.width() <= box.width() && FPhoto.height() <= box.height();
        sbPhoto->setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    }
}

// Reads the photo at the current index, so it must run before FCurrPhotoIndex changes; an
// unchanged text makes no SetComment call.
void TEditContactForm::StoreShownPhotoComment()
{
    TContactPhoto *photo = ContactPhotoAt(FContact, FCurrPhotoIndex);
    if (photo && photo->Comment() != edtPhotoComment->text())
        photo->SetComment(edtPhotoComment->text());
}

void TEditContactForm::UpdatePhotoActions()
{
    const int count = FContact ? FContact->Photos().Count() : 0;
    const bool valid = FCurrPhotoIndex >= 0 && FCurrPhotoIndex < count;
    auto enable = [this](const char *AName, bool AEnabled) {
        alMain()->ActionByName(QString::fromLatin1(AName))->setEnabled(AEnabled);
    };
    // With 3 photos at index 2, Prev is enabled and Next is not.
    enable("actPhotoPrev", valid && FCurrPhotoIndex > 0);
    enable("actPhotoNext", valid && FCurrPhotoIndex < count - 1);
    enable("actPhotoDel", valid);
    // These follow FPhotoShown, not the index: a photo whose image fails to load can still be
    // deleted but not commented.
    enable("actPhotoBestSize", FPhotoShown);
    enable("actPhotoActualSize", FPhotoShown);
    edtPhotoComment->setEnabled(FPhotoShown);
}

void TEditContactForm::PhotoPrev()
{
    if (FCurrPhotoIndex <= 0 || !ContactPhotoAt(FContact, FCurrPhotoIndex))
        return;
    // Stored before moving, since ShowCurrPhoto overwrites the comment field with the next photo's
    // text.
    StoreShownPhotoComment();
    --FCurrPhotoIndex;
    ShowCurrPhoto();
}

void TEditContactForm::PhotoNext()
{
    // The last index is Count()-1; with 3 photos, index 2 stops here.
    if (!FContact || !ContactPhotoAt(FContact, FCurrPhotoIndex) || FCurrPhotoIndex >= FContact->Photos().Count() - 1)
        return;
    StoreShownPhotoComment();
    ++FCurrPhotoIndex;
    ShowCurrPhoto();
}

void TEditContactForm::PhotoAdd(const QString &AFileName)
{
    if (!FContact)
        return;
    QString fileName = AFileName;
    // An empty name means asking the user, and cancelling the dialog changes nothing.
    if (fileName.isEmpty()) {
        std::unique_ptr<TkwOpenPictureDialog> dialog =
            TDialogFactory::CreateOpenPictureDialog(this, TAppInfo::DefaultDocumentsPath());
        if (!dialog->Execute())
            return;
        fileName = dialog->FileName();
    }
    TContactPhotos &photos = FContact->Photos();
    // A current photo gets the new picture in place and keeps the field's comment; with none, the
    // picture is appended and becomes current.
    if (ContactPhotoAt(FContact, FCurrPhotoIndex)) {
        // The shown photo takes the new picture: the list does not grow.
        photos.Update(FCurrPhotoIndex, fileName);
        StoreShownPhotoComment();
    } else {
        photos.Add(fileName);
        FCurrPhotoIndex = photos.Count() - 1;
    }
    ShowCurrPhoto();
}

void TEditContactForm::PhotoDelete()
{
    if (!ContactPhotoAt(FContact, FCurrPhotoIndex))
        return;
    TContactPhotos &photos = FContact->Photos();
    photos.Delete(FCurrPhotoIndex);
    // The index stays put to show the following photo and steps back only when the last one went;
    // 3 photos, delete index 2: Count() is 2, index becomes 1. Deleting the only photo leaves -1,
    // which shows nothing.
    if (FCurrPhotoIndex >= photos.Count())
        --FCurrPhotoIndex;
    ShowCurrPhoto();
}

void TEditContactForm::SetPhotoBestFit(bool ABestFit)
{
    alMain()->ActionByName(ABestFit ? QStringLiteral("actPhotoBestSize") : QStringLiteral("actPhotoActualSize"))
        ->setChecked(true);
    PlacePhoto();
}

void TEditContactForm::resizeEvent(QResizeEvent *AEvent)
{
    TEditInfoBaseForm::resizeEvent(AEvent);
    PlacePhoto();
}

bool TEditContactForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The viewport can change size while the form does not, so its resize events re-place the
    // picture too; the event is always passed on, never consumed.
    if (sbPhoto && AWatched == sbPhoto->viewport() && AEvent->type() == QEvent::Resize)
        PlacePhoto();
    return TEditInfoBaseForm::eventFilter(AWatched, AEvent);
}
