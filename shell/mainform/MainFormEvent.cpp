/*
 * Queues a TMainFormEvent for the main window; Qt's event loop takes ownership and deletes it
 * after delivery.
 */
#include "shell/mainform/MainFormEvent.h"

#include <QtCore/QCoreApplication>

void TMainFormEvent::Post(QObject *AMainForm, TMessage AMessage, int AParam1, int AParam2)
{
    if (AMainForm)
        QCoreApplication::postEvent(AMainForm, new TMainFormEvent(AMessage, AParam1, AParam2));
}
