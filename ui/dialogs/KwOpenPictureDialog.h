#pragma once

#include "ui/dialogs/KwOpenDialog.h"

// The program's open dialog for pictures; by default it lists every picture
// format the program reads.
class TkwOpenPictureDialog : public TkwOpenDialog
{
    Q_OBJECT

public:
    explicit TkwOpenPictureDialog(QWidget *AOwner = nullptr);
    ~TkwOpenPictureDialog() override;
};
