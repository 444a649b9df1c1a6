#pragma once

#include "foundation/dialogs/DialogPresenter.h"

// Answers every modal dialog and message box without showing it, while the
// program ends with nobody to answer (a termination signal, a lost display):
// the dialog is cancelled and its text goes to the log.
class TUnattendedDialogPresenter : public IkwDialogPresenter
{
public:
    int Exec(QDialog *ADialog) override;

    // Installs the one presenter of the program (until Uninstall).
    static void Install();
    static void Uninstall();
    static bool Installed();
};
