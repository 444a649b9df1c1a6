/*
 * Tracks the program's modal state from three sources: the stack of base forms inside ShowModal,
 * the dialog and message-box owner set by their helpers, and an application-wide event filter that
 * lists each modal window while it is shown. CurrDialogWindow picks one of these in the order
 * message box, dialog, modal window, and BringCurrDialogWindowToFront raises that one.
 * FBringingToFront guards it against re-entry. Widgets are held as QPointers, so destroyed windows
 * read as null.
 */
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

TModalFormMonitor *TModalFormMonitor::Sole(bool ACreate)
{
    return TSole<TModalFormMonitor>::Get(ACreate);
}

TModalFormMonitor::TModalFormMonitor()
{
    // Only a widget application has windows to watch; under a core-only application the monitor
    // stays passive.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qApp->installEventFilter(this);
        // Modal windows that were shown before the monitor existed.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                Watch(window, true);
        }
    }
}

TModalFormMonitor::~TModalFormMonitor()
{
    // The application can already be gone when the monitor is destroyed late.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void TModalFormMonitor::AddShowingModalForm(QWidget *AForm)
{
    FShowingModalForms.append(AForm);
}

void TModalFormMonitor::RemoveShowingModalForm(QWidget * /*AForm*/)
{
    if (!FShowingModalForms.isEmpty())
        FShowingModalForms.removeLast();
}

QWidget *TModalFormMonitor::GetShowingModalForm() const
{
    return FShowingModalForms.isEmpty() ? nullptr : FShowingModalForms.last().data();
}

int TModalFormMonitor::ShowingModalFormCount() const
{
    int count = 0;
    for (const QPointer<QWidget> &window : FShowingModalWindows) {
        // A window destroyed without a Hide event leaves a null entry, which is not counted.
        if (window)
            ++count;
    }
    return count;
}

void TModalFormMonitor::SetShowingDialog(QDialog *ADialog)
{
    FShowingDialog = ADialog;
}

QDialog *TModalFormMonitor::GetShowingDialog() const
{
    return FShowingDialog.data();
}

void TModalFormMonitor::SetOwnerWndHandleOfShowingMessageBox(QWidget *AOwner)
{
    FOwnerOfShowingMessageBox = AOwner;
}

QWidget *TModalFormMonitor::GetOwnerOfShowingMessageBox() const
{
    return FOwnerOfShowingMessageBox.data();
}

bool TModalFormMonitor::HasCurrDialogWindow() const
{
    return GetHasShowingMessageBox() || GetHasShowingDialog() || GetHasShowingModalForm();
}

QWidget *TModalFormMonitor::CurrDialogWindow() const
{
    // The order decides: with both a message box and a dialog, the box's owner is reported.
    if (GetHasShowingMessageBox())
        return GetOwnerOfShowingMessageBox();
    if (GetHasShowingDialog())
        return GetShowingDialog();
    if (GetHasShowingModalForm())
        return GetShowingModalForm();
    return nullptr;
}

bool TModalFormMonitor::IsAncestorOfCurrDialogWindow(const QWidget *AWindow) const
{
    if (!AWindow)
        return false;
    // Walks up from the current dialog window; a window counts as its own ancestor here.
    for (const QWidget *w = CurrDialogWindow(); w; w = w->parentWidget()) {
        if (w == AWindow)
            return true;
    }
    return false;
}

bool TModalFormMonitor::ShouldBringCurrDialogWindowToFrontFor(const QWidget *AWindow) const
{
    return !FBringingToFront && HasCurrDialogWindow() && !IsAncestorOfCurrDialogWindow(AWindow);
}

void TModalFormMonitor::BringCurrDialogWindowToFront()
{
    if (FBringingToFront)
        return;
    FBringingToFront = true;
    // Clears the flag on every exit, so later calls are not blocked.
    struct TReset
    {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{FBringingToFront};

    if (QWidget *owner = GetOwnerOfShowingMessageBox()) {
        // The box stays above its owner: raise the owner's form, then the box.
        BringFormToFront(owner);
        if (QWidget *box = QApplication::activeModalWidget())
            Activate(box);
    } else if (QDialog *dialog = GetShowingDialog()) {
        if (dialog->parentWidget())
            BringFormToFront(dialog->parentWidget());
        Activate(dialog);
    } else if (GetHasShowingModalForm()) {
        QWidget *form = GetShowingModalForm();
        // The stack can be empty, or its top destroyed, while a modal window still shows.
        if (!form)
            form = QApplication::activeModalWidget();
        if (form)
            Activate(form);
    }
}

void TModalFormMonitor::BringFormToFront(QWidget *AWidget)
{
    // A form placed inside another form is raised with its outermost form;
    // owners of that form first, so that the stacking stays right.
    QWidget *window = AWidget->window();
    QList<QWidget *> chain;
    // Each step goes from a window to the window holding its parent, and prepending puts the
    // outermost first. A dialog owned by a form inside the main window gives main window, form,
    // dialog, raised in that order.
    for (QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        chain.prepend(w);
    for (QWidget *w : chain)
        w->raise();
}

void TModalFormMonitor::Activate(QWidget *AWindow)
{
    QWidget *window = AWindow->window();
    window->raise();
    window->activateWindow();
}

bool TModalFormMonitor::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    // Spontaneous events come from the window system, such as minimizing, and are skipped; only
    // top-level windows matter.
    if ((type == QEvent::Show || type == QEvent::Hide) && !AEvent->spontaneous() && AWatched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(AWatched);
        if (widget->isWindow())
            Watch(widget, type == QEvent::Show);
    }
    // Only observes; every event goes on to its target.
    return false;
}

void TModalFormMonitor::Watch(QWidget *AWindow, bool AShowing)
{
    // Drops entries of destroyed windows before the lookup.
    FShowingModalWindows.removeAll(QPointer<QWidget>());
    const bool known = FShowingModalWindows.contains(AWindow);
    // A window is listed once, only when it has a modality, and removed when hidden.
    if (AShowing && AWindow->isModal() && !known)
        FShowingModalWindows.append(AWindow);
    else if (!AShowing && known)
        FShowingModalWindows.removeAll(AWindow);
}
