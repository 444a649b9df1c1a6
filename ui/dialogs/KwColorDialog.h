#pragma once

#include <QtWidgets/QColorDialog>

// The program's colour dialog: registers with the modal-window monitor while
// it runs.
class TkwColorDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit TkwColorDialog(QWidget *AOwner = nullptr);
    ~TkwColorDialog() override;

    // Shows the dialog; true when the user chose a colour (selectedColor()).
    bool Execute();
};
