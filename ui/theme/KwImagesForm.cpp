/*
 * Builds the two 16x16 picture lists from the icon theme and makes this form the source of
 * emoticon pictures for rich-text documents. The constructor records the form in a process-wide
 * pointer. Current answers that pointer, and the destructor clears it only while it still points
 * at this form. The face provider reads through Current on every call, so it answers null images
 * once the form is gone.
 */
#include "ui/theme/KwImagesForm.h"

#include "platform/graphics/ImageList.h"
#include "platform/richedit/RichViewImages.h"
#include "ui/theme/KwIconTheme.h"

namespace {
TkwImagesForm *g_currentKwImagesForm = nullptr;
} // namespace

TkwImagesForm::TkwImagesForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setObjectName(QStringLiteral("kwImagesForm"));
    ilMain = new TImageList(this, 16, 16);
    ilMain->setObjectName(QStringLiteral("ilMain"));
    // The numbers are the slot indexes that callers use; a new name may only be appended, since
    // inserting one would shift every later index.
    TkwIconTheme::Fill(*ilMain, {
        "document-save",        // 0
        "document-save-as",     // 1
        "document-close",       // 2
        "edit-delete",          // 3
        "document-print",       // 4
        "go-previous",          // 5
        "go-next",              // 6
        "mail-attachment",      // 7
        "edit-find",            // 8
        "format-text-bold",     // 9
        "format-text-italic",   // 10
        "format-text-underline",  // 11
        "insert-image",         // 12
        "insert-link",          // 13
    });
    ilFace = new TImageList(this, 16, 16);
    ilFace->setObjectName(QStringLiteral("ilFace"));
    TkwIconTheme::Fill(*ilFace, {
        "face-angel", "face-embarrassed", "face-kiss",      "face-laugh",    "face-plain",
        "face-raspberry", "face-sad",     "face-smile-big", "face-surprise", "face-uncertain",
        "face-wink",  "emblem-favorite",  "help-hint",      "face-smile",    // 13: the button's first picture
    });
    // Set before the provider is installed, so the provider's first call already finds this form.
    g_currentKwImagesForm = this;
    // Documents name their emoticons by index in this list.
    TRichViewImages::SetFaceProvider([](int AIndex) {
        const TkwImagesForm *form = TkwImagesForm::Current();
        // No form, or an index outside 0..Count-1, gives a null QImage; with the fourteen faces
        // above, index 14 or -1 gives one.
        return form && AIndex >= 0 && AIndex < form->ilFace->Count() ? form->ilFace->Pixmap(AIndex).toImage() : QImage();
    });
}

TkwImagesForm::~TkwImagesForm()
{
    // A form made later may have taken the pointer over; only this form's own entry is cleared.
    if (g_currentKwImagesForm == this)
        g_currentKwImagesForm = nullptr;
}

TkwImagesForm *TkwImagesForm::Current()
{
    return g_currentKwImagesForm;
}
