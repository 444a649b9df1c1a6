/*
 * Save dialog whose filter is set at construction to the formats QImageWriter reports as writable.
 */
#include "ui/dialogs/KwSavePictureDialog.h"

#include "ui/dialogs/KwPictureFilter.h"

TkwSavePictureDialog::TkwSavePictureDialog(QWidget *AOwner)
    : TkwSaveDialog(AOwner)
{
    SetFilter(TkwPictureFilter::WritableFilter());
}

TkwSavePictureDialog::~TkwSavePictureDialog() = default;
