/*
 * Holds the behaviour that dialogs and embedded forms share. Construction sets up the shared
 * support and adds the form to the screen. ShowModal keeps the form on the modal monitor while the
 * presenter runs it. Event handling passes every event to the shared support first, then adjusts
 * the scope of action shortcuts whenever the form is re-parented or shown.
 */
#include "ui/forms/KwBaseForm.h"

#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/i18n/KwScreen.h"
#include "ui/forms/KwBaseFormSupport.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>

namespace {
// This dynamic property marks only the actions this class narrowed itself, so only those are
// widened again; actions that were given another context elsewhere are left alone.
const char *const CNarrowedShortcut = "kwNarrowedShortcut";
}

TkwBaseForm::TkwBaseForm(QWidget *AOwner, Qt::WindowFlags AFlags)
    : QDialog(AOwner, AFlags)
{
    TkwBaseFormSupport::Initialize();
    TkwScreen::AddForm(this);
}

TkwBaseForm::~TkwBaseForm() = default;

void TkwBaseForm::AfterConstruction()
{
    TkwMultiLang::Sole()->Localize(this, false, QString());
}

int TkwBaseForm::ShowModal()
{
    TModalFormMonitor *monitor = TModalFormMonitor::Sole();
    monitor->AddShowingModalForm(this);
    // The destructor of this guard takes the form off the monitor on every way out of Exec,
    // including an exception.
    struct TPop
    {
        TModalFormMonitor *Monitor;
        QWidget *Form;
        ~TPop() { Monitor->RemoveShowingModalForm(Form); }
    } pop{monitor, this};
    return TkwDialogPresenter::Current().Exec(this);
}

void TkwBaseForm::BringCurrDialogToFront()
{
    TModalFormMonitor::Sole()->BringCurrDialogWindowToFront();
}

bool TkwBaseForm::event(QEvent *AEvent)
{
    TkwBaseFormSupport::HandleEvent(this, this, AEvent);
    // ParentChange covers a form being placed inside a window or taken out of one; Show checks
    // again the actions created since the last change.
    if (AEvent->type() == QEvent::ParentChange || AEvent->type() == QEvent::Show)
        UpdateShortcutScope();
    return QDialog::event(AEvent);
}

void TkwBaseForm::keyPressEvent(QKeyEvent *AEvent)
{
    // QDialog rejects (hides) itself on Esc, which would leave an empty
    // area where an embedded form was.
    if (!isWindow() && AEvent->matches(QKeySequence::Cancel)) {
        AEvent->ignore();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

// Example: in an embedded form, an action with Qt::WindowShortcut becomes
// Qt::WidgetWithChildrenShortcut and is marked; when the form becomes a window again, only marked
// actions go back. findChildren also finds actions owned by child widgets.
void TkwBaseForm::UpdateShortcutScope()
{
    const bool embedded = !isWindow();
    const QList<QAction *> actions = findChildren<QAction *>();
    for (QAction *action : actions) {
        const bool narrowed = action->property(CNarrowedShortcut).toBool();
        if (embedded && !narrowed && action->shortcutContext() == Qt::WindowShortcut) {
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            action->setProperty(CNarrowedShortcut, true);
        } else if (!embedded && narrowed) {
            action->setShortcutContext(Qt::WindowShortcut);
            action->setProperty(CNarrowedShortcut, false);
        }
    }
}
