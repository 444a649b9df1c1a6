/*
 * While installed through TkwDialogPresenter, a single file-level presenter object stands in for
 * showing each modal dialog. Each dialog becomes one log line and a Rejected result.
 */
#include "shell/app/UnattendedDialogPresenter.h"

#include "ui/dialogs/KwMessageForm.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

namespace {
Q_LOGGING_CATEGORY(lcUnattended, "qab.shell.unattended")

TUnattendedDialogPresenter g_unattendedPresenter;
bool g_unattendedInstalled = false;
} // namespace

// The text comes from a TkwMessageForm's label or a QMessageBox's text; any other dialog is logged
// by its title only. Rejected sends the caller down its cancel path.
int TUnattendedDialogPresenter::Exec(QDialog *ADialog)
{
    QString text;
    if (auto *form = qobject_cast<TkwMessageForm *>(ADialog))
        text = form->MessageLabel()->text();
    else if (auto *box = qobject_cast<QMessageBox *>(ADialog))
        text = box->text();
    qCInfo(lcUnattended).noquote() << "Not shown, the program is ending:" << ADialog->windowTitle()
                                   << (text.isEmpty() ? QString() : QStringLiteral("- ") + text);
    return QDialog::Rejected;
}

void TUnattendedDialogPresenter::Install()
{
    TkwDialogPresenter::Install(&g_unattendedPresenter);
    g_unattendedInstalled = true;
}

void TUnattendedDialogPresenter::Uninstall()
{
    // TkwDialogPresenter is given nullptr only when this presenter was installed; otherwise
    // Uninstall leaves the current presenter in place.
    if (!g_unattendedInstalled)
        return;
    TkwDialogPresenter::Install(nullptr);
    g_unattendedInstalled = false;
}

bool TUnattendedDialogPresenter::Installed()
{
    return g_unattendedInstalled;
}
