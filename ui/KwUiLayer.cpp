/*
 * Wires the window layer into the layers below. Start makes sure the modal-window monitor and
 * mouse-wheel router singletons exist, registers one file-scope layer object as the UI services,
 * registers the data-editor control finder and the two attachment helpers, and registers five
 * localizer hooks. Stop undoes this and removes the hooks in reverse order. The layer object and
 * the hooks are file-scope objects, so the addresses handed to the registries stay valid for the
 * whole program. The message-dialog overrides forward to the free functions of the same name.
 */
#include "ui/KwUiLayer.h"

#include "foundation/i18n/KwComponentLocalizer.h"
#include "ui/dataedit/DataEditorCtrlFinder.h"
#include "ui/attachments/KwAttachmentFileChooser.h"
#include "ui/attachments/KwDBAttachmentsStrip.h"
#include "ui/localize/KwBarsLocalizeHook.h"
#include "ui/localize/KwGridLocalizeHook.h"
#include "ui/localize/KwGroupLineLocalizeHook.h"
#include "ui/dialogs/KwMessageDlg.h"
#include "ui/localize/KwNavBarLocalizeHook.h"
#include "ui/localize/KwVerticalGridLocalizeHook.h"
#include "ui/forms/KwMouseWheelRouter.h"
#include "ui/forms/ModalFormMonitor.h"

namespace {
TkwUiLayer g_uiLayer;
TkwBarsLocalizeHook g_barsHook;
TkwNavBarLocalizeHook g_navBarHook;
TkwGridLocalizeHook g_gridHook;
TkwVerticalGridLocalizeHook g_verticalGridHook;
TkwGroupLineLocalizeHook g_groupLineHook;
// Keeps repeated Start or Stop calls from registering or unregistering the hooks twice.
bool g_hooksRegistered = false;
}

void TkwUiLayer::Start()
{
    // Called for the side effect of creating the singletons; the returned pointers are discarded.
    TModalFormMonitor::Sole();
    TkwMouseWheelRouter::Sole();
    TkwUiServices::Register(&g_uiLayer);
    TDataEditorCtrlFinder::Register();
    TkwAttachmentFileChooser::Register();
    TkwDBAttachmentsStrip::Register();
    if (!g_hooksRegistered) {
        // The toolbar and navigation-pane stand-ins' texts.
        TkwComponentLocalizer::RegisterHook(&g_barsHook);
        TkwComponentLocalizer::RegisterHook(&g_navBarHook);
        // The grid's and the vertical grid's captions.
        TkwComponentLocalizer::RegisterHook(&g_gridHook);
        TkwComponentLocalizer::RegisterHook(&g_verticalGridHook);
        // The captions of group lines.
        TkwComponentLocalizer::RegisterHook(&g_groupLineHook);
        g_hooksRegistered = true;
    }
}

void TkwUiLayer::Stop()
{
    // Withdraws the services only while this layer's object is still the registered one, so a
    // service registered by other code after Start stays in place.
    if (TkwUiServices::Get() == &g_uiLayer)
        TkwUiServices::Register(nullptr);
    TDataEditorCtrlFinder::Unregister();
    TkwAttachmentFileChooser::Unregister();
    TkwDBAttachmentsStrip::Unregister();
    // Hooks are removed in the reverse of their registration order.
    if (g_hooksRegistered) {
        TkwComponentLocalizer::UnRegisterHook(&g_groupLineHook);
        TkwComponentLocalizer::UnRegisterHook(&g_verticalGridHook);
        TkwComponentLocalizer::UnRegisterHook(&g_gridHook);
        TkwComponentLocalizer::UnRegisterHook(&g_navBarHook);
        TkwComponentLocalizer::UnRegisterHook(&g_barsHook);
        g_hooksRegistered = false;
    }
}

int TkwUiLayer::KwMessageDlgWithAutoExec(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                         const TkwMessageFormProc &AProc, TMsgDlgButtons AButtons)
{
    // The free function takes the buttons before the callback, so the arguments are reordered.
    return ::KwMessageDlgWithAutoExec(AOwner, AMsg, AType, AButtons, AProc);
}

int TkwUiLayer::KwMessageDlgWithDontShowAgain(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                              bool &ADontShowAgain, TMsgDlgButtons AButtons)
{
    return ::KwMessageDlgWithDontShowAgain(AOwner, AMsg, AType, AButtons, ADontShowAgain);
}

void TkwUiLayer::SetOwnerOfShowingMessageBox(QWidget *AOwner)
{
    // Hands the owner to the modal-window monitor singleton.
    TModalFormMonitor::Sole()->SetOwnerWndHandleOfShowingMessageBox(AOwner);
}
