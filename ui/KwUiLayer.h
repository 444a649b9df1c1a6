#pragma once

#include "foundation/dialogs/UiServices.h"

// The window layer's services to the layers beneath it: the program's message
// form, the modal-window monitor and the focusing of the control of a field
// whose record check failed. The program calls Start once the
// QApplication exists and Stop before it goes; tests do the same around the
// tests that need them.
class TkwUiLayer : public IkwUiServices
{
public:
    // Creates the modal-window monitor, registers the services and the
    // translation hooks of the toolbar and navigation-pane stand-ins.
    static void Start();
    // Withdraws the services.
    static void Stop();

    int KwMessageDlgWithAutoExec(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                 const TkwMessageFormProc &AProc, TMsgDlgButtons AButtons) override;
    int KwMessageDlgWithDontShowAgain(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                      bool &ADontShowAgain, TMsgDlgButtons AButtons) override;
    void SetOwnerOfShowingMessageBox(QWidget *AOwner) override;
};
