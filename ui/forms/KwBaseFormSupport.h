#pragma once

class IkwBaseForm;
class QEvent;
class QWidget;

// Behaviour shared by the base forms built on different Qt window classes.
class TkwBaseFormSupport
{
public:
    TkwBaseFormSupport() = delete;

    // Set-up every base form runs in its constructor: the modal-window monitor
    // and the mouse-wheel notifier exist from the first form on.
    static void Initialize();
    // Handles the form's events that concern all base forms: an activation of
    // the main window or of an application window while a dialog of the
    // program shows posts BringCurrDialogToFront. Returns nothing; the event
    // goes on to the form's usual handling.
    static void HandleEvent(QWidget *AForm, IkwBaseForm *ABaseForm, QEvent *AEvent);
};
