/*
 * Runs a common dialog modally. It ties an ownerless dialog to the active window, names it to the
 * modal-window monitor while it runs and shows it through the dialog presenter.
 */
#include "ui/dialogs/KwCommonDialogRunner.h"

#include "foundation/dialogs/DialogPresenter.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

bool TkwCommonDialogRunner::Execute(QDialog *ADialog)
{
    if (!ADialog)
        return false;
    // A dialog without owner stays above the active window, without becoming
    // its child (the caller frees the dialog).
    if (!ADialog->parentWidget()) {
        QWidget *active = QApplication::activeWindow();
        // The check on the dialog itself keeps it from becoming its own transient parent.
        if (active && active != ADialog) {
            // Forces a native window, so that windowHandle() exists before the transient parent is
            // set.
            ADialog->winId();
            if (ADialog->windowHandle() && active->windowHandle())
                ADialog->windowHandle()->setTransientParent(active->windowHandle());
        }
    }
    TModalFormMonitor *monitor = TModalFormMonitor::Sole();
    monitor->SetShowingDialog(ADialog);
    // Clears the monitor on every exit, including an exception from Exec; a dialog named after
    // this one stays named.
    struct TClear
    {
        TModalFormMonitor *Monitor;
        QDialog *Dialog;
        ~TClear()
        {
            if (Monitor->GetShowingDialog() == Dialog)
                Monitor->SetShowingDialog(nullptr);
        }
    } clear{monitor, ADialog};
    // Any result but Accepted, a rejection included, gives false.
    return TkwDialogPresenter::Current().Exec(ADialog) == QDialog::Accepted;
}
