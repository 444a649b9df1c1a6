#include "ui/KwUiLayer.h"

#include "ui/KwMessageDlg.h"
#include "ui/KwMouseWheelRouter.h"
#include "ui/ModalFormMonitor.h"

namespace {
TkwUiLayer g_uiLayer;
}

void TkwUiLayer::Start()
{
    TModalFormMonitor::Sole();
    TkwMouseWheelRouter::Sole();
    TkwUiServices::Register(&g_uiLayer);
}

void TkwUiLayer::Stop()
{
    if (TkwUiServices::Get() == &g_uiLayer)
        TkwUiServices::Register(nullptr);
}

int TkwUiLayer::KwMessageDlgWithAutoExec(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                         const TkwMessageFormProc &AProc, TMsgDlgButtons AButtons)
{
    return ::KwMessageDlgWithAutoExec(AOwner, AMsg, AType, AButtons, AProc);
}

int TkwUiLayer::KwMessageDlgWithDontShowAgain(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                              bool &ADontShowAgain, TMsgDlgButtons AButtons)
{
    return ::KwMessageDlgWithDontShowAgain(AOwner, AMsg, AType, AButtons, ADontShowAgain);
}

void TkwUiLayer::SetOwnerOfShowingMessageBox(QWidget *AOwner)
{
    TModalFormMonitor::Sole()->SetOwnerWndHandleOfShowingMessageBox(AOwner);
}
