#pragma once

#include "platform/core/Sole.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QDialog;
class QWidget;

// Knows at any moment whether the user is busy with a modal window of the
// program, for the three kinds there are: modal forms, common dialogs (open,
// save, colour, font, folder) and message boxes. Timers and background notices
// wait while one shows, and activating the main window brings the pending one
// back to the front.
//
// The count of showing modal windows rises and falls around every modal loop:
// it watches the application's windows and counts each modal window (one with
// a window modality) while it is shown, whoever showed it. The stack holds the
// base forms inside their ShowModal.
class TModalFormMonitor : public QObject
{
    Q_OBJECT

public:
    // The one monitor; created on the first call that passes true, nullptr
    // when it does not exist and ACreate is false.
    static TModalFormMonitor *Sole(bool ACreate = true);

    ~TModalFormMonitor() override;

    // The stack of base forms inside ShowModal (the forms are not owned).
    void AddShowingModalForm(QWidget *AForm);
    // Pops the top of the stack; AForm is not compared.
    void RemoveShowingModalForm(QWidget *AForm);
    // The top of the stack; nullptr when empty or the form no longer exists.
    QWidget *GetShowingModalForm() const;

    // The number of modal windows showing now.
    int ShowingModalFormCount() const;
    bool GetHasShowingModalForm() const { return ShowingModalFormCount() > 0; }
    bool GetHasShowingDialog() const { return GetShowingDialog() != nullptr; }
    bool GetHasShowingMessageBox() const { return GetOwnerOfShowingMessageBox() != nullptr; }

    // The common dialog running now (nullptr: none).
    void SetShowingDialog(QDialog *ADialog);
    QDialog *GetShowingDialog() const;
    // The owner window of the message box showing now (nullptr: none); set by
    // the message-box helpers while the box shows.
    void SetOwnerWndHandleOfShowingMessageBox(QWidget *AOwner);
    QWidget *GetOwnerOfShowingMessageBox() const;

    // True when a message box, a common dialog or a modal window shows.
    bool HasCurrDialogWindow() const;
    // The current dialog window: the message box's owner while a box shows,
    // else the common dialog, else the top of the stack while a modal window
    // shows; nullptr otherwise.
    QWidget *CurrDialogWindow() const;
    // Whether AWindow is the current dialog window or one reached from it by
    // walking up its parents (owners included); false when nothing modal
    // shows.
    bool IsAncestorOfCurrDialogWindow(const QWidget *AWindow) const;
    // Brings the current dialog to the front: with a message box, the owner's
    // form (outer forms first) and then the box; with a common dialog, its
    // owner's form and then the dialog; with a modal window, the top of the
    // stack (Qt's active modal widget when the stack is empty). Nothing while
    // it runs already.
    void BringCurrDialogWindowToFront();
    // Set while BringCurrDialogWindowToFront runs.
    bool IsBringingCurrDialogWindowToFront() const { return FBringingToFront; }
    // Whether activating AWindow (the main form or an application window)
    // must bring the current dialog back to the front: a dialog window is
    // current, AWindow is neither it nor one of its ancestors, and the monitor
    // is not bringing one to front already.
    bool ShouldBringCurrDialogWindowToFrontFor(const QWidget *AWindow) const;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    friend class TSole<TModalFormMonitor>;
    TModalFormMonitor();

    void Watch(QWidget *AWindow, bool AShowing);
    static void BringFormToFront(QWidget *AWidget);
    static void Activate(QWidget *AWindow);

    QList<QPointer<QWidget>> FShowingModalForms;   // the stack, top last
    QList<QPointer<QWidget>> FShowingModalWindows; // every modal window shown now
    QPointer<QDialog> FShowingDialog;
    QPointer<QWidget> FOwnerOfShowingMessageBox;
    bool FBringingToFront = false;
};
