#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

// Shows a window and waits (briefly) until it is the active window.
inline bool ShowAndActivate(QWidget &AWindow)
{
    AWindow.show();
    AWindow.activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (QApplication::activeWindow() != &AWindow && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::activeWindow() == &AWindow;
}
