/*
 * A Qt colour dialog whose Execute runs it through the shared common-dialog runner and returns the
 * runner's result.
 */
#include "ui/KwColorDialog.h"

#include "ui/KwCommonDialogRunner.h"

TkwColorDialog::TkwColorDialog(QWidget *AOwner)
    : QColorDialog(AOwner)
{
}

TkwColorDialog::~TkwColorDialog() = default;

bool TkwColorDialog::Execute()
{
    return TkwCommonDialogRunner::Execute(this);
}
