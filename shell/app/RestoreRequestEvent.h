#pragma once

#include <QtCore/QEvent>

// Sent synchronously to the main window when a second start of the program
// finds it minimised (or in the tray): the main window answers by setting
// Handled when it restores itself (asking for the file password when the
// options want a log-in); otherwise the program restores it.
class TRestoreRequestEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 2998);

    TRestoreRequestEvent()
        : QEvent(EventType)
    {
    }

    bool Handled = false;
};
