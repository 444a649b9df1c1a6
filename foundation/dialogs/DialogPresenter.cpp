/*
 * Keeps one process-wide installed presenter and falls back to a static one that runs the dialog's
 * own modal loop.
 */
#include "foundation/dialogs/DialogPresenter.h"

#include <QtWidgets/QDialog>

namespace {
class TExecPresenter : public IkwDialogPresenter
{
public:
    // A null dialog answers 0.
    int Exec(QDialog *ADialog) override { return ADialog ? ADialog->exec() : 0; }
};

TExecPresenter g_default;
IkwDialogPresenter *g_installed = nullptr;
} // namespace

IkwDialogPresenter &TkwDialogPresenter::Current()
{
    return g_installed ? *g_installed : g_default;
}

void TkwDialogPresenter::Install(IkwDialogPresenter *APresenter)
{
    g_installed = APresenter;
}
