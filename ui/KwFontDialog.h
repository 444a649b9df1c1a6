#pragma once

#include <QtWidgets/QFontDialog>

// The program's font dialog: registers with the modal-window monitor while it
// runs.
class TkwFontDialog : public QFontDialog
{
    Q_OBJECT

public:
    explicit TkwFontDialog(QWidget *AOwner = nullptr);
    ~TkwFontDialog() override;

    // Shows the dialog; true when the user chose a font (selectedFont()).
    bool Execute();
};
