#include "ui/forms/KwAppWindowBaseForm.h"

#include <QtGui/QWindow>

TkwAppWindowBaseForm::TkwAppWindowBaseForm(QWidget *AOwner)
    : TkwBaseForm(AOwner, Qt::Window)
{
}

TkwAppWindowBaseForm::~TkwAppWindowBaseForm() = default;

void TkwAppWindowBaseForm::showEvent(QShowEvent *AEvent)
{
    // Qt makes a window with a parent transient for the parent's window (no
    // taskbar button, kept above it); the window is created by now, not yet
    // mapped.
    if (QWindow *window = windowHandle())
        window->setTransientParent(nullptr);
    TkwBaseForm::showEvent(AEvent);
}
