#pragma once

#include "foundation/i18n/KwLocalizable.h"

class QWidget;

// What every base form of the window layer offers, whichever Qt window class
// it is built on (TkwBaseForm on QDialog, TkwBaseMainForm on QMainWindow).
class IkwBaseForm : public IkwLocalizable
{
public:
    // Called after a mouse-wheel turn went to AControl, the control under the
    // cursor inside this form (never for the form's own background).
    virtual void DoMouseWheelRouted(QWidget *AControl) = 0;
    // Whether activating this form brings the program's pending dialog back
    // to the front: true for the main window and for application windows
    // (windows with their own taskbar button).
    virtual bool IsAppWindow() const = 0;
    // Brings the current dialog of the modal-window monitor to the front;
    // posted (not called) when the form was activated, so that the activation
    // ends before the dialog is raised above it.
    virtual void BringCurrDialogToFront() = 0;
};
