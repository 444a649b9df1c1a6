/*
 * Runs a folder-only Qt file dialog under a resolved owner. It starts in the given folder, else
 * the root, else the default folder, and writes the cleaned choice back to ADirectory. For as long
 * as the dialog runs, the modal-window monitor holds the owner; a scope guard resets it on every
 * return path.
 */
#include "ui/dialogs/KwSelectDirectory.h"

#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/dialogs/GuardedDialog.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/dialogs/KwOpenDialog.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

bool KwSelectDirectory(QObject *AOwner, const QString &ATitle, const QString &ARoot, QString &ADirectory)
{
    // A stale folder name is cleared, so the dialog starts at ARoot or the default folder instead.
    if (!ADirectory.isEmpty() && !QFileInfo(ADirectory).isDir())
        ADirectory.clear();
    QWidget *owner = TDialogFactory::ResolveOwner(AOwner);
    // The owner may go while the dialog shows and take the dialog with it.
    const TGuardedDialog<QFileDialog> dialog(new QFileDialog(owner, ATitle));
    dialog->setObjectName(QStringLiteral("SelectDirectory"));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    if (!ADirectory.isEmpty())
        dialog->setDirectory(ADirectory);
    else if (!ARoot.isEmpty())
        dialog->setDirectory(ARoot);
    else
        dialog->setDirectory(TkwOpenDialog::DefaultFolder());

    TModalFormMonitor *monitor = TModalFormMonitor::Sole();
    monitor->SetOwnerWndHandleOfShowingMessageBox(owner);
    // The destructor resets the monitor's owner whichever return is taken, including the early
    // ones below.
    struct TReset
    {
        TModalFormMonitor *Monitor;
        ~TReset() { Monitor->SetOwnerWndHandleOfShowingMessageBox(nullptr); }
    } reset{monitor};

    // After Exec the guard may report the dialog gone because its owner was destroyed; then
    // nothing is read from it.
    if (TkwDialogPresenter::Current().Exec(dialog.Get()) != QDialog::Accepted || !dialog.Alive())
        return false;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return false;
    // cleanPath converts separators to "/" and removes redundant ones, a trailing one, and "." or
    // ".." parts.
    ADirectory = QDir::cleanPath(chosen.first());
    return true;
}
