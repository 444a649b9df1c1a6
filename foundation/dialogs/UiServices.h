#pragma once

#include "foundation/dialogs/MsgDlgBtn.h"

#include <QtCore/QString>

#include <functional>
#include <initializer_list>

class QObject;
class QWidget;

// The kinds of message the program's message form shows (they choose the icon).
// mtWait: a box that shows while the program waits for something to come
// back (a connection, say): neither a question nor a failure. It comes up
// unasked, so no key typed for another window answers it (the message
// form: only a click or Alt with a button's letter).
enum TMsgDlgType : int { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom, mtWait };

// A set of message-box buttons, one bit per TMsgDlgBtn.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> AButtons)
{
    TMsgDlgButtons result = 0;
    for (TMsgDlgBtn b : AButtons)
        result |= 1u << b;
    return result;
}
constexpr bool HasMsgDlgButton(TMsgDlgButtons AButtons, TMsgDlgBtn AButton)
{
    return (AButtons & (1u << AButton)) != 0;
}

// The message form as the procedure of KwMessageDlgWithAutoExec sees it.
class IkwMessageForm
{
public:
    virtual ~IkwMessageForm() = default;
    virtual void SetBusyCursor(bool ABusy) = 0;      // hourglass while the procedure works
    virtual void SetModalResult(int AModalResult) = 0;  // closes the form
    virtual int ModalResult() const = 0;
};

using TkwMessageFormProc = std::function<void(IkwMessageForm *AForm)>;

// What the layers beneath the windows need of the window layer: the program's
// message form and the modal-window monitor. The window layer registers its
// implementation when it starts; until then the fallbacks below apply.
class IkwUiServices
{
public:
    virtual ~IkwUiServices() = default;

    // Shows the message form modally and runs AProc while it shows; AProc
    // closes the form by setting its modal result. With no buttons the form
    // has no close icon. Returns the modal result.
    virtual int KwMessageDlgWithAutoExec(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                         const TkwMessageFormProc &AProc, TMsgDlgButtons AButtons) = 0;
    // Shows the message form modally with a "do not show again" check box
    // that starts as ADontShowAgain and is written back when the form closes.
    // Returns the modal result of the button chosen.
    virtual int KwMessageDlgWithDontShowAgain(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                              bool &ADontShowAgain, TMsgDlgButtons AButtons) = 0;
    // Records the owner window of the message box that is showing (nullptr:
    // none shows any more).
    virtual void SetOwnerOfShowingMessageBox(QWidget *AOwner) = 0;
};

class TkwUiServices
{
public:
    TkwUiServices() = delete;

    // The registered implementation, or nullptr before the window layer started.
    static IkwUiServices *Get();
    // Registers the window layer's implementation (not owned); nullptr withdraws it.
    static void Register(IkwUiServices *AServices);
};
