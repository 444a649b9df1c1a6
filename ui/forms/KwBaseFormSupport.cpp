#include "ui/forms/KwBaseFormSupport.h"

#include "ui/forms/KwBaseFormIntf.h"
#include "ui/forms/KwMouseWheelRouter.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

void TkwBaseFormSupport::Initialize()
{
    TModalFormMonitor::Sole();
    TkwMouseWheelRouter::Sole();
}

void TkwBaseFormSupport::HandleEvent(QWidget *AForm, IkwBaseForm *ABaseForm, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::WindowActivate || !AForm->isWindow() || !ABaseForm->IsAppWindow())
        return;
    TModalFormMonitor *monitor = TModalFormMonitor::Sole(false);
    if (!monitor || !monitor->ShouldBringCurrDialogWindowToFrontFor(AForm))
        return;
    // Queued with the form as context: lost without effect when the form is
    // gone before it runs.
    QMetaObject::invokeMethod(AForm, [ABaseForm] { ABaseForm->BringCurrDialogToFront(); }, Qt::QueuedConnection);
}
