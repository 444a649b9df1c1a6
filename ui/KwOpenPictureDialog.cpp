/*
 * An open dialog whose filter is set at construction to the readable picture formats.
 */
#include "ui/KwOpenPictureDialog.h"

#include "ui/KwPictureFilter.h"

TkwOpenPictureDialog::TkwOpenPictureDialog(QWidget *AOwner)
    : TkwOpenDialog(AOwner)
{
    SetFilter(TkwPictureFilter::ReadableFilter());
}

TkwOpenPictureDialog::~TkwOpenPictureDialog() = default;
