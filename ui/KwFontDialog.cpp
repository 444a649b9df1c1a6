/*
 * Wraps the Qt font dialog so that Execute runs it through the common dialog runner.
 */
#include "ui/KwFontDialog.h"

#include "ui/KwCommonDialogRunner.h"

TkwFontDialog::TkwFontDialog(QWidget *AOwner)
    : QFontDialog(AOwner)
{
}

TkwFontDialog::~TkwFontDialog() = default;

bool TkwFontDialog::Execute()
{
    return TkwCommonDialogRunner::Execute(this);
}
