/*
 * The open dialog switched to save mode; its options are reapplied so the file mode follows.
 */
#include "ui/dialogs/KwSaveDialog.h"

TkwSaveDialog::TkwSaveDialog(QWidget *AOwner)
    : TkwOpenDialog(AOwner)
{
    setAcceptMode(QFileDialog::AcceptSave);
    SetOptions(Options());
}

TkwSaveDialog::~TkwSaveDialog() = default;
