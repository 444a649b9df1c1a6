/*
 * Gives the main window the same set-up as the dialog base: shared support and screen registration
 * on construction, translation in AfterConstruction, and every event passed to the shared support
 * before QMainWindow handles it.
 */
#include "ui/forms/KwBaseMainForm.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/i18n/KwScreen.h"
#include "ui/forms/KwBaseFormSupport.h"
#include "ui/forms/ModalFormMonitor.h"

TkwBaseMainForm::TkwBaseMainForm(QWidget *AOwner, Qt::WindowFlags AFlags)
    : QMainWindow(AOwner, AFlags)
{
    TkwBaseFormSupport::Initialize();
    TkwScreen::AddForm(this);
}

TkwBaseMainForm::~TkwBaseMainForm() = default;

void TkwBaseMainForm::AfterConstruction()
{
    TkwMultiLang::Sole()->Localize(this, false, QString());
}

void TkwBaseMainForm::BringCurrDialogToFront()
{
    TModalFormMonitor::Sole()->BringCurrDialogWindowToFront();
}

bool TkwBaseMainForm::event(QEvent *AEvent)
{
    TkwBaseFormSupport::HandleEvent(this, this, AEvent);
    return QMainWindow::event(AEvent);
}
