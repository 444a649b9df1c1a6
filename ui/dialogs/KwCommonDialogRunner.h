#pragma once

class QDialog;

// Runs one of the program's common dialogs (open, save, colour, font): keeps
// it above the active window when it has no owner of its own, names it to the
// modal-window monitor as the showing dialog while it runs (and clears that
// afterwards, unless the monitor names another dialog by then), and shows it
// modally through the dialog presenter.
class TkwCommonDialogRunner
{
public:
    TkwCommonDialogRunner() = delete;

    // True when the user accepted the dialog.
    static bool Execute(QDialog *ADialog);
};
