/*
 * Open dialog whose filter is set at construction to the formats QImageReader reports as readable.
 */
#include "ui/dialogs/KwOpenPictureDialog.h"

#include "ui/dialogs/KwPictureFilter.h"

TkwOpenPictureDialog::TkwOpenPictureDialog(QWidget *AOwner)
    : TkwOpenDialog(AOwner)
{
    SetFilter(TkwPictureFilter::ReadableFilter());
}

TkwOpenPictureDialog::~TkwOpenPictureDialog() = default;
