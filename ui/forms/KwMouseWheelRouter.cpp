/*
 * Runs as one application-wide event filter that watches wheel events. For the control under the
 * cursor inside a base form, it later tells that form through DoMouseWheelRouted; it never
 * consumes the event.
 */
#include "ui/forms/KwMouseWheelRouter.h"

#include "ui/forms/KwBaseFormIntf.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

TkwMouseWheelRouter *TkwMouseWheelRouter::Sole(bool ACreate)
{
    return TSole<TkwMouseWheelRouter>::Get(ACreate);
}

// The filter is installed only when the application object already exists; a router made before it
// receives no events.
TkwMouseWheelRouter::TkwMouseWheelRouter()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

TkwMouseWheelRouter::~TkwMouseWheelRouter()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool TkwMouseWheelRouter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::Wheel || !AWatched->isWidgetType())
        return false;
    auto *control = static_cast<QWidget *>(AWatched);
    QWidget *window = control->window();
    // A turn over the window's own background is ignored, so DoMouseWheelRouted is called only for
    // controls.
    if (control == window)
        return false;
    // Qt passes an unhandled turn on to the parents; only the first receiver,
    // the widget under the cursor, counts.
    const QPoint pos = static_cast<QWheelEvent *>(AEvent)->globalPosition().toPoint();
    if (QApplication::widgetAt(pos) != control)
        return false;
    auto *form = dynamic_cast<IkwBaseForm *>(window);
    if (!form)
        return false;
    // The call is queued so that it runs after Qt has handled the wheel event. The guard skips the
    // call when the control was destroyed in the meantime, and queuing with the window as context
    // drops the call if the window is gone.
    QPointer<QWidget> guard(control);
    QMetaObject::invokeMethod(
        window,
        [form, guard] {
            if (guard)
                form->DoMouseWheelRouted(guard);
        },
        Qt::QueuedConnection);
    return false;
}
