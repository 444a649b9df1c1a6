/*
 * A colour dialog whose Execute runs it through the common dialog runner and reports acceptance.
 */
#include "ui/dialogs/KwColorDialog.h"

#include "ui/dialogs/KwCommonDialogRunner.h"

TkwColorDialog::TkwColorDialog(QWidget *AOwner)
    : QColorDialog(AOwner)
{
}

TkwColorDialog::~TkwColorDialog() = default;

bool TkwColorDialog::Execute()
{
    return TkwCommonDialogRunner::Execute(this);
}
