/*
 * A save dialog whose filter is set at construction to the writable picture formats.
 */
#include "ui/KwSavePictureDialog.h"

#include "ui/KwPictureFilter.h"

TkwSavePictureDialog::TkwSavePictureDialog(QWidget *AOwner)
    : TkwSaveDialog(AOwner)
{
    SetFilter(TkwPictureFilter::WritableFilter());
}

TkwSavePictureDialog::~TkwSavePictureDialog() = default;
