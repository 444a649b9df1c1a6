#pragma once

#include "ui/dialogs/KwSaveDialog.h"

// The program's save dialog for pictures; by default it lists every picture
// format the program writes.
class TkwSavePictureDialog : public TkwSaveDialog
{
    Q_OBJECT

public:
    explicit TkwSavePictureDialog(QWidget *AOwner = nullptr);
    ~TkwSavePictureDialog() override;
};
