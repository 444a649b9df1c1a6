/*
 * Delivers TkwSkinChangedEvent synchronously, one widget at a time, to windows and to all their
 * descendants. Both methods copy the widget list into QPointer guards before sending anything. A
 * receiver that deletes widgets therefore leaves null entries, which are skipped.
 */
#include "ui/theme/KwSkinChangedEvent.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

void TkwSkinChangedEvent::SendToAllWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> guarded(windows.cbegin(), windows.cend());
    for (const QPointer<QWidget> &window : guarded)
        if (window)
            SendTo(window);
}

void TkwSkinChangedEvent::SendTo(QWidget *AWidget)
{
    if (!AWidget)
        return;
    // A receiver may free controls: every one is guarded until its turn.
    QList<QPointer<QWidget>> widgets{AWidget};
    // findChildren searches at every depth; the widget itself was put first, so it gets the notice
    // before its controls.
    const QList<QWidget *> children = AWidget->findChildren<QWidget *>();
    for (QWidget *child : children)
        widgets.append(child);
    for (const QPointer<QWidget> &widget : widgets) {
        if (!widget)
            continue;
        // Each receiver gets a fresh event, so one receiver accepting or ignoring it does not
        // carry over to the next.
        TkwSkinChangedEvent event;
        QCoreApplication::sendEvent(widget, &event);
    }
}
